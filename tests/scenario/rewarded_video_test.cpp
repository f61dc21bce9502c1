// The game world as the program wires it: --ads decides what the kit does with a video the
// scene's ad controller asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/RewardedVideoKit.h"
#include "services/AdManager.h"

namespace {

using Callback = engine::RewardedVideoKit::Callback;

// One row per ads mode. A completion is expected only where RewardReceived is among the calls:
// decline shows the video and hides it, so it counts 0.
struct AdsCase {
  const char* name;
  app::AdsMode ads;
  // Compared as a whole list, so a missing, extra or reordered callback fails the case.
  std::vector<Callback> calls;
  int completions;
};

// No scene fixture here: the test builds its own World, so that GameWorld::Start does the wiring
// from the options.
class GameAds : public ::testing::TestWithParam<AdsCase> {};

TEST_P(GameAds, TheCommandLinesModeDecidesTheVideoOfTheGameScene) {
  const AdsCase& c = GetParam();
  engine::Log::SetStderrEnabled(false);
  engine::World world(3);
  app::GameWorldOptions options;
  options.ads = c.ads;
  app::GameWorld::Start(world, options);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr) << "the game scene has its ad controller";
  auto* kit = world.GetSystem<engine::RewardedVideoKit>();
  ASSERT_NE(kit, nullptr);
  EXPECT_FALSE(kit->options().panel) << "no window: no person to watch";

  // Requests the video whose completion is reported as DoubleCoins in the event checked below.
  ads->SetRVEnum(2);
  // The kit's callbacks arrive while frames run, so the record is read only after a few.
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60.0);
  // Must hold before shows()[0] is read; it also rules out a second request.
  ASSERT_EQ(kit->shows().size(), 1u);
  EXPECT_EQ(kit->shows()[0].requestLevel, 1) << "a fresh store plays level 1";
  EXPECT_EQ(kit->shows()[0].calls, c.calls);
  auto* recorder = world.GetSystem<engine::AnalyticsRecorder>();
  EXPECT_EQ(recorder->Count(engine::AnalyticsKind::Design, "RV_Complete:DoubleCoins:LevelSquence_1:1"), c.completions);
  world.Quit();
  engine::Log::SetStderrEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, GameAds,
    ::testing::Values(
        AdsCase{"accept", app::AdsMode::Accept, {Callback::Displayed, Callback::RewardReceived, Callback::Hidden}, 1},
        AdsCase{"decline", app::AdsMode::Decline, {Callback::Displayed, Callback::Hidden}, 0},
        AdsCase{"fail", app::AdsMode::Fail, {Callback::FailedToDisplay}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
