#pragma once

#include <cstdint>

#include "app/CommandLine.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

// Plays the game through its own screen, as a person would: it taps buttons where they are drawn
// (pointer events into the input system), so a hidden, covered or disabled button cannot be
// pressed. Perfect picks the form that suits the stretch ahead, idle never changes form, random
// picks one of the shown animal buttons at each new stretch. It decides at the end of a frame;
// its taps reach the game in the next frame's input phase.
class AutoplayBot final : public engine::System {
 public:
  static constexpr int kPointer = 90;           // a pointer id no finger or mouse uses
  static constexpr float kLookahead = 2.5f;     // metres before a stretch where the switch is made
  static constexpr int kTapCooldownFrames = 6;  // frames between two taps

  AutoplayBot(AutoplayMode mode, AdsMode ads) : mode_(mode), ads_(ads) {}

  void EndFrame(engine::World& world) override;
  void SceneLoaded(engine::World& world) override;

  int taps() const { return taps_; }

 private:
  // Taps the centre of `button` if it is shown; false when it is not on screen.
  bool Tap(engine::World& world, engine::Button& button);
  bool TapFirstButtonUnder(engine::World& world, engine::GameObject& panel);
  void PressEscape(engine::World& world);
  void Race(engine::World& world);

  AutoplayMode mode_;
  AdsMode ads_;
  int64_t lastTapFrame_ = -1000;
  int lastStretch_ = -1;
  int taps_ = 0;
};

}  // namespace app
