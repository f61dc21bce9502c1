#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Animator;

// Advances every enabled animator on an active object in the animators phase, in the order
// they were enabled: by the scaled frame time, or the unscaled one for unscaled animators.
class AnimatorSystem final : public System {
 public:
  // Called by the animators themselves as they are enabled and disabled.
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t count() const { return animators_.size(); }

  void AdvanceAnimators(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
