/*
 * Plays a won race from the tap to start, through the level-complete panel, to the scene loaded by
 * its continue button.
 */
#include <gtest/gtest.h>

#include "tests/screens/RaceFixture.h"

namespace {

using engine::GameObject;
using racetest::RaceFixture;

// Still on the hand-built scene: in the game's own scene the level-complete screen shows its
// continue button later, on its own timing.
class Hud : public RaceFixture {
 protected:
  static float ScaleX(const GameObject& go) { return go.transform().localScale().x; }
};

TEST_F(Hud, AWinOpensTheLevelCompletePanelWhoseContinueButtonGoesOn) {
  // The win raises the level counter from this 3 to 4.
  Store(2, 3);
  Load();
  Frames(1);
  ui->OnTapToStart();
  ui->OnRaceComplete(true, "", "");
  EXPECT_FALSE(ui->inGame->activeSelf());
  EXPECT_TRUE(ui->goldGO->activeSelf());
  EXPECT_TRUE(ui->levelComplete->activeSelf());
  EXPECT_TRUE(continueButton->activeSelf());
  EXPECT_FALSE(ui->gameover->activeSelf());
  EXPECT_EQ(progress().LevelCounter(), 4) << "the win is stored at once";
  // Gives the panel time to reach its full scale of 1 before the button is used.
  Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(*ui->levelComplete), 1.0f);

  GameObject& next = *continueButton;
  DuringNextFrame([&next] { next.GetComponent<engine::Button>()->Click(); });
  // The first load came from Load above and the second from the continue button.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(game->levelManager, 3);
  EXPECT_EQ(game->levelCounter, 4);
  EXPECT_EQ(ui->currentLevel->text, "") << "the new HUD's first frame has not run yet";
  Frames(1);
  EXPECT_EQ(ui->currentLevel->text, "4");
}

}  // namespace
