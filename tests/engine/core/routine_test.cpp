/*
 * Runs coroutines on a component and steps the world by hand to see when each one goes on, waits
 * or ends. StartCoroutine runs a routine up to its first wait, and later world.Frame calls resume
 * it. The fixture's Ticker records frame numbers in steps, so most tests read a routine's life
 * from that list. Its count therefore includes the step made inside StartCoroutine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Waits are counted in these frames: 0.5 s is 30 of them and 0.1 s is 6.
constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  World world{1};
  // Declared after world because members are initialised in order and this needs a built world.
  Host& host = world.CreateObject("host").AddComponent<Host>();
  std::vector<int64_t> steps;  // frame numbers at which the routine went on

  // Records first and waits after, so Ticker(3) needs a third resume to leave its loop and finish.
  Routine Ticker(int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back(world.time().frameCount);
      co_await NextFrame{};
    }
  }
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  world.Frame(kFrame);  // frame 1
  host.StartCoroutine(Ticker(3));
  EXPECT_EQ(steps, (std::vector<int64_t>{1}));
  world.Frame(kFrame);
  world.Frame(kFrame);
  world.Frame(kFrame);
  // Frames 2 and 3 record; frame 4 ends the loop, which empties the world's list.
  EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, WaitOfZeroResumesNextFrame) {
  bool done = false;
  // The closure needs a name that outlives the routine: a coroutine lambda reads its captures
  // through the closure, not from its own frame.
  auto r = [&]() -> Routine {
    co_await WaitSeconds{0.0};
    done = true;
  };
  host.StartCoroutine(r());
  EXPECT_FALSE(done);
  world.Frame(kFrame);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroAndRealWaitGoesOn) {
  bool scaled = false;
  bool real = false;
  auto s = [&]() -> Routine {
    co_await WaitSeconds{0.5};
    scaled = true;
  };
  auto r = [&]() -> Routine {
    co_await WaitRealSeconds{0.5};
    real = true;
  };
  world.SetTimeScale(0.0f);
  host.StartCoroutine(s());
  host.StartCoroutine(r());
  // 29 frames are about 0.483 s, just short of the wait; the next one reaches 0.5 s.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_FALSE(real);
  world.Frame(kFrame);
  EXPECT_TRUE(real);
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  EXPECT_FALSE(scaled);
  world.SetTimeScale(1.0f);
  // The scaled wait has gained nothing so far, so it needs its whole 0.5 s now.
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, SurvivesADisabledComponentAndStopsWithADeactivatedObject) {
  host.StartCoroutine(Ticker(100));
  host.SetEnabled(false);
  world.Frame(kFrame);
  world.Frame(kFrame);
  // One step at the start and one in each of the two frames.
  EXPECT_EQ(steps.size(), 3u);
  host.gameObject().SetActive(false);
  host.gameObject().SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(steps.size(), 3u) << "deactivation ends routines for good";
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
  host.StartCoroutine(Ticker(100));
  world.Destroy(host.gameObject());
  world.Frame(kFrame);  // still runs in the frame of the destroy call
  world.Frame(kFrame);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
  support::LogCapture log;
  Log::SetStderrEnabled(false);
  host.gameObject().SetActive(false);
  // An id of 0 means refused. The body never begins, so steps stays empty.
  EXPECT_EQ(host.StartCoroutine(Ticker(1)), 0u);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Log::SetStderrEnabled(true);
}

TEST_F(RoutineTest, StopCoroutineFromInsideAndOutside) {
  RoutineId a = host.StartCoroutine(Ticker(100));
  world.Frame(kFrame);
  host.StopCoroutine(a);
  world.Frame(kFrame);
  EXPECT_EQ(steps.size(), 2u);

  int ran = 0;
  auto selfStop = [&]() -> Routine {
    for (;;) {
      ++ran;
      // Stopping does not cut off the running body: it goes on to its next wait and is not
      // resumed, so ran stays 1.
      host.StopAllCoroutines();
      co_await NextFrame{};
    }
  };
  host.StartCoroutine(selfStop());
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(ran, 1);
}

TEST_F(RoutineTest, AwaitsANestedRoutine) {
  std::vector<std::string> order;
  auto inner = [&]() -> Routine {
    order.push_back("inner start");
    co_await WaitSeconds{0.1};
    order.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    order.push_back("outer start");
    co_await inner();
    order.push_back("outer end");
  };
  host.StartCoroutine(outer());
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start"}));
  // Six frames cover the 0.1 s; the outer routine goes on by the same frame that ends the inner
  // one.
  for (int i = 0; i < 6; ++i) world.Frame(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
  support::LogCapture log;
  Log::SetStderrEnabled(false);
  auto bad = [&]() -> Routine {
    co_await NextFrame{};
    // Thrown on resume, inside world.Frame, which must log it and still run the ticker.
    throw std::runtime_error("boom");
  };
  host.StartCoroutine(bad());
  host.StartCoroutine(Ticker(3));
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_TRUE(log.Contains("boom"));
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
