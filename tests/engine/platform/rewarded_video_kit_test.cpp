/*
 * Steps a world frame by frame and compares the callbacks a rewarded-video request hears with the
 * expected transcript. A Listener turns each callback into a line of text, and the fixtures
 * advance the world by a fixed step, so seconds of video become counts of frames. Without the
 * panel the options' mode picks the outcome; with it, taps sent through the UI system do. Nothing
 * is heard inside ShowRewarded itself, so a test has to run at least one frame before it can check
 * an answer.
 */
#include "engine/platform/RewardedVideoKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RewardedVideoPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Callback = RewardedVideoKit::Callback;
using Mode = RewardedVideoKit::Mode;
// In seconds: 60 of these make one second, which is how the frame counts below are worked out.
constexpr double kFrame = 1.0 / 60.0;

// A request that writes down what it heard, with the ad unit id and error code given.
struct Listener {
  std::shared_ptr<RewardedShowRequest> request = std::make_shared<RewardedShowRequest>();
  std::vector<std::string> heard;

  // The callbacks capture `this`, so a Listener must stay where it was built and outlive the
  // frames in which its request can still be called. A copy would share the request and leave its
  // lines in the first object.
  Listener() {
    request->onDisplayed = [this](const std::string& unit) { heard.push_back("displayed " + unit); };
    request->onClicked = [this](const std::string& unit) { heard.push_back("clicked " + unit); };
    request->onHidden = [this](const std::string& unit) { heard.push_back("hidden " + unit); };
    request->onFailedToDisplay = [this](const std::string& unit, int code) {
      heard.push_back("failed " + unit + " " + std::to_string(code));
    };
    request->onRewardReceived = [this](const std::string& unit, const RewardedShowRequest::Reward& reward) {
      heard.push_back("reward " + unit + " " + std::to_string(reward.amount));
    };
  }
};

// The stderr switch is global, so the destructor turns it back on for the tests that follow. Its
// body runs before the members are destroyed, so the world is torn down with stderr on.
class KitTest : public ::testing::Test {
 protected:
  KitTest() { Log::SetStderrEnabled(false); }
  ~KitTest() override { Log::SetStderrEnabled(true); }
  RewardedVideoKit& AddKit(RewardedVideoKit::Options options) {
    return world.AddSystem<RewardedVideoKit>(std::move(options));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  // Declared before the world, so it is built first and destroyed last, and is there for the
  // world's whole life.
  support::LogCapture log;
  World world;
};

// Both lists are the full transcript up to that frame, not what the frame added, because `heard`
// is never cleared.
struct ModeCase {
  const char* name;
  Mode mode;
  std::vector<std::string> afterFirstFrame;
  std::vector<std::string> afterSecondFrame;
  std::vector<Callback> calls;
};

// KitTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KitModes : public KitTest, public ::testing::WithParamInterface<ModeCase> {};

// The video's length is left at its default, and the expected lists rely on it ending in the
// second frame.
TEST_P(KitModes, TheModeDecidesWhatIsReportedFrameByFrameAndNothingFromInsideTheRequest) {
  const ModeCase& c = GetParam();
  RewardedVideoKit::Options options;
  options.mode = c.mode;
  options.adUnitId = "unit-7";
  RewardedVideoKit& kit = AddKit(options);
  Listener listener;
  // Differs from the -1 passed to ShowRewarded, so the record must keep the request's level apart
  // from the argument.
  listener.request->level = 14;

  kit.ShowRewarded(listener.request, -1);
  EXPECT_TRUE(listener.heard.empty()) << "the kit reports from its own frame phase only";
  Frames(1);
  EXPECT_EQ(listener.heard, c.afterFirstFrame);
  Frames(1);
  EXPECT_EQ(listener.heard, c.afterSecondFrame);
  Frames(3);
  EXPECT_EQ(listener.heard, c.afterSecondFrame) << "nothing more once the video ended";

  ASSERT_EQ(kit.shows().size(), 1u);
  const RewardedVideoKit::Show& show = kit.shows()[0];
  EXPECT_EQ(show.requestLevel, 14);
  EXPECT_EQ(show.level, -1);
  EXPECT_EQ(show.calls, c.calls);
  EXPECT_TRUE(show.finished);
  EXPECT_FALSE(kit.playing());
}

// With Accept the reward comes before hidden, both in the second frame. With Fail the two lists
// are equal, as a failure ends the show at once. The lambda supplies the test name suffix, which
// must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    RewardedVideoKit, KitModes,
    ::testing::Values(
        ModeCase{"accept",
                 Mode::Accept,
                 {"displayed unit-7"},
                 {"displayed unit-7", "reward unit-7 1", "hidden unit-7"},
                 {Callback::Displayed, Callback::RewardReceived, Callback::Hidden}},
        ModeCase{"decline",
                 Mode::Decline,
                 {"displayed unit-7"},
                 {"displayed unit-7", "hidden unit-7"},
                 {Callback::Displayed, Callback::Hidden}},
        ModeCase{"fail", Mode::Fail, {"failed unit-7 204"}, {"failed unit-7 204"}, {Callback::FailedToDisplay}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, ClosingEarlyReportsHiddenOnlyAndClicksAreReportedWhileDisplayed) {
  RewardedVideoKit::Options options;
  // One second is 60 frames, so a close after the first frame is well before the end.
  options.headlessSeconds = 1.0f;
  RewardedVideoKit& kit = AddKit(options);
  Listener listener;
  EXPECT_FALSE(kit.Click()) << "nothing is displayed yet";
  EXPECT_FALSE(kit.Close());

  kit.ShowRewarded(listener.request, -1);
  Frames(1);
  EXPECT_TRUE(kit.playing());
  EXPECT_TRUE(kit.Click());
  EXPECT_TRUE(kit.Close());
  // Two seconds, past the moment when a reward would have been due.
  Frames(120);
  const std::string unit(RewardedVideoKit::kDefaultAdUnitId);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"displayed " + unit, "clicked " + unit, "hidden " + unit}));
  EXPECT_FALSE(kit.Close()) << "already closed";
}

