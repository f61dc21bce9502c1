#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/System.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One physics step per frame, so every phase runs once a frame.
constexpr double kStepFrame = 0.02;
constexpr int kFrames = 5;

// Calls per phase: input, simulate, contacts, tweens, animators, draw, end of frame.
using Counts = std::array<int, 7>;
constexpr Counts kEvery{kFrames, kFrames, kFrames, kFrames, kFrames, kFrames, kFrames};

// Each phase counts, then hands on to the base, as an override may.
class CallsBase : public System {
 public:
  explicit CallsBase(Counts& counts) : counts_(counts) {}
  void Input(World& w) override {
    ++counts_[0];
    System::Input(w);
  }
  void Simulate(World& w, float step) override {
    ++counts_[1];
    System::Simulate(w, step);
  }
  void DeliverContacts(World& w) override {
    ++counts_[2];
    System::DeliverContacts(w);
  }
  void AdvanceTweens(World& w) override {
    ++counts_[3];
    System::AdvanceTweens(w);
  }
  void AdvanceAnimators(World& w) override {
    ++counts_[4];
    System::AdvanceAnimators(w);
  }
  void Draw(World& w) override {
    ++counts_[5];
    System::Draw(w);
  }
  void EndFrame(World& w) override {
    ++counts_[6];
    System::EndFrame(w);
  }

 private:
  Counts& counts_;
};

// The phases overridden out of sight: the world still has to find them.
class PrivatePhases : public System {
 public:
  explicit PrivatePhases(Counts& counts) : counts_(counts) {}

 private:
  void Input(World&) override { ++counts_[0]; }
  void Simulate(World&, float) override { ++counts_[1]; }
  void DeliverContacts(World&) override { ++counts_[2]; }
  void AdvanceTweens(World&) override { ++counts_[3]; }
  void AdvanceAnimators(World&) override { ++counts_[4]; }
  void Draw(World&) override { ++counts_[5]; }
  void EndFrame(World&) override { ++counts_[6]; }
  Counts& counts_;
};

// A kind that only inherits its phases from a kind between it and the base.
class InheritsPhases : public PrivatePhases {
 public:
  using PrivatePhases::PrivatePhases;
};

// Two phases, one calling the base; the others stay the base's.
class TweensAndEndOnly : public System {
 public:
  explicit TweensAndEndOnly(Counts& counts) : counts_(counts) {}
  void AdvanceTweens(World& w) override {
    ++counts_[3];
    System::AdvanceTweens(w);
  }
  void EndFrame(World&) override { ++counts_[6]; }

 private:
  Counts& counts_;
};

struct PhaseCase {
  const char* name;
  void (*add)(World&, Counts&);
  Counts expected;
};

class SystemPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(SystemPhases, ASystemStaysInEveryPhaseItsKindOverrides) {
  World world(1);
  Counts counts{};
  GetParam().add(world, counts);
  for (int i = 0; i < kFrames; ++i) world.Frame(kStepFrame);
  EXPECT_EQ(counts, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, SystemPhases,
    ::testing::Values(PhaseCase{"CallsTheBase", [](World& w, Counts& c) { w.AddSystem<CallsBase>(c); }, kEvery},
                      PhaseCase{"PrivateOverrides", [](World& w, Counts& c) { w.AddSystem<PrivatePhases>(c); }, kEvery},
                      PhaseCase{"InheritedOverrides", [](World& w, Counts& c) { w.AddSystem<InheritsPhases>(c); },
                                kEvery},
                      PhaseCase{"TweensAndEndOnly",
                                [](World& w, Counts& c) { w.AddSystem<TweensAndEndOnly>(c); },
                                {0, 0, 0, kFrames, 0, 0, kFrames}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
