#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Animator;
class GameObject;

// Advances every enabled animator on an active object in the animators phase, in the order
// they were enabled: by the scaled frame time, or the unscaled one for unscaled animators.
// Animators that may be culled are skipped, or left unposed, while the seen test says their
// object is out of sight; without a test (no drawing wired) every animator plays and poses.
class AnimatorSystem final : public System {
 public:
  using SeenTest = std::function<bool(const GameObject&)>;
  void SetSeenTest(SeenTest seen) { seen_ = std::move(seen); }

  // Called by the animators themselves as they are enabled and disabled.
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t count() const { return animators_.size(); }

  void AdvanceAnimators(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Animator*> pass_;  // scratch: the animators at the start of a pass
  SeenTest seen_;
};

}  // namespace engine