TEST_F(KitTest, TheVideoRunsOnRealTimeSoAStoppedGameStillGetsItsReward) {
  RewardedVideoKit::Options options;
  options.headlessSeconds = 0.5f;
  RewardedVideoKit& kit = AddKit(options);
  // Were the video timed by scaled time, it would never end at scale 0.
  world.SetTimeScale(0.0f);  // as during the revive countdown
  Listener listener;
  kit.ShowRewarded(listener.request, -1);
  Frames(30);  // displayed in the first, then 29 frames of real time: not yet half a second
  EXPECT_EQ(listener.heard.size(), 1u);
  // Now 31 frames have passed since it was displayed, about 0.517 s. Frame 30 would fall right on
  // 0.5 s, where rounding could decide either way.
  Frames(2);
  EXPECT_EQ(listener.heard.size(), 3u) << "reward and hidden after half a second of real time";
}

TEST_F(KitTest, OneVideoAtATimeAndTheNextMayBeAskedFromTheHiddenCallback) {
  RewardedVideoKit& kit = AddKit({});
  Listener first;
  Listener second;
  kit.ShowRewarded(first.request, -1);
  // Asked before the first has even been displayed, and still refused: the first request holds the
  // place from the moment it is made.
  kit.ShowRewarded(second.request, -1);
  Frames(1);
  EXPECT_EQ(second.heard, (std::vector<std::string>{"failed md-rewarded-0001 409"})) << "the first is showing";
  EXPECT_TRUE(kit.playing());

  // Asked again as soon as the first one is hidden: it is shown, in a later frame.
  auto again = first.request->onHidden;
  // `again` is a copy of the listener's own callback, kept so that the transcript still gets its
  // hidden line. The kit must count the first video as over before it calls this, or the new
  // request would fail with 409 too.
  first.request->onHidden = [&](const std::string& unit) {
    again(unit);
    kit.ShowRewarded(second.request, -1);
  };
  Frames(1);
  EXPECT_EQ(first.heard.back(), "hidden md-rewarded-0001");
  Frames(1);
  EXPECT_EQ(second.heard.back(), "displayed md-rewarded-0001");
  // The first show, the refused one and the retry: a refused request leaves a record as well, and
  // reusing a request object adds a new one.
  ASSERT_EQ(kit.shows().size(), 3u);
  EXPECT_EQ(kit.shows()[1].calls, (std::vector<Callback>{Callback::FailedToDisplay}));
}

TEST_F(KitTest, TheKitHoldsARequestItsOwnerDroppedUntilTheVideoEndedAndANullOneIsAnError) {
  RewardedVideoKit& kit = AddKit({});
  // Shared and captured by value, so the callbacks stay valid after the block ends. Capturing
  // `request` in its own callbacks would make a cycle, and `held` would never expire.
  auto heard = std::make_shared<std::vector<std::string>>();
  std::weak_ptr<RewardedShowRequest> held;
  {
    auto request = std::make_shared<RewardedShowRequest>();
    request->onRewardReceived = [heard](const std::string&, const RewardedShowRequest::Reward&) {
      heard->push_back("reward");
    };
    request->onHidden = [heard](const std::string&) { heard->push_back("hidden"); };
    held = request;
    // After this block the test has no strong reference left, so only the kit can keep the request
    // alive.
    kit.ShowRewarded(request, -1);
  }
  Frames(2);
  EXPECT_EQ(*heard, (std::vector<std::string>{"reward", "hidden"}));
  EXPECT_TRUE(held.expired()) << "let go once the video ended";

  kit.ShowRewarded(nullptr, -1);
  Frames(2);
  // The null request leaves no record, and the single error counted next also shows that the first
  // video logged none.
  EXPECT_EQ(kit.shows().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("without a show-request"));
}

