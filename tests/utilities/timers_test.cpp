#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "utilities/FPSCounter.h"
#include "utilities/Timer.h"

namespace {

TEST(Timer, ShowsMinutesAndSecondsWithHoursDropped) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case& c : {Case{0.0f, "00 : 00"}, Case{59.9f, "00 : 59"}, Case{60.0f, "01 : 00"},
                        Case{3725.0f, "02 : 05"}, Case{3599.5f, "59 : 59"}})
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
  for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);
  EXPECT_GT(fps.m_CurrentFps, 0);
  EXPECT_EQ(label.text, std::to_string(fps.m_CurrentFps) + " FPS");
}

}  // namespace
