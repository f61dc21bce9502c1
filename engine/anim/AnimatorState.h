#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A state of an animator: the clip it plays and the rate it plays it at (1 = real length).
struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
};

}  // namespace engine
