#pragma once

#include <cstdint>

namespace engine {

// If / IfNot test a bool (or, If, a set trigger); Greater / Less a float or integer; Equals /
// NotEqual an integer.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters; -1 never holds
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

}  // namespace engine
