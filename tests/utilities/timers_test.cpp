/*
 * Tests the timers, the frame-rate displays and the item texts. The component tests step a small
 * world by frames of fixed length, so expected times follow from the number of frames. The static
 * text functions are called directly with values chosen at their rounding and padding edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "utilities/FPSCounter.h"
#include "utilities/GameTimer.h"
#include "utilities/ItemManager.h"
#include "utilities/PerformanceCounter.h"
#include "utilities/Timer.h"

namespace {

TEST(Timer, ShowsMinutesAndSecondsWithHoursDropped) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Seconds are cut, not rounded: 59.9 shows 59 and 3599.5 stays at 59 : 59. 3725 seconds are 1
  // hour, 2 minutes and 5 seconds, shown as 02 : 05 without the hour.
  for (const Case& c : {Case{0.0f, "00 : 00"}, Case{59.9f, "00 : 59"}, Case{60.0f, "01 : 00"}, Case{3725.0f, "02 : 05"},
                        Case{3599.5f, "59 : 59"}})
    EXPECT_EQ(PELLORA::Timer::Format(c.seconds), c.shown) << c.seconds;
}

TEST(Timer, StandsStillUntilResumedAndCountsGameTime) {
  engine::Log::SetStderrEnabled(false);
  engine::World world{1};
  engine::GameObject& clock = world.CreateObject("Clock");
  auto& label = clock.AddComponent<engine::Text>();
  auto& timer = clock.AddComponent<PELLORA::Timer>();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(timer.gameTimer, 0.0f);
  timer.ResumeTimer();
  // 126 frames of 1/60 second make 2.1 seconds, shown as 2. The tolerance of 0.02 is slightly more
  // than one frame, 0.0167.
  for (int i = 0; i < 126; ++i) world.Frame(1.0 / 60.0);
  EXPECT_NEAR(timer.gameTimer, 2.1f, 0.02f);
  EXPECT_EQ(label.text, "00 : 02");
  timer.PauseTimer();
  world.Frame(1.0 / 60.0);
  EXPECT_NEAR(timer.gameTimer, 2.1f, 0.02f);
  engine::Log::SetStderrEnabled(true);
}

TEST(FPSCounter, ShowsTwiceTheFramesOfEachHalfSecond) {
  engine::World world{1};
  engine::GameObject& o = world.CreateObject("Fps");
  auto& label = o.AddComponent<engine::Text>();
  auto& fps = o.AddComponent<PELLORA::FPSCounter>();
  // 40 frames last about 0.67 seconds, enough to complete one half-second window. The exact rate
  // is left open, as rounding in the summed frame times can move the window's edge by a frame.
  for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);
  EXPECT_GT(fps.m_CurrentFps, 0);
  EXPECT_EQ(label.text, std::to_string(fps.m_CurrentFps) + " FPS");
}

}  // namespace

namespace {

TEST(PerformanceCounter, ShowsTheSmoothedFrameTimeItsRateAndThePlayTime) {
  // 0.016666 seconds are 16.666 ms, shown as 16.7, and 1 / 0.016666 gives 60. The play time has at
  // least two digits before the point and is rounded to two after it: 5.25 becomes 05.25 and
  // 123.456 becomes 123.46. A frame time of 0 has no reciprocal, so the rate shown is 0.
  EXPECT_EQ(PerformanceCounter::Format(0.016666f, 5.25f), "16.7 ms (60 fps \nTime: 05.25");
  EXPECT_EQ(PerformanceCounter::Format(0.05f, 123.456f), "50.0 ms (20 fps \nTime: 123.46");
  EXPECT_EQ(PerformanceCounter::Format(0.0f, 0.0f), "0.0 ms (0 fps \nTime: 00.00") << "no rate before a frame";
}

TEST(PerformanceCounter, FollowsUnscaledFramesAndCountsScaledTime) {
  engine::Log::SetStderrEnabled(false);
  engine::World world{1};
  engine::GameObject& object = world.CreateObject("Perf");
  auto& label = object.AddComponent<engine::Text>();
  auto& counter = object.AddComponent<PerformanceCounter>();
  counter.frameRateText = label;
  world.SetTimeScale(0.0f);
  // Scale 0 separates the two clocks: play time stands still while the smoothed frame time keeps
  // following the real step. 120 frames give the average time to settle at 0.02 seconds, which is
  // 20.0 ms.
  for (int i = 0; i < 120; ++i) world.Frame(0.02);
  EXPECT_EQ(counter.gameTimer, 0.0f) << "scaled time stands still at scale 0";
  EXPECT_NEAR(counter.deltaTime, 0.02f, 0.0005f) << "the average follows the real frames";
  EXPECT_EQ(label.text.substr(0, 7), "20.0 ms");
  engine::Log::SetStderrEnabled(true);
}

TEST(GameTimer, TheFirstCopyStaysAndCountsLaterOnesGo) {
  engine::Log::SetStderrEnabled(false);
  engine::World world{1};
  // Added before the second copy, so this one becomes the instance. The later copy loses its whole
  // object, unlike a Singleton<T> duplicate, which loses just the component.
  auto& first = world.CreateObject("GameTimer").AddComponent<PELLORA::GameTimer>();
  engine::GameObject& second = world.CreateObject("GameTimer2");
  second.AddComponent<PELLORA::GameTimer>();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(PELLORA::GameTimer::Instance(), &first);
  EXPECT_EQ(world.Find("GameTimer2"), nullptr);
  EXPECT_NEAR(first._timer, 1.0f, 0.02f);
  first.ResetTimer();
  EXPECT_EQ(first._timer, 0.0f);
  engine::Log::SetStderrEnabled(true);
}

TEST(ItemManager, TheProgressLineTruncatesAndTheTitleFollowsTheSwitch) {
  // The fraction is dropped, so 33.9 shows 33 and progress is not overstated.
  EXPECT_EQ(PELLORA::ItemManager::ProgressLine(33.9f), "PROGRESS : 33%");
  EXPECT_EQ(PELLORA::ItemManager::ProgressLine(100.0f), "PROGRESS : 100%");
  PELLORA::Item item;
  item._name = "Shark";
  // With the switch on, the title is the item's name in capitals; with it off, a general title
  // that leaves the name out.
  EXPECT_EQ(PELLORA::ItemManager::TitleFor(item, true), "SHARK UNLOCKED");
  EXPECT_EQ(PELLORA::ItemManager::TitleFor(item, false), "NEW ITEM UNLOCKED");
}

}  // namespace
