// The publisher's services in the game scene as the program wires it: the kit's start-up hook,
// the remote sequence test, the consent watcher, the attribution starts and the debug tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/MediationKit.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/PublisherKit.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "services/BannerAds.h"
#include "services/Custom_Max_AB_Test.h"
#include "services/GDPRConcent.h"
#include "services/TamberkitManager.h"
#include "tests/scenario/game_run.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::AnalyticsKind;
using Consent = engine::PublisherKit::ConsentStatus;

class Publisher : public ::testing::Test {
 protected:
  Publisher() { engine::Log::SetStderrEnabled(false); }
  ~Publisher() override {
    // Quitting comes first, while log, world and options are still alive, and before stderr is
    // turned on again, so whatever the shutdown logs stays off the test output.
    world.Quit();
    engine::Log::SetStderrEnabled(true);
  }
  void Start() { app::GameWorld::Start(world, options); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  // Ends the attempt as the game does and runs into the next load.
  void Restart() {
    // The count is taken before the restart, so the check demands exactly one load, neither none
    // nor two. A failed ASSERT leaves only this helper; the calling test goes on.
    const int loads = world.sceneLoadCount();
    GameManager::Instance()->OnRestartGame();
    Frames(2);
    ASSERT_EQ(world.sceneLoadCount(), loads + 1);
  }
  engine::AnalyticsRecorder& recorder() { return *world.GetSystem<engine::AnalyticsRecorder>(); }
  Progress progress() { return Progress::Of(world); }
  std::string Playing() { return content::GameScene::Describe(world).sequence; }

  // Declared before world, so it is built first and destroyed last, and still exists while the
  // world is torn down.
  support::LogCapture log;
  engine::World world{7};
  app::GameWorldOptions options;
};

struct RemoteCase {
  const char* name;
  // A list of pairs and not a map, so that a case can give the same key twice and show that the
  // later value wins.
  std::vector<std::pair<std::string, std::string>> remote;
  const char* stored;       // "sequenceNumber" after the start
  const char* nextPlayed;   // the sequence the next load plays
  int sequenceErrors;       // error lines of the next load about the sequence asset
  const char* storedLater;  // "sequenceNumber" after that load: a text no asset has is repaired to "1"
};

class RemoteSequence : public Publisher, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteSequence, TheStartCopiesTheRemoteValueAndTheNextLoadPlaysIt) {
  const RemoteCase& c = GetParam();
  options.remote = c.remote;
  Start();
  Frames(2);
  // The store and the running level disagree on purpose here: the remote text is already saved,
  // but the level was built before it could count. With remote "3", the store says "3" while "1"
  // is being played.
  EXPECT_EQ(progress().SequenceNumber(), c.stored) << "copied as it comes";
  EXPECT_EQ(Playing(), "1") << "the level already loaded keeps the fresh store's sequence";
  // Drops the lines of the first start, so that the errors counted below belong to the next load
  // alone.
  log.Clear();
  Restart();
  EXPECT_EQ(Playing(), c.nextPlayed);
  int errors = 0;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error && line.text.find("Sequence/Sequence") != std::string::npos) ++errors;
  EXPECT_EQ(errors, c.sequenceErrors);
  // This second reload tells a single copy from a repeated one. With remote "7", the first reload
  // logs one error, plays "1" and repairs the store to "1"; were the remote value copied again on
  // each load, "7" would be back here.
  Restart();
  EXPECT_EQ(progress().SequenceNumber(), c.storedLater) << "applied once per run, not per load";
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, RemoteSequence,
    ::testing::Values(
        RemoteCase{"none", {}, "1", "1", 0, "1"}, RemoteCase{"three", {{"newanimal_sequence", "3"}}, "3", "3", 0, "3"},
        RemoteCase{"later_one_wins", {{"newanimal_sequence", "2"}, {"newanimal_sequence", "4"}}, "4", "4", 0, "4"},
        RemoteCase{"unknown_text", {{"newanimal_sequence", "7"}}, "7", "1", 1, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Publisher, ADebugButtonForcesItsSequenceAndRestartsAtOnce) {
  options.remote = {{"newanimal_sequence", "3"}};
  Start();
  Frames(1);
  // The remote "3" is played only from the next load on, so the scene has to reload before the
  // buttons can show it.
  Restart();
  Custom_Max_AB_Test* test = Custom_Max_AB_Test::Instance();
  ASSERT_NE(test, nullptr);
  ASSERT_EQ(test->testingButtons.size(), 4u);
  // The button of the sequence in play is the one that cannot be pressed, at the index one below
  // its number: sequence 3 turns off button 2.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(test->testingButtons[i]->interactable, i != 2) << "button " << i;

  const int loads = world.sceneLoadCount();
  {
    // The deferral lives only for this block. The new sequence is stored at once, while the reload
    // waits for the frame stepped after it.
    const engine::World::SceneLoadDeferral tap(world);  // as a tap inside a frame
    test->testingButtons[1]->onClick.Raise();
  }
  EXPECT_EQ(progress().SequenceNumber(), "2");
  Frames(1);
  EXPECT_EQ(world.sceneLoadCount(), loads + 1) << "the restart comes at the end of the frame";
  EXPECT_EQ(Playing(), "2");
  // The reload brought a new scene, so the instance is fetched again instead of using the pointer
  // from before it.
  test = Custom_Max_AB_Test::Instance();
  Frames(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(test->testingButtons[i]->interactable, i != 1) << "button " << i;

  // Any text restarts; one that is no sequence is stored as it comes, and the level build plays
  // sequence "1" instead and repairs the stored text to it.
  {
    const engine::World::SceneLoadDeferral tap(world);
    test->AB_Operation("x");
  }
  EXPECT_EQ(progress().SequenceNumber(), "x");
  Frames(2);
  // Counted from before the first tap: one load for the button and one for the text "x".
  EXPECT_EQ(world.sceneLoadCount(), loads + 2);
  EXPECT_EQ(progress().SequenceNumber(), "1");
  const auto& buttons = Custom_Max_AB_Test::Instance()->testingButtons;
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->interactable, i != 0) << "button " << i;
}

TEST_F(Publisher, MapvalueReadsFromTheServerCachesAndFallsBackToTheCache) {
  options.remote = {{"speed", "2.5"}, {"lives", "abc"}, {"coins", "12"}};
  Start();
  Frames(1);
  // The reference may be kept for the whole test because nothing here reloads the scene.
  Custom_Max_AB_Test& test = *Custom_Max_AB_Test::Instance();
  // The starting values differ from what the server or the cache holds, so each result shows where
  // it came from.
  float speed = 9.0f;
  test.Mapvalue("speed", speed);
  EXPECT_FLOAT_EQ(speed, 2.5f);
  // The cache key is the name with "max" in front, so "speed" is kept under "maxspeed". The
  // default of -1 would show that nothing had been stored.
  EXPECT_FLOAT_EQ(world.GetSystem<engine::PrefsStore>()->GetFloat("maxspeed", -1.0f), 2.5f);
  int lives = 5;
  test.Mapvalue("lives", lives);
  EXPECT_EQ(lives, 0) << "a text that is no number gives 0";
  EXPECT_EQ(world.GetSystem<engine::PrefsStore>()->GetInt("maxlives", -1), 0) << "and 0 is stored";
  float livesF = 5.0f;
  test.Mapvalue("lives", livesF);
  EXPECT_FLOAT_EQ(livesF, 0.0f);
  int coins = 0;
  test.Mapvalue("coins", coins);
  EXPECT_EQ(coins, 12);
  int missing = 3;
  test.Mapvalue("missing", missing);
  EXPECT_EQ(missing, 3) << "no remote text and no cache: the current value";
  // There is no remote text for this name, so only the cache can turn the 1 below into 44.
  progress().SetCachedRemoteInt("cached", 44);
  int cached = 1;
  test.Mapvalue("cached", cached);
  EXPECT_EQ(cached, 44);
  // Each call adds one line, in call order, with the line break in front. A name found nowhere is
  // still logged as coming from the cache, with the caller's own value: "missing" shows 3.
  EXPECT_EQ(test.debugLogString,
            "\nfromServer :  speed : 2.5\nfromServer :  lives : 0\nfromServer :  lives : 0\nfromServer :  coins : 12"
            "\nfromCache :  missing : 3\nfromCache :  cached : 44");
}

struct ConsentCase {
  const char* name;
  app::ConsentMode consent;
  // When set, the game second at which the consent answer arrives; without it the answer holds
  // from the start.
  std::optional<double> after;
  double shownFrom;  // game seconds; negative: never
};

class ConsentWatch : public Publisher, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentWatch, ThePrivacyButtonShowsOnceConsentRulesApply) {
  const ConsentCase& c = GetParam();
  options.consent = c.consent;
  options.consentAfter = c.after;
  Start();
  GDPRConcent* watcher = world.FindObjectOfType<GDPRConcent>();
  ASSERT_NE(watcher, nullptr);
  engine::Ref<engine::GameObject> button = watcher->privacyButton;
  ASSERT_TRUE(button);
  auto* kit = world.GetSystem<engine::PublisherKit>();
  double shownAt = -1.0;
  // 120 frames are two seconds of play, enough for the answer that arrives after one second and
  // for a fair wait where the button must stay hidden.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // Only the first frame that finds the button active is noted, as shownAt is no longer negative
    // afterwards.
    if (shownAt < 0 && button->activeSelf()) shownAt = world.time().time;
  }
  if (c.shownFrom < 0) {
    EXPECT_LT(shownAt, 0.0);
    EXPECT_EQ(kit->consentReads(), 120) << "read every frame for the life of the scene";
  } else {
    // One frame of slack, because the watcher can notice a change only when a frame runs: an
    // answer due at 1.0 may show at about 1.017.
    EXPECT_NEAR(shownAt, c.shownFrom, 1.0 / 60.0 + 1e-6);
    const int reads = kit->consentReads();
    // Ten more frames without a new read prove that the watcher stops asking once the button is
    // shown.
    Frames(10);
    EXPECT_EQ(kit->consentReads(), reads) << "done watching";
    EXPECT_TRUE(button->activeSelf());
    button->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(kit->consentDialogRequests(), 1);
    EXPECT_EQ(recorder().Count(AnalyticsKind::Service, "consent_dialog"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenario, ConsentWatch,
                         ::testing::Values(ConsentCase{"applies", app::ConsentMode::Applies, std::nullopt, 1.0 / 60.0},
                                           ConsentCase{"not_applies", app::ConsentMode::NotApplies, std::nullopt, -1.0},
                                           ConsentCase{"unknown", app::ConsentMode::Unknown, std::nullopt, -1.0},
                                           ConsentCase{"unset", app::ConsentMode::Unset, std::nullopt, -1.0},
                                           ConsentCase{"applies_during_play", app::ConsentMode::Applies, 1.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Publisher, TheNewestKitManagerWinsAndEachOneSendsTheLoginEvent) {
  Start();
  Frames(2);
  TamberkitManager* first = TamberkitManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(recorder().Count(AnalyticsKind::Event, "TestLoginEvent"), 1);
  // The Ref turns false when its object is destroyed, so after the reload it can be tested where
  // the raw pointer could not.
  engine::Ref<TamberkitManager> firstRef = first;
  Restart();
  EXPECT_FALSE(firstRef) << "the manager the reload brought replaced the kept one";
  EXPECT_EQ(world.FindObjectsOfType<TamberkitManager>().size(), 1u);
  // The manager is kept across loads, which is why a reload brings a second one beside it and one
  // of the two has to go.
  EXPECT_TRUE(TamberkitManager::Instance()->gameObject().persistent());
  EXPECT_EQ(recorder().Count(AnalyticsKind::Event, "TestLoginEvent"), 2);
  for (const auto& e : recorder().entries()) {
    if (e.name != "TestLoginEvent") continue;
    EXPECT_EQ(e.params, (nlohmann::ordered_json{{"TestParameter", "TestLogin"}}));
  }
}

TEST_F(Publisher, TheAttributionStartsWhenTheKitHasInitialisedAndUAEventsArriveBare) {
  // Holds back the kit's initialised report, so the state before it can be examined;
  // ReportInitialised gives it by hand further down.
  options.kitReportsInitialised = false;
  Start();
  Frames(3);
  auto* kit = world.GetSystem<engine::PublisherKit>();
  auto* attribution = world.GetSystem<engine::AttributionSdk>();
  ASSERT_EQ(attribution->starts().size(), 1u) << "only the scene's second start-up so far";
  // The background flag tells the two starts apart: the scene's own start sets it, the one made
  // for the kit does not.
  EXPECT_TRUE(attribution->starts()[0].sendInBackground);
  kit->RaiseUAEvent("early1");
  EXPECT_TRUE(attribution->events().empty()) << "not subscribed before the kit initialised";

  // No frame is stepped before the checks, so the kit's report has to cause the second start
  // within this call.
  kit->ReportInitialised();
  ASSERT_EQ(attribution->starts().size(), 2u);
  const engine::AttributionSdk::Config& config = attribution->starts()[1];
  EXPECT_EQ(config.environment, engine::AttributionSdk::Environment::Production);
  EXPECT_FALSE(config.allowSuppressLogLevel);
  EXPECT_EQ(config.logLevel, engine::AttributionSdk::LogLevel::Info);
  EXPECT_FALSE(config.sendInBackground);
  EXPECT_FALSE(config.eventBufferingEnabled);
  EXPECT_TRUE(config.launchDeferredDeeplink);

  kit->RaiseUAEvent("ab12cd", {{"revenue", 1.5}, {"level", "3"}});
  ASSERT_EQ(attribution->events(), std::vector<std::string>{"ab12cd"});
  const auto& last = recorder().entries().back();
  EXPECT_EQ(last.kind, AnalyticsKind::Attribution);
  EXPECT_EQ(last.name, "ab12cd");
  EXPECT_TRUE(last.params.empty()) << "the kit event's parameters are not forwarded";
  Restart();
  // "early1" was never passed on and "ab12cd" was, so this event makes two. A second subscription
  // made by the reload would make it three.
  kit->RaiseUAEvent("ef34gh");
  EXPECT_EQ(attribution->events().size(), 2u) << "subscribed once per run, not per load";
}

TEST_F(Publisher, DebugModeShowsTheDebugToolsAndPlaysWithDebugGold) {
  Start();
  Custom_Max_AB_Test* test = Custom_Max_AB_Test::Instance();
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(UIManager::Instance()->tamberDebugger->activeSelf());
  EXPECT_FALSE(test->buttonsParent->activeSelf());
  Frames(1);
  EXPECT_EQ(UIManager::Instance()->gold, 0);

  // The scene sets the flag before its creation hooks; a debug scene is this one with the flag on.
  test->isDebugMode = true;
  test->Awake();
  EXPECT_TRUE(UIManager::Instance()->tamberDebugger->activeSelf());
  EXPECT_TRUE(test->buttonsParent->activeSelf());
  // Start is run again by hand because it is what sets the gold. With nothing stored, debug mode
  // gives kDebugGold where the normal start gave 0.
  UIManager::Instance()->Start();
  EXPECT_EQ(UIManager::Instance()->gold, UIManager::kDebugGold);
  progress().SetGold(50);
  UIManager::Instance()->Start();
  EXPECT_EQ(UIManager::Instance()->gold, 50) << "stored gold wins over the debug default";

  auto* mediation = world.GetSystem<engine::MediationKit>();
  // The debugger can be opened by the button and through AdManager. Each way is used once, so both
  // counts below have to reach 2.
  UIManager::Instance()->tamberDebugger->GetComponent<engine::Button>()->onClick.Raise();
  AdManager::Instance()->OpenDebugger();
  EXPECT_EQ(mediation->Count(engine::MediationKit::Call::ShowMediationDebugger), 2);
  EXPECT_EQ(recorder().Count(AnalyticsKind::Service, "mediation_debugger"), 2);
}

TEST_F(Publisher, BannersAndThePauseLog) {
  Start();
  Frames(1);
  auto* banner = world.FindObjectOfType<PELLORA::BannerAds>();
  ASSERT_NE(banner, nullptr);
  auto* mediation = world.GetSystem<engine::MediationKit>();
  EXPECT_TRUE(mediation->calls().empty()) << "the game flow never calls the banner";
  banner->InitializeBanenrAds();
  banner->ShowBanner();
  EXPECT_TRUE(mediation->bannerShown());
  banner->HideBanner();
  EXPECT_FALSE(mediation->bannerShown());
  using Call = engine::MediationKit::Call;
  // The whole list is compared, order included, so initialising may create the banner but must not
  // show it.
  EXPECT_EQ(mediation->calls(), (std::vector<Call>{Call::CreateBanner, Call::ShowBanner, Call::HideBanner}));

  // Earlier lines are dropped so that each change of the pause state has to account for exactly
  // one line, carrying the new state as text.
  log.Clear();
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_EQ(log.Count(engine::LogLevel::Log, "True"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Log, "False"), 1);
}

TEST(PublisherRun, TheRemoteSequenceTakesEffectFromTheSecondAttemptAndNoTokenIsWritten) {
  const support::ScratchFolder dir("publisher_run");
  const auto db = dir / "progress.db";
  const auto events = dir / "events.jsonl";
  auto r = game_run::Run("--headless --autoplay perfect --levels 3 --seed 2 --remote newanimal_sequence=3 --prefs '" +
                         db.string() + "' --analytics '" + events.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);
  // The first level is built before the remote value is stored, so attempt one reports "1" and the
  // later two report "3".
  EXPECT_EQ(r.reports[0]["sequence"], "1");
  EXPECT_EQ(r.reports[1]["sequence"], "3");
  EXPECT_EQ(r.reports[2]["sequence"], "3");
  EXPECT_EQ(game_run::Stored(db, "sequenceNumber"), "3");
  std::ifstream in(events);
  int logins = 0, kitStarts = 0;
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["name"] == "TestLoginEvent") ++logins;
    // Every start writes this event, so the flag picks out the kit's start, which sets it to
    // false. Only that one is counted and checked for the token.
    if (e["name"] == "attribution_start" && e["params"]["allowSuppressLogLevel"] == false) {
      ++kitStarts;
      EXPECT_EQ(e["params"]["appTokenSet"], false);
      EXPECT_FALSE(e["params"].contains("appToken"));
    }
  }
  EXPECT_EQ(logins, 3) << "one per manager, one manager per load";
  EXPECT_EQ(kitStarts, 1) << "the kit's start-up once per run";
}

// A token given in the user's settings reaches the attribution start, which says only that one
// is set: the token itself is written nowhere.
TEST(PublisherRun, ATokenFromTheUserSettingsIsUsedAndNeverWritten) {
  const support::ScratchFolder dir("publisher_token");
  const auto config = dir / "config" / "menagerie-dash";
  std::filesystem::create_directories(config);
  constexpr const char* kToken = "tok3n5ecret77";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // settings file before the game is launched.
  std::ofstream(config / "GameSettings.json") << R"({"attributionAppToken":")" << kToken << R"("})";
  const auto db = dir / "progress.db";
  const auto events = dir / "events.jsonl";
  const auto log = dir / "log.txt";
  // The variable is set for this one command and points the game at the scratch settings.
  // game_run::Run cannot do this, as it puts the binary first and discards stderr, which is kept
  // here to be searched as well.
  const std::string prefix = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' ";
  const std::string cmd = prefix + MENAGERIE_BINARY + " --headless --autoplay perfect --levels 1 --seed 2 --prefs '" +
                          db.string() + "' --analytics '" + events.string() + "' --log '" + log.string() +
                          "' --report - >'" + (dir / "report.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(events);
  int tokenStarts = 0;
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    // A start without the field counts as having no token.
    if (e["name"] == "attribution_start" && e["params"].value("appTokenSet", false)) ++tokenStarts;
  }
  EXPECT_GE(tokenStarts, 1) << "the settings' token reaches the attribution start";
  for (const auto& file : {events, log, dir / "report.txt"}) {
    std::ifstream f(file);
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(kToken), std::string::npos) << file << " holds the token";
  }
}

}  // namespace
