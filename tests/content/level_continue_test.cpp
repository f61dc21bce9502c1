#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/LevelComplete.h"
#include "tests/content/scene_fixture.h"

namespace {

using engine::GameObject;

// A win on the game's own scene: the HUD swaps to the level-complete screen at once, and that
// screen only offers to go on once its stars and payout are through.
class LevelContinue : public scenetest::SceneFixture {
 protected:
  static constexpr double kLastStarOfThree = 0.65 + 2 * 0.5;
  static constexpr double kContinueAfterLastStar = 2.35 + 0.15 + 1.75;  // no review at this level
  static float ScaleX(const GameObject& go) { return go.transform().localScale().x; }
};

TEST_F(LevelContinue, AWinOpensTheLevelCompletePanelWhoseContinueButtonComesAfterThePayout) {
  Store(2, 3);
  progress().SetIsFoodTutorialFinish(true);  // its popup would stand over the result screen
  Load();
  Frames(1);
  hud().OnTapToStart();
  const double won = world.time().time;
  hud().OnRaceComplete(true, "", "");
  EXPECT_FALSE(hud().inGame->activeSelf());
  EXPECT_TRUE(hud().goldGO->activeSelf());
  EXPECT_TRUE(hud().levelComplete->activeSelf());
  EXPECT_FALSE(hud().gameover->activeSelf());
  EXPECT_EQ(progress().LevelCounter(), 4) << "the win is stored at once";
  ASSERT_NE(LevelComplete::Instance(), nullptr);
  GameObject& next = *LevelComplete::Instance()->continueButton;
  EXPECT_FALSE(next.activeInHierarchy()) << "the continue button waits for the payout";

  Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(*hud().levelComplete), 1.0f);
  EXPECT_TRUE(
      RunUntil([&] { return world.time().time >= won + kLastStarOfThree + kContinueAfterLastStar - 0.05; }, 10.0));
  EXPECT_FALSE(next.activeInHierarchy());
  Frames(6);
  ASSERT_TRUE(next.activeInHierarchy()) << "shown 4.25 s after the last of three stars";

  EXPECT_EQ(Tap(next), next.GetComponent<engine::Button>());
  EXPECT_EQ(world.sceneLoadCount(), 2);
  EXPECT_EQ(game().levelManager, 3);
  EXPECT_EQ(game().levelCounter, 4);
  EXPECT_NE(hud().currentLevel->text, "4") << "the new HUD's first frame has not run yet";
  Frames(1);
  EXPECT_EQ(hud().currentLevel->text, "4");
}

}  // namespace
