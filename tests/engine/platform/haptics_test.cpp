/*
 * Checks what a haptic pulse leaves behind: a recorded request, plus either a rumble on a
 * connected controller or a log line. The controller is a virtual SDL joystick whose rumble
 * callback stores the motor levels it receives. In the tests that use a pad, Haptics is built
 * first, so the pad turns up as a late connection, and it is detached before Haptics is destroyed.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// The loops and the count of distinct patterns run over this list, so a kind left out of it
// escapes those checks.
constexpr HapticKind kAllKinds[] = {HapticKind::Selection, HapticKind::Success, HapticKind::Failure,
                                    HapticKind::MediumImpact};

// A game controller made by SDL itself that records the motor levels it is given.
class VirtualPad {
 public:
  // SDL keeps the raw pointer to this object as user data, so a pad must stay at its address while
  // attached. A failed attach leaves a negative index; the tests check attached() before going on.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = this;
    // SDL takes a plain C function pointer here, so the lambda captures nothing and finds its pad
    // through the user data. Returning 0 tells SDL that the rumble succeeded.
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualPad() { Detach(); }
  // Resetting the index lets a test unplug the pad early and the destructor call this again
  // without a second detach.
  void Detach() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }
  bool attached() const { return index_ >= 0; }

  // Low and high motor levels in the order SDL sent them, including the zero pair that stops a
  // rumble.
  std::vector<std::pair<Uint16, Uint16>> rumbles;

 private:
  int index_ = -1;
};

// Maps a strength from 0 to 1 onto SDL's 16-bit range, rounding to nearest: 0.5 gives 32767.5 and
// so 32768.
Uint16 Level(float strength) { return static_cast<Uint16>(std::lround(strength * 0xFFFF)); }

TEST(HapticsTest, SwitchedOffItRecordsAndDoesNothing) {
  Haptics haptics;
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  support::LogCapture log;
  haptics.SetEnabled(false);
  for (HapticKind kind : kAllKinds) haptics.Pulse(kind);
  EXPECT_TRUE(haptics.requests().empty());
  EXPECT_TRUE(pad.rumbles.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST(HapticsTest, WithoutAControllerEachPulseIsRecordedAndLogged) {
  // Without controllers, a real pad plugged into the test machine can't turn a log line into a
  // rumble.
  Haptics haptics(/*useControllers=*/false);
  support::LogCapture log;
  const std::vector<HapticKind> asked = {HapticKind::Selection, HapticKind::Success, HapticKind::Selection,
                                         HapticKind::Failure, HapticKind::MediumImpact};
  for (HapticKind kind : asked) haptics.Pulse(kind);
  ASSERT_EQ(haptics.requests().size(), asked.size());
  for (size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(haptics.requests()[i].kind, asked[i]);
    EXPECT_FALSE(haptics.requests()[i].rumbled);
  }
  EXPECT_EQ(log.Count(LogLevel::Log, "haptic pulse: Selection"), 2);
  EXPECT_EQ(log.Count(LogLevel::Log, "haptic pulse: Success"), 1);
  EXPECT_EQ(log.Count(LogLevel::Log, "haptic pulse: Failure"), 1);
  EXPECT_EQ(log.Count(LogLevel::Log, "haptic pulse: MediumImpact"), 1);
  EXPECT_EQ(log.lines().size(), asked.size());
}

// The pulse made while switched off is dropped, not held back: switching on again leaves two
// records, not three.
TEST(HapticsTest, TogglingMidwayRecordsOnlyWhileOn) {
  Haptics haptics(false);
  haptics.Pulse(HapticKind::Selection);
  haptics.SetEnabled(false);
  haptics.Pulse(HapticKind::Failure);
  haptics.SetEnabled(true);
  haptics.Pulse(HapticKind::Success);
  ASSERT_EQ(haptics.requests().size(), 2u);
  EXPECT_EQ(haptics.requests()[0].kind, HapticKind::Selection);
  EXPECT_EQ(haptics.requests()[1].kind, HapticKind::Success);
  haptics.ClearRequests();
  EXPECT_TRUE(haptics.requests().empty());
}

TEST(HapticsTest, AConnectedControllerRumblesWithEachKindsPattern) {
  Haptics haptics;
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  support::LogCapture log;
  std::set<std::pair<Uint16, Uint16>> distinct;
  for (HapticKind kind : kAllKinds) {
    SCOPED_TRACE(HapticKindName(kind));
    const auto& pattern = Haptics::PatternFor(kind);
    EXPECT_EQ(pattern.kind, kind);
    EXPECT_GT(pattern.milliseconds, 0u);
    pad.rumbles.clear();
    haptics.Pulse(kind);
    ASSERT_FALSE(pad.rumbles.empty());
    EXPECT_EQ(pad.rumbles.back(), std::make_pair(Level(pattern.lowMotor), Level(pattern.highMotor)));
    // A silent pattern would pass the comparison above, so zero levels are ruled out separately.
    EXPECT_NE(pad.rumbles.back(), std::make_pair(Uint16{0}, Uint16{0}));
    // The set compares motor levels alone; two kinds that differed only in length would count as
    // one.
    distinct.insert(pad.rumbles.back());
    EXPECT_TRUE(haptics.requests().back().rumbled);
  }
  EXPECT_EQ(distinct.size(), std::size(kAllKinds)) << "each kind should feel different";
  EXPECT_EQ(haptics.requests().size(), std::size(kAllKinds));
  EXPECT_TRUE(log.lines().empty());
}

TEST(HapticsTest, RumbleEndsAfterThePatternsLength) {
  Haptics haptics;
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  haptics.Pulse(HapticKind::Failure);
  ASSERT_EQ(pad.rumbles.size(), 1u);
  // The extra 200 ms puts the update clearly past the expiry, so the second recorded pair is the
  // stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(Haptics::PatternFor(HapticKind::Failure).milliseconds + 200));
  SDL_GameControllerUpdate();  // SDL stops an expired rumble when it updates its controllers
  ASSERT_EQ(pad.rumbles.size(), 2u);
  EXPECT_EQ(pad.rumbles.back(), std::make_pair(Uint16{0}, Uint16{0}));
}

TEST(HapticsTest, AnUnpluggedControllerFallsBackToTheLogLine) {
  Haptics haptics;
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  haptics.Pulse(HapticKind::Selection);
  pad.Detach();
  // Capturing starts after the unplugging, so the line counted below can only come from the second
  // pulse.
  support::LogCapture log;
  haptics.Pulse(HapticKind::MediumImpact);
  ASSERT_EQ(haptics.requests().size(), 2u);
  EXPECT_TRUE(haptics.requests()[0].rumbled);
  EXPECT_FALSE(haptics.requests()[1].rumbled);
  EXPECT_EQ(log.Count(LogLevel::Log, "haptic pulse: MediumImpact"), 1);
}

}  // namespace
}  // namespace engine
