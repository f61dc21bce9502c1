/*
 * Checks in the loaded game scene that raising the developer mode event switches the controller's
 * debug flag and its level panel both ways, and that the new controller answers after a second
 * load.
 */
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "utilities/DeveloperOptions.h"

namespace scenetest {
namespace {

class DeveloperMode : public SceneFixture {
 protected:
  DeveloperMode() { Load(); }
};

TEST_F(DeveloperMode, SwitchingTheModeShowsAndHidesTheControllersDebugControls) {
  Frames(1);
  ASSERT_TRUE(hud().debugLevelPanel);
  EXPECT_FALSE(game().isDebugMode);
  PELLORA::DeveloperOptions::OnSwitchedDevMode.Raise(true);
  EXPECT_TRUE(game().isDebugMode);
  EXPECT_TRUE(hud().debugLevelPanel->activeSelf());
  PELLORA::DeveloperOptions::OnSwitchedDevMode.Raise(false);
  EXPECT_FALSE(game().isDebugMode);
  EXPECT_FALSE(hud().debugLevelPanel->activeSelf());
}

TEST_F(DeveloperMode, TheControllerOfAnEarlierLoadNoLongerAnswers) {
  Load();  // the first load's controller is gone
  Frames(1);
  // A subscription left over from the load in the fixture's constructor would be called here too.
  PELLORA::DeveloperOptions::OnSwitchedDevMode.Raise(true);
  EXPECT_TRUE(game().isDebugMode);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace scenetest
