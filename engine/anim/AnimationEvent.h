#pragma once

#include <string>

namespace engine {

// A named operation a clip calls at `time` seconds into itself, with an optional argument
// (empty when none).
struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::string argument;
};

}  // namespace engine
