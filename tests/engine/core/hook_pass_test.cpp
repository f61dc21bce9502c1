#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One physics step per frame, so every pass runs once a frame.
constexpr double kStepFrame = 0.02;
constexpr int kFrames = 5;

struct Counts {
  int fixed = 0;
  int update = 0;
  int late = 0;
};

// Each hook counts, then hands on to the base, as an override may.
class CallsBase : public Component {
 public:
  explicit CallsBase(Counts& counts) : counts_(counts) {}
  void FixedUpdate() override {
    ++counts_.fixed;
    Component::FixedUpdate();
  }
  void Update() override {
    ++counts_.update;
    Component::Update();
  }
  void LateUpdate() override {
    ++counts_.late;
    Component::LateUpdate();
  }

 private:
  Counts& counts_;
};

// The hooks overridden out of sight: the world still has to find them.
class PrivateHooks : public Component {
 public:
  explicit PrivateHooks(Counts& counts) : counts_(counts) {}

 private:
  void FixedUpdate() override { ++counts_.fixed; }
  void Update() override { ++counts_.update; }
  void LateUpdate() override { ++counts_.late; }
  Counts& counts_;
};

// A kind that only inherits its hooks from a kind between it and the base.
class InheritsHooks : public PrivateHooks {
 public:
  using PrivateHooks::PrivateHooks;
};

// Only the frame hook; the others stay the base's.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(Counts& counts) : counts_(counts) {}
  void Update() override {
    ++counts_.update;
    Component::Update();
  }

 private:
  Counts& counts_;
};

struct HookCase {
  const char* name;
  Component& (*add)(GameObject&, Counts&);
  Counts expected;
};

class HookPasses : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookPasses, AComponentStaysInEveryPassItsKindOverrides) {
  World world(1);
  Counts counts;
  GetParam().add(world.CreateObject("subject"), counts);
  for (int i = 0; i < kFrames; ++i) world.Frame(kStepFrame);
  EXPECT_EQ(counts.fixed, GetParam().expected.fixed);
  EXPECT_EQ(counts.update, GetParam().expected.update);
  EXPECT_EQ(counts.late, GetParam().expected.late);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, HookPasses,
    ::testing::Values(HookCase{"CallsTheBase",
                               [](GameObject& o, Counts& c) -> Component& { return o.AddComponent<CallsBase>(c); },
                               {kFrames, kFrames, kFrames}},
                      HookCase{"PrivateOverrides",
                               [](GameObject& o, Counts& c) -> Component& { return o.AddComponent<PrivateHooks>(c); },
                               {kFrames, kFrames, kFrames}},
                      HookCase{"InheritedOverrides",
                               [](GameObject& o, Counts& c) -> Component& { return o.AddComponent<InheritsHooks>(c); },
                               {kFrames, kFrames, kFrames}},
                      HookCase{"UpdateOnly",
                               [](GameObject& o, Counts& c) -> Component& { return o.AddComponent<UpdateOnly>(c); },
                               {0, kFrames, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HookPasses, AComponentThatCalledTheBaseIsUpdatedAgainAfterADisable) {
  World world(1);
  Counts counts;
  auto& subject = world.CreateObject("subject").AddComponent<CallsBase>(counts);
  world.Frame(kStepFrame);
  subject.SetEnabled(false);
  world.Frame(kStepFrame);
  subject.SetEnabled(true);
  world.Frame(kStepFrame);
  EXPECT_EQ(counts.update, 2);
  EXPECT_EQ(counts.fixed, 2);
  EXPECT_EQ(counts.late, 2);
}

}  // namespace
}  // namespace engine
