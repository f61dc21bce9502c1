/*
 * Makes component hooks and coroutines throw inside a running world and checks that the damage
 * stays local. A hook that throws is logged once and its component disabled, while a routine that
 * throws ends alone and leaves its component enabled. Each test steps the world's frames, then
 * reads the captured log and the counters kept by the test components. A counting neighbour on
 * another object shows that the remaining frames were not cut short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr double kStepFrame = 0.02;  // one physics step a frame

// Throws from the one hook it is told, every time that hook runs.
class Thrower : public Component {
 public:
  // hook_ is set before the body runs, so the comparison is valid already. No case in the list is
  // named "constructed", so construction itself succeeds in these tests.
  explicit Thrower(std::string hook) : hook_(std::move(hook)) { Throw("constructed"); }
  void Awake() override { Throw("Awake"); }
  void OnEnable() override { Throw("OnEnable"); }
  void Start() override { Throw("Start"); }
  void FixedUpdate() override { Throw("FixedUpdate"); }
  void Update() override {
    // Counted before the throw, so the run that fails is included.
    ++updates;
    Throw("Update");
  }
  void LateUpdate() override { Throw("LateUpdate"); }
  void OnDisable() override { Throw("OnDisable"); }
  void OnDestroy() override { Throw("OnDestroy"); }
  void OnApplicationQuit() override { Throw("OnApplicationQuit"); }

  int updates = 0;

 private:
  void Throw(const std::string& now) {
    // The message names the hook, which lets the test tell from the log line that the right
    // exception was caught.
    if (now == hook_) throw std::runtime_error("boom in " + now);
  }
  std::string hook_;
};

// A neighbour that must not notice: it counts its frames.
class Counter : public Component {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};

class ErrorBoundary : public ::testing::Test {
 protected:
  // The errors are provoked on purpose, so they are kept off stderr. Clearing drops anything
  // logged since the capture began with the fixture.
  void SetUp() override {
    Log::SetStderrEnabled(false);
    log.Clear();
  }
  // GoogleTest runs this even after a failed ASSERT, so stderr does not stay off for later tests.
  void TearDown() override {
    log.Stop();
    Log::SetStderrEnabled(true);
  }
  int Errors() const { return log.Count(LogLevel::Error); }

  support::LogCapture log;
};

struct ThrowCase {
  const char* hook;
  bool destroy;  // the hook runs only when the object goes
};

class HookThrows : public ErrorBoundary, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(HookThrows, IsLoggedWithTheComponentAndItsObjectAndTheGameGoesOn) {
  const std::string hook = GetParam().hook;
  // Held by pointer so that the world's destruction can be checked as a step of its own at the
  // end.
  auto world = std::make_unique<World>(1);
  Counter& neighbour = world->CreateObject("neighbour").AddComponent<Counter>();
  GameObject& bomb = world->CreateObject("bomb");
  Thrower* thrower = nullptr;
  // AddComponent must still return the component when Awake or OnEnable throws, or there would be
  // nothing to inspect later.
  ASSERT_NO_THROW(thrower = &bomb.AddComponent<Thrower>(hook));
  ASSERT_NO_THROW({
    for (int i = 0; i < 3; ++i) world->Frame(kStepFrame);
    if (GetParam().destroy) world->Destroy(bomb);
    for (int i = 0; i < 3; ++i) world->Frame(kStepFrame);
    world->Quit();
  });
  EXPECT_EQ(neighbour.frames, 6) << "the other components' frames go on";
  // Without the disable, a throwing Update would be reported in each of the six frames.
  ASSERT_EQ(Errors(), 1) << "one report, and the disabled component throws no more";
  const std::string& line = log.lines().back().text;
  // rfind starting at position 0 can only match there, so this tests that the line begins with the
  // hook's name.
  EXPECT_EQ(line.rfind(hook + " of ", 0), 0u) << line;
  EXPECT_NE(line.find("Thrower on 'bomb' threw: boom in " + hook), std::string::npos) << line;
  // In the destroy cases the object is gone by now and the pointer must not be followed.
  if (!GetParam().destroy) {
    EXPECT_FALSE(thrower->enabled());
    // The frame hooks stop with the disable.
    if (hook == "Update") {
      EXPECT_EQ(thrower->updates, 1);
    }
  }
  // Teardown runs the remaining hooks and must not let an exception out either.
  ASSERT_NO_THROW(world.reset());
}

// OnDisable and OnDestroy are marked true because plain frames do not run them. The last argument
// names each case after its hook, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Frame, HookThrows,
                         ::testing::Values(ThrowCase{"Awake", false}, ThrowCase{"OnEnable", false},
                                           ThrowCase{"Start", false}, ThrowCase{"FixedUpdate", false},
                                           ThrowCase{"Update", false}, ThrowCase{"LateUpdate", false},
                                           ThrowCase{"OnDisable", true}, ThrowCase{"OnDestroy", true},
                                           ThrowCase{"OnApplicationQuit", false}),
                         [](const auto& info) { return std::string(info.param.hook); });

// Two routines on one component; the one that throws ends, the other and the component go on.
class TwoRoutines : public Component {
 public:
  void Start() override {
    // The faulty routine starts first, so the steady one also shows that a failure earlier in the
    // order does not stop those after it.
    StartCoroutine(Faulty());
    StartCoroutine(Steady());
  }
  void Update() override { ++updates; }
  Routine Faulty() {
    // Waiting one frame moves the throw out of Start and into a later resume, which is a different
    // path from a throwing hook.
    co_await NextFrame{};
    ++faultyRuns;
    throw std::runtime_error("routine broke");
  }
  Routine Steady() {
    for (;;) {
      ++steadyRuns;
      // The loop has no end, so this wait is what hands control back each round; without it the
      // first frame would never finish.
      co_await NextFrame{};
    }
  }
  int updates = 0;
  int faultyRuns = 0;
  int steadyRuns = 0;
};

TEST_F(ErrorBoundary, ARoutineThatThrowsEndsAloneAndItsComponentGoesOn) {
  World world(1);
  auto& c = world.CreateObject("walker").AddComponent<TwoRoutines>();
  ASSERT_NO_THROW(for (int i = 0; i < 5; ++i) world.Frame(kStepFrame));
  // A routine that has thrown is not resumed, so the count stays at 1 over the remaining frames.
  EXPECT_EQ(c.faultyRuns, 1);
  EXPECT_EQ(c.steadyRuns, 5) << "started in the first frame, then once a frame";
  EXPECT_EQ(c.updates, 5);
  // Unlike a throwing hook, a failed routine does not disable its component.
  EXPECT_TRUE(c.enabled());
  ASSERT_EQ(Errors(), 1);
  EXPECT_NE(log.lines().back().text.find("A routine of "), std::string::npos);
  EXPECT_NE(log.lines().back().text.find("TwoRoutines on 'walker' stopped with an error: routine broke"),
            std::string::npos)
      << log.lines().back().text;
}

// A wait's own condition that throws ends that routine alone as well.
class ThrowingWait : public Component {
 public:
  void Start() override { StartCoroutine(Waits()); }
  Routine Waits() {
    // The exception comes from the condition and not from the routine's own code, so the line
    // after the wait must never run.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
    ++resumed;
  }
  int resumed = 0;
};

TEST_F(ErrorBoundary, AWaitConditionThatThrowsEndsItsRoutine) {
  World world(1);
  Counter& neighbour = world.CreateObject("neighbour").AddComponent<Counter>();
  auto& c = world.CreateObject("waiter").AddComponent<ThrowingWait>();
  ASSERT_NO_THROW(for (int i = 0; i < 3; ++i) world.Frame(kStepFrame));
  EXPECT_EQ(c.resumed, 0);
  EXPECT_EQ(neighbour.frames, 3);
  // The condition is not tried again in later frames, so three frames still give one error.
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(log.Contains("ThrowingWait on 'waiter' stopped with an error: bad condition"));
}

}  // namespace
}  // namespace engine
