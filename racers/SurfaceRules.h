#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "racers/Animals.h"
#include "racers/SurfaceType.h"

// What a cell of the speed table does. Default and Decreased also make the form the racer's
// `currentAnimal`; Keep leaves both `speed` and `currentAnimal` as they were.
enum class SurfaceSpeed : uint8_t { Default, Decreased, Keep };

// One step of the surface rules; Character::OnChangeSurface carries them out in order.
enum class SurfaceOp : uint8_t {
  TimerOn,              // startWaterTime = true (waterTime is not reset)
  TimerOff,             // startWaterTime = false, waterTime = 0
  SetBool,              // on the animator of `form`'s model: `parameter` = `flag`
  MoveSnake,            // OnMoveSnake on `form`'s model to local y `amount` after `seconds`
  MoveModelY,           // move tween of `form`'s model to local y `amount` over `seconds`, easeOutExpo
  HideHandImage,        // the player's pointing hand
  HideHuntingText,      // the player's hint text
  StopButtonTweens,     // every tween on the HUD's animal button of `form`
  PlayPenguinIce,       // penguinIceEffect
  PlayPenguinWater,     // penguinWaterEffect
  AnimateDucks,         // the routine AnimateDucks(`flag`)
  AnimatePenguine,      //
  StopAnimatePenguine,  //
  AnimateTurtle,        // AnimateTurtle(`flag`)
  AnimateTurtlePlayer,  // AnimateTurtle(true), for the player's racer only
  MarkerHeight,         // the player's marker height of `form` = `amount`
  Gravity,              // the body's gravity = `flag`
  WindSnake,            // on an air path: the Snake stops swinging and sits on the path
  DeadCrawl,            // a dead racer that is not a giant (Elephant, Bull) crawls at 2
  GiantRevives,         // the player as a giant: hints off, isDead = false
  BreakTrunk,           // the player as anything but a Squirrel breaks the bridge
};

struct SurfaceStep {
  SurfaceOp op = SurfaceOp::TimerOn;
  Animals form = Animals::Leopard;
  std::string_view parameter;
  bool flag = false;
  float amount = 0.0f;
  float seconds = 0.0f;
};

// The surface rules as data: per form and surface the speed cell and its effects, and per
// surface the closing steps that follow the cell.
class SurfaceRules {
 public:
  static SurfaceSpeed Speed(Animals form, SurfaceType surface);
  // The cell's effects, in order; empty for a cell that only sets the speed.
  static std::span<const SurfaceStep> Effects(Animals form, SurfaceType surface);
  static std::span<const SurfaceStep> ClosingSteps(SurfaceType surface);
};
