#pragma once
// The real game scene with the rewarded-video stand-in, whose mode plays the person who watches
// (accept), closes the video early (decline) or gets none (fail).

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RewardedVideoKit.h"
#include "engine/ui/Text.h"
#include "racers/Player.h"
#include "screens/UIManager.h"
#include "tests/content/scene_fixture.h"
#include "utilities/CoinAnimator.h"

namespace rewardtest {

using Mode = engine::RewardedVideoKit::Mode;

class RewardScene : public scenetest::SceneFixture {
 protected:
  // Stores the level to load: index `index`, shown as number `index` + 1, and the gold.
  void StoreLevel(int index, int gold) {
    progress().SetLevelManager(index);
    progress().SetLevelCounter(index + 1);
    progress().SetGold(gold);
  }
  bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  // Taps a shown button and checks that it was the one that acted.
  void TapButton(const engine::Ref<engine::GameObject>& button) {
    ASSERT_TRUE(Shown(button)) << "the button to tap is not on screen";
    EXPECT_EQ(Tap(*button), button->GetComponent<engine::Button>()) << button->name() << " is covered";
  }
  // Runs until `object` is shown; fails the test when it does not show within `seconds`.
  void WaitFor(const engine::Ref<engine::GameObject>& object, double seconds) {
    ASSERT_TRUE(RunUntil([&] { return Shown(object); }, seconds)) << "waited in vain";
  }
  // Runs `seconds` of game time.
  void Wait(double seconds) {
    const double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) Frames(1);
  }
  std::string GoldText() { return hud().goldText->text; }
  int DesignEvents(const std::string& text) const { return analytics.Count(engine::AnalyticsKind::Design, text); }

  engine::RewardedVideoKit& kit = world.AddSystem<engine::RewardedVideoKit>();
};

}  // namespace rewardtest
