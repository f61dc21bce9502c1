/*
 * Drives World::Frame with chosen frame lengths and checks what follows from them: the number of
 * physics steps, the scaled and unscaled clocks, when new components start, and how systems share
 * a frame. Components and systems count or note their calls, and the tests read these records once
 * the frames are done.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// (frame length in seconds, time scale, frames, expected physics steps in all)
using StepCase = std::tuple<double, float, int, int>;
class PhysicsStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepCount, FollowsAccumulatedScaledTime) {
  auto [frame, scale, frames, expected] = GetParam();
  World world;
  auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
  world.SetTimeScale(scale);
  for (int i = 0; i < frames; ++i) world.Frame(frame);
  // At scale 0.5, 60 frames of 1/60 s give 0.5 s of game time, so 25 steps of 0.02 s. The single 2
  // s frame is cut to 1/3 s, which holds 16 whole steps (0.32 s); the remainder is too short for
  // another.
  EXPECT_EQ(counter.steps, expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepCount,
                         ::testing::Values(StepCase{1.0 / 60, 1.0f, 60, 50},  // 1 s of 0.02 s steps
                                           StepCase{1.0 / 60, 0.0f, 60, 0},   // none at time scale 0
                                           StepCase{1.0 / 60, 0.5f, 60, 25}, StepCase{0.02, 1.0f, 10, 10},
                                           StepCase{0.1, 1.0f, 1, 5}, StepCase{2.0, 1.0f, 1, 16}));  // clamped to 1/3 s

TEST(FrameClock, ClampsLongFramesToAThirdOfASecond) {
  World world;
  world.Frame(5.0);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
  // The real-time clock is not clamped and takes in the whole 5 s.
  EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup, 5.0);
  world.SetTimeScale(0.5f);
  world.Frame(0.1);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
  world.SetTimeScale(0.0f);
  world.Frame(0.1);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
  // The unscaled clock sums the clamped frames, 1/3 + 0.1 + 0.1, whatever the time scale was.
  EXPECT_NEAR(world.time().unscaledTime, 1.0 / 3.0 + 0.2, 1e-6);
}

TEST(FrameClock, ComponentsBornDuringAStepStartBeforeTheirFrameHook) {
  struct Child : Component {
    bool started = false;
    bool updatedBeforeStart = false;
    void Start() override { started = true; }
    // The flag latches, so a single early Update stays visible even after Start has run.
    void Update() override { updatedBeforeStart |= !started; }
  };
  struct Spawner : Component {
    Ref<Child> made;
    void FixedUpdate() override {
      // The Ref tests false until it is set, so later steps make no second child.
      if (!made) made = world().CreateObject("child").AddComponent<Child>();
    }
  };
  World world;
  auto& spawner = world.CreateObject("s").AddComponent<Spawner>();
  world.Frame(0.02);
  world.Frame(0.02);
  ASSERT_TRUE(spawner.made);
  EXPECT_TRUE(spawner.made->started);
  EXPECT_FALSE(spawner.made->updatedBeforeStart);
}

TEST(FramePhases, SystemsTakeThePhasesTheyHaveInTheOrderAdded) {
  // Each has a few phases; the ones it leaves empty are skipped from the first frame on.
  struct First : System {
    std::vector<std::string>* journal = nullptr;
    void Input(World&) override { journal->push_back("first.Input"); }
    void EndFrame(World&) override { journal->push_back("first.EndFrame"); }
  };
  struct Second : System {
    std::vector<std::string>* journal = nullptr;
    void Input(World&) override { journal->push_back("second.Input"); }
    void Simulate(World&, float) override { journal->push_back("second.Simulate"); }
    void Draw(World&) override { journal->push_back("second.Draw"); }
  };
  std::vector<std::string> journal;
  World world;
  // Both journal pointers must be set before the first Frame, as the hooks use them without a
  // check.
  world.AddSystem<First>().journal = &journal;
  world.AddSystem<Second>().journal = &journal;
  // The phase is the outer order and the system the inner one: first.EndFrame comes after every
  // hook of the second system.
  const std::vector<std::string> frame{"first.Input", "second.Input", "second.Simulate", "second.Draw",
                                       "first.EndFrame"};
  for (int i = 0; i < 3; ++i) {
    journal.clear();
    world.Frame(0.02);  // one physics step
    EXPECT_EQ(journal, frame) << "frame " << i;
  }
}

}  // namespace
}  // namespace engine