// The window's panel, driven by taps through the UI system as a person's would be.
class PanelTest : public KitTest {
 protected:
  PanelTest() {
    ui.SetWindowSize({540.0f, 960.0f});
    // A game button filling the screen under the panel.
    GameObject& canvas = world.CreateObject("GameCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& buttonObject = world.CreateObject("GameButton", &canvas.transform());
    buttonObject.AddComponent<RectTransform>().Stretch();
    buttonObject.AddComponent<Image>();
    gameButton = &buttonObject.AddComponent<Button>();
    // Counts the taps that get through to the game, so a leak through the panel shows as a number
    // above 0.
    gameButton->onClick.Add([this] { ++gameTaps; });
    RewardedVideoKit::Options options;
    options.panel = true;
    options.videoSeconds = 3.0f;
    // Mode::Fail would report a failure, so a displayed line proves that the panel ignores the
    // mode.
    options.mode = Mode::Fail;  // not used with the panel
    kit = &AddKit(options);
    Frames(1);
  }

  // A tap on the centre of `object` now, then one frame.
  Button* Tap(GameObject& object) {
    // The hit test runs on a screen point, so the button returned is the one on top there and need
    // not belong to `object`. Tests compare it with the button they expect.
    const glm::vec2 at = ui.ScreenRect(*object.GetComponent<RectTransform>()).center();
    Button* clicked = ui.Click(at);
    Frames(1);
    return clicked;
  }

  // Member initialisers run before the constructor body, so the UI system is added to the world
  // ahead of the kit.
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  RewardedVideoKit* kit = nullptr;
  Button* gameButton = nullptr;
  int gameTaps = 0;
  Listener listener;
};

TEST_F(PanelTest, ThePanelCoversTheGameCountsDownAndPaysWhenWaitedOut) {
  kit->ShowRewarded(listener.request, -1);
  Frames(1);
  RewardedVideoPanel* panel = kit->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"displayed md-rewarded-0001"})) << "the mode is not used";
  EXPECT_EQ(panel->countdown->text, "Reward in 3 s");
  std::vector<Canvas*> canvases = ui.RootCanvases();
  ASSERT_FALSE(canvases.empty());
  EXPECT_EQ(&canvases.back()->gameObject(), &panel->gameObject()) << "drawn last, on top";

  // A tap in the middle of the screen reaches the video, not the game below it.
  EXPECT_EQ(Tap(panel->videoButton->gameObject()), panel->videoButton.get());
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(listener.heard.back(), "clicked md-rewarded-0001");

  // With the frame inside Tap, 61 frames have run since the display: about 1.02 s gone and 1.98 s
  // left, which rounds up to 2. The bar stands near 1.02 / 3 = 0.34, within the tolerance.
  Frames(60);
  ASSERT_NE(kit->panel(), nullptr);
  EXPECT_EQ(panel->countdown->text, "Reward in 2 s");
  EXPECT_NEAR(panel->progress->fillAmount(), 1.0f / 3.0f, 0.02f);
  // That makes 211 frames, beyond the 180 of a three-second video.
  Frames(150);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"displayed md-rewarded-0001", "clicked md-rewarded-0001",
                                                      "reward md-rewarded-0001 1", "hidden md-rewarded-0001"}));
  EXPECT_EQ(kit->panel(), nullptr);
  EXPECT_EQ(world.Find(RewardedVideoPanel::kObjectName), nullptr) << "the panel is gone";
  Tap(gameButton->gameObject());
  EXPECT_EQ(gameTaps, 1) << "the game takes taps again";
}

TEST_F(PanelTest, TheCloseButtonEndsTheVideoWithoutAReward) {
  kit->ShowRewarded(listener.request, -1);
  Frames(30);
  RewardedVideoPanel* panel = kit->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Tap(panel->closeButton->gameObject()), panel->closeButton.get());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"displayed md-rewarded-0001", "hidden md-rewarded-0001"}));
  EXPECT_FALSE(kit->playing());
  // Five seconds, longer than the whole video, so a reward still pending would show up.
  Frames(300);
  EXPECT_EQ(listener.heard.size(), 2u) << "no reward comes later";
  EXPECT_EQ(world.Find(RewardedVideoPanel::kObjectName), nullptr);
}

TEST_F(PanelTest, ThePanelOutlivesASceneLoadDuringTheVideo) {
  world.RegisterScene(0, [](World& w) { w.CreateObject("Level"); });
  kit->ShowRewarded(listener.request, -1);
  Frames(1);
  world.LoadScene(0);
  Frames(1);
  // The panel is fetched from the kit again after the load, not kept from before it.
  ASSERT_NE(kit->panel(), nullptr);
  Frames(200);
  EXPECT_EQ(listener.heard.back(), "hidden md-rewarded-0001");
  // Displayed, reward and hidden: the load neither cuts the video short nor starts it again.
  EXPECT_EQ(listener.heard.size(), 3u);
}

// Rounding up keeps 0 for the moment the time has run out: 0.2 s still reads 1, and 4.01 s reads
// 5. Negative time is held at 0.
TEST(RewardedVideoPanelText, TheCountdownRoundsTheSecondsLeftUp) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{5.0f, "Reward in 5 s"}, {4.01f, "Reward in 5 s"}, {4.0f, "Reward in 4 s"},
               {0.2f, "Reward in 1 s"}, {0.0f, "Reward in 0 s"},  {-1.0f, "Reward in 0 s"}};
  for (const auto& c : cases) EXPECT_EQ(RewardedVideoPanel::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace engine
