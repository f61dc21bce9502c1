#pragma once

#include <string>

namespace engine {

// Mix-in for components that take the events of the clips played by an animator on their own
// object. Every receiver on that object gets every event, enabled or not.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name, const std::string& argument) = 0;
};

}  // namespace engine
