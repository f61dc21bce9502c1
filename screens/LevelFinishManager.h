#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneInstance.h"

// Counts the crossings of the finish gate in this load: the player's place is 1 + the rivals
// that crossed before it.
class LevelFinishManager : public engine::Component {
 public:
  static LevelFinishManager* Instance() { return engine::SceneInstance<LevelFinishManager>::Get(); }

  int positionCounter = 0;

  // One number for each physics step of the load, to tell crossings in the same step.
  static int64_t StepOf(const engine::FrameTime& time) {
    constexpr int64_t kStepsPerFrameBound = 64;
    return time.frameCount * kStepsPerFrameBound + time.physicsStepsThisFrame;
  }

  // The race as it stood when the player crossed, kept so that rivals crossing later in the same
  // frame change nothing: the place the game gave (0 before the crossing) and how far ahead of
  // the best rival the player was, in seconds (negative: behind the first rival across; empty
  // when no rival was running toward the line).
  int playerPlace = 0;
  std::optional<double> leadSeconds;
  // Scaled world time of the first rival's crossing; empty before it.
  std::optional<double> firstRivalAt;
  // The rivals across in the latest physics step that had a rival crossing, and that step: a
  // rival that crosses in the same step as the player is a dead heat, which the player is given.
  int rivalsInStep = 0;
  int64_t rivalStep = -1;
};
