/*
 * Runs rewarded videos through AdManager and checks three results together: the analytics events
 * sent, the landing hooks called, and the audio paused and resumed. A typical test calls Load,
 * picks a purpose, asks for the video and steps frames: the first displays it, the second brings
 * the reward and hides it. The hooks append to landed, which is compared with the purpose, while
 * the recorder supplies the events. Other cases change the kit's mode, close the video, remove a
 * hook or reload the scene between those steps.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/RewardedVideoKit.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AnalyticsKind;
using engine::LogLevel;
using engine::RewardedVideoKit;
using Landing = AdManager::Landing;

constexpr double kFrame = 1.0 / 60.0;
// Event names end in this number, while the DoubleCoinsClaim hook is expected to get one less, 13.
constexpr int kLevelCounter = 14;

// A small scene with what the ad controller talks to: the game controller (for its level
// counter, read from the store at creation), the audio manager and the ad controller, in a world
// with a memory store, headless audio, the analytics recorder and the kit. Every landing hook
// writes down its name; a hook that runs before "RV_Complete:" was sent says so.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    engine::Log::SetStderrEnabled(false);
    // Registering builds nothing yet. The function runs at a scene load, so a reload makes a new
    // AdManager that has none of the hooks set by SetHooks.
    world.RegisterScene(0, [](engine::World& w) {
      engine::World::BuildBatch batch(w);
      w.CreateObject("GameManager").AddComponent<GameManager>();
      w.CreateObject("AudioManager").AddComponent<AudioManager>();
      w.CreateObject("AdManager").AddComponent<AdManager>();
    });
  }
  ~AdManagerTest() override { engine::Log::SetStderrEnabled(true); }

  // Stores the level counter (and the sequence, when given), loads the scene and runs its first
  // frame; the landing hooks are set.
  AdManager& Load(std::optional<std::string> sequence = std::nullopt) {
    Progress progress(prefs);
    // Must come before the scene load, because GameManager takes its counter from the store when
    // it is created.
    progress.SetLevelCounter(kLevelCounter);
    if (sequence) progress.SetSequenceNumber(*sequence);
    world.LoadSceneNow(0);
    AdManager& ads = *AdManager::Instance();
    SetHooks(ads);
    Frames(1);
    // Drops whatever loading and the first frame logged, so the counts in the tests start from
    // zero.
    log.Clear();
    return ads;
  }
  void SetHooks(AdManager& ads) {
    // The name is captured by value, since the hook runs long after this call has returned.
    auto note = [this](std::string name) { return [this, name] { Landed(name); }; };
    ads.OnRewardContinueGame = note("OnRewardContinueGame");
    ads.DoubleCoinReward = note("DoubleCoinReward");
    // The level number is written into the recorded name, so comparing landed also checks the
    // argument.
    ads.DoubleCoinsClaim = [this](int levelNo) { Landed("DoubleCoinsClaim(" + std::to_string(levelNo) + ")"); };
    ads.LoosIt = note("LoosIt");
    ads.ClaimAnimal = note("ClaimAnimal");
    ads.OnAnimalUpgraded = note("OnAnimalUpgraded");
    ads.FeedSpecialFood = note("FeedSpecialFood");
    ads.ClaimSkin = note("ClaimSkin");
    ads.BonusClaimReward = note("BonusClaimReward");
    ads.OnPlayBonusLevel = note("OnPlayBonusLevel");
  }
  void Landed(const std::string& name) {
    const std::vector<std::string> events = Designs();
    // Looks at the latest design event. If that is still an RV_Start event when ClaimSkin is paid,
    // the entry becomes "ClaimSkin before RV_Complete" and the comparison in the test fails.
    const bool completed = !events.empty() && events.back().starts_with(AdManager::kCompleteEvent);
    landed.push_back(completed ? name : name + " before RV_Complete");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Keeps design events in the order they were recorded and leaves out other kinds, so tests can
  // compare the whole list.
  std::vector<std::string> Designs() const {
    std::vector<std::string> out;
    for (const auto& e : recorder.entries())
      if (e.kind == AnalyticsKind::Design) out.push_back(e.name);
    return out;
  }
  // Event("RV_Start:", "DoubleCoins", "2") gives "RV_Start:DoubleCoins:LevelSquence_2:14". The
  // spelling LevelSquence is part of the event name and must match what is sent.
  static std::string Event(std::string_view prefix, std::string_view purpose, std::string_view sequence = "1") {
    return std::string(prefix) + std::string(purpose) + ":LevelSquence_" + std::string(sequence) + ":" +
           std::to_string(kLevelCounter);
  }
  static std::string Start(std::string_view purpose) { return Event(AdManager::kStartEvent, purpose); }
  static std::string Complete(std::string_view purpose) { return Event(AdManager::kCompleteEvent, purpose); }

  // Declared before the world, so it is created first and destroyed last, and is in place while
  // the world is built and torn down.
  support::LogCapture log;
  engine::World world{7};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  engine::AudioSystem& audio =
      world.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{engine::AudioSystem::Mode::Headless, {}});
  engine::AnalyticsRecorder& recorder = world.AddSystem<engine::AnalyticsRecorder>();
  RewardedVideoKit& kit = world.AddSystem<RewardedVideoKit>();
  std::vector<std::string> landed;
};

struct DispatchCase {
  RVtype type;
  // Hook names in the order they must run; the comparison fails on a missing, extra or swapped
  // entry.
  std::vector<std::string> landings;
};

class AdDispatch : public AdManagerTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(AdDispatch, AWatchedVideoPausesTheAudioReportsItsStartAndCompletionAndPaysItsPurpose) {
  const DispatchCase& c = GetParam();
  AdManager& ads = Load();
  // Sets the purpose directly and then calls ShowRewarded, leaving out the index mapping of
  // SetRVEnum, which AdIndexes covers.
  ads._RVtype = c.type;
  ads.ShowRewarded();
  ASSERT_EQ(kit.shows().size(), 1u);
  EXPECT_EQ(kit.shows()[0].requestLevel, kLevelCounter) << "the request carries the level counter";
  EXPECT_EQ(kit.shows()[0].level, AdManager::kShowLevel);

  Frames(1);  // displayed
  const std::string name(RVtypeName(c.type));
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start(name)})) << "no stored sequence reads as 1";
  EXPECT_TRUE(landed.empty()) << "nothing is paid before the reward";

  Frames(1);  // reward received, hidden
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start(name), Complete(name)}));
  // Landed adds a suffix to a hook that runs too early, so a match here also proves that the
  // completion event was sent before payment.
  EXPECT_EQ(landed, c.landings);
  // The fixture sets the hooks for all purposes tested here, so a warning about an ungranted
  // landing would be wrong.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// DoubleCoins and ClaimAnimal pay two hooks each, in the order listed. DoubleCoinsClaim gets 13,
// the stored counter 14 less one.
INSTANTIATE_TEST_SUITE_P(AdManager, AdDispatch,
                         ::testing::Values(DispatchCase{RVtype::Revive, {"OnRewardContinueGame"}},
                                           DispatchCase{RVtype::DoubleCoins,
                                                        {"DoubleCoinReward", "DoubleCoinsClaim(13)"}},
                                           DispatchCase{RVtype::ClaimAnimal, {"LoosIt", "ClaimAnimal"}},
                                           DispatchCase{RVtype::UnlockSkin, {"OnAnimalUpgraded"}},
                                           DispatchCase{RVtype::MysteryFood, {"FeedSpecialFood"}},
                                           DispatchCase{RVtype::ClaimSkin, {"ClaimSkin"}},
                                           DispatchCase{RVtype::BonusClaimReward, {"BonusClaimReward"}},
                                           DispatchCase{RVtype::BonusPlayReward, {"OnPlayBonusLevel"}}),
                         [](const auto& info) { return std::string(RVtypeName(info.param.type)); });

struct IndexCase {
  int index;
  // For the mapped indexes this differs from after, so a call that left the purpose alone would
  // fail.
  RVtype before;
  RVtype after;
};

class AdIndexes : public AdManagerTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(AdIndexes, SetRVEnumSetsThePurposeOfItsIndexOrKeepsItAndAlwaysShowsTheVideo) {
  const IndexCase& c = GetParam();
  AdManager& ads = Load();
  ads._RVtype = c.before;
  ads.SetRVEnum(c.index);
  EXPECT_EQ(ads._RVtype, c.after);
  // Holds for unmapped indexes too: an index such as 100 still shows one video, for the purpose
  // already set.
  EXPECT_EQ(kit.shows().size(), 1u);
  Frames(2);
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start(RVtypeName(c.after)), Complete(RVtypeName(c.after))}));
}

// Indexes 0 to 6 each choose a purpose. The last three rows, 7, -1 and 100, lie outside that range
// and keep the earlier one; UnlockSkin is not reached by any index here.
INSTANTIATE_TEST_SUITE_P(AdManager, AdIndexes,
                         ::testing::Values(IndexCase{0, RVtype::ClaimSkin, RVtype::Revive},
                                           IndexCase{1, RVtype::Revive, RVtype::ClaimAnimal},
                                           IndexCase{2, RVtype::Revive, RVtype::DoubleCoins},
                                           IndexCase{3, RVtype::Revive, RVtype::MysteryFood},
                                           IndexCase{4, RVtype::Revive, RVtype::ClaimSkin},
                                           IndexCase{5, RVtype::Revive, RVtype::BonusClaimReward},
                                           IndexCase{6, RVtype::Revive, RVtype::BonusPlayReward},
                                           IndexCase{7, RVtype::UnlockSkin, RVtype::UnlockSkin},
                                           IndexCase{-1, RVtype::DoubleCoins, RVtype::DoubleCoins},
                                           IndexCase{100, RVtype::ClaimSkin, RVtype::ClaimSkin}));

// Uses three purposes in one video: the one asked for leaves no trace, the one set at display
// names the start event, and the one set at reward time names the completion and is paid.
TEST_F(AdManagerTest, ThePurposeIsReadWhenEachCallbackFires) {
  AdManager& ads = Load();
  ads.SetRVEnum(2);                   // DoubleCoins asked for
  ads._RVtype = RVtype::MysteryFood;  // changed before the video shows
  Frames(1);
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start("MysteryFood")}));
  ads._RVtype = RVtype::ClaimSkin;  // changed while it plays
  Frames(1);
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start("MysteryFood"), Complete("ClaimSkin")}));
  EXPECT_EQ(landed, (std::vector<std::string>{"ClaimSkin"})) << "the new purpose is paid, the old one not";
}

TEST_F(AdManagerTest, TheEventsCarryTheStoredSequenceAndTheControllersLevelCounter) {
  // The expected names below are written out in full, because Start and Complete assume sequence 1
  // and because literals check the event format independently of the Event helper.
  AdManager& ads = Load("2");
  ads.SetRVEnum(2);
  Frames(2);
  EXPECT_EQ(Designs(), (std::vector<std::string>{"RV_Start:DoubleCoins:LevelSquence_2:14",
                                                 "RV_Complete:DoubleCoins:LevelSquence_2:14"}));
}

// Videos that end without their reward.
struct UnpaidCase {
  // Becomes part of the generated test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  RewardedVideoKit::Mode mode;
  bool closeEarly;
};

class AdUnpaid : public AdManagerTest, public ::testing::WithParamInterface<UnpaidCase> {};

TEST_P(AdUnpaid, AVideoEndedBeforeItsRewardResumesTheAudioAndSendsNoCompletionNorPays) {
  const UnpaidCase& c = GetParam();
  kit.SetMode(c.mode);
  AdManager& ads = Load();
  ads.SetRVEnum(2);
  Frames(1);
  EXPECT_TRUE(audio.paused());
  if (c.closeEarly) {
    // The video is on display but its reward would come only with the next frame, so closing it
    // here ends it unpaid.
    ASSERT_TRUE(kit.Close());
  }
  // A paid video needs just one more frame, so three leave room for a late reward or completion
  // event to show up.
  Frames(3);
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start("DoubleCoins")}));
  EXPECT_TRUE(landed.empty());
}

INSTANTIATE_TEST_SUITE_P(AdManager, AdUnpaid,
                         ::testing::Values(UnpaidCase{"declined", RewardedVideoKit::Mode::Decline, false},
                                           UnpaidCase{"closedEarly", RewardedVideoKit::Mode::Accept, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AVideoThatFailsToDisplayLogsTheErrorAndTouchesNothing) {
  kit.SetMode(RewardedVideoKit::Mode::Fail);
  AdManager& ads = Load();
  // Both starting states are needed: from false alone a wrong resume would go unseen, and from
  // true alone a wrong pause would.
  for (bool pausedBefore : {false, true}) {
    audio.SetPaused(pausedBefore);
    // Cleared on each pass so that the error count of 1 applies to that pass alone.
    log.Clear();
    ads.SetRVEnum(0);
    Frames(2);
    EXPECT_EQ(audio.paused(), pausedBefore) << "the audio is not touched";
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Failed To Display Rewarded Ad :: Error = 204 :: Ad Unit ID = md-rewarded-0001"), 1);
  }
  EXPECT_TRUE(Designs().empty());
  EXPECT_TRUE(landed.empty());
}

TEST_F(AdManagerTest, AClickOnTheVideoIsLoggedWithTheAdUnit) {
  AdManager& ads = Load();
  ads.SetRVEnum(1);
  // A click needs a video on display, which takes one frame after the request.
  Frames(1);
  ASSERT_TRUE(kit.Click());
  EXPECT_EQ(log.Count(LogLevel::Log, "Clicked Rewarded Ad :: Ad Unit ID = md-rewarded-0001"), 1);
}

TEST_F(AdManagerTest, ALandingNobodyGrantsYetIsReportedAndTheRestStillPaid) {
  AdManager& ads = Load();
  // DoubleCoins pays two hooks. With the first one empty, the second must still run and the gap
  // must be logged once.
  ads.DoubleCoinReward = nullptr;
  ads.SetRVEnum(2);
  Frames(2);
  EXPECT_EQ(landed, (std::vector<std::string>{"DoubleCoinsClaim(13)"}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "AdManager: nothing grants DoubleCoinReward yet; it is not paid."), 1);
}

TEST_F(AdManagerTest, AVideoAskedForBeforeTheFirstFrameIsStillHeard) {
  // Repeats the steps of Load without its closing frame, so the request reaches the controller
  // before any frame has run.
  Progress(prefs).SetLevelCounter(kLevelCounter);
  world.LoadSceneNow(0);
  AdManager& ads = *AdManager::Instance();
  SetHooks(ads);
  ads.SetRVEnum(4);  // before the controller's first frame
  Frames(2);
  EXPECT_EQ(landed, (std::vector<std::string>{"ClaimSkin"}));
}

TEST_F(AdManagerTest, AReloadDuringTheVideoPaysNobodyButStillResumesTheAudio) {
  AdManager& ads = Load();
  // The hooks set by Load belong to this controller, which the reload below replaces while its
  // video is still on display.
  ads.SetRVEnum(2);
  Frames(1);
  EXPECT_TRUE(audio.paused());
  world.LoadScene(0);  // at once (outside a frame), before the reward
  Frames(1);
  ASSERT_NE(AdManager::Instance(), nullptr);
  EXPECT_EQ(world.sceneLoadCount(), 2) << "a new scene";
  // Lets the video run to its end under the new scene, so a reward passed to either controller
  // would show in the checks below.
  Frames(2);
  EXPECT_TRUE(landed.empty()) << "the old scene's hooks are not called";
  // The new controller has no hooks, so paying it would log this warning instead of adding to
  // landed.
  EXPECT_FALSE(log.Contains("nothing grants")) << "nor is the new scene's controller paid";
  EXPECT_EQ(Designs(), (std::vector<std::string>{Start("DoubleCoins")}));
  // The audio system belongs to the world and outlives the scene, so a pause left behind by the
  // old controller would silence the new scene.
  EXPECT_FALSE(audio.paused());
}

}  // namespace
