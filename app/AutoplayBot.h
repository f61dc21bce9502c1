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
  static constexpr int kPointer = 90;  // a pointer id no finger or mouse uses
  // Metres before a stretch where the switch is made: a long form's collider reaches a trunk
  // bridge or a gap well ahead of its centre.
  static constexpr float kLookahead = 2.5f;
  // Out of water the switch waits for the gate: a slow non-swimmer drowns in the last metres.
  static constexpr float kLeaveWaterLookahead = 0.3f;
  static constexpr int kTapCooldownFrames = 6;  // frames between two taps
  // A racer that has not moved on for this long (game time) in a running race is stuck for good
  // (a form that never changes at a branch, say): the bot gives the attempt up and starts the
  // level again, as a player would by closing the game. The attempt is reported as "quit".
  static constexpr double kStallSeconds = 30.0;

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
  // True when the attempt was given up this frame.
  bool GiveUpWhenStuck(engine::World& world, float z);

  AutoplayMode mode_;
  AdsMode ads_;
  int64_t lastTapFrame_ = -1000;
  int lastStretch_ = -1;
  int taps_ = 0;
  float furthestZ_ = 0.0f;
  double movedAt_ = 0.0;  // game time when the racer last got further
};

}  // namespace app
