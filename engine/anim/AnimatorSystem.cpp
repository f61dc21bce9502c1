#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimatorSystem::AdvanceAnimators(World& world) {
  const FrameTime& time = world.time();
  // A copy: event receivers may enable or disable animators during the pass. Plain pointers are
  // safe for the pass: a component's memory is kept until the end of the frame, and one whose
  // destruction comes due reads as not alive.
  pass_.clear();
  for (const Ref<Animator>& ref : animators_)
    if (Animator* a = ref.get()) pass_.push_back(a);
  for (Animator* a : pass_) {
    if (!a->alive()) continue;
    // Culled ones first: most skipped animators are out of sight, and telling so costs no walk up
    // the hierarchy (the seen test is pure, so its order does not matter).
    const AnimatorCullingMode culling = a->cullingMode();
    if (seen_ && culling == AnimatorCullingMode::CullCompletely && !seen_(a->gameObject())) continue;
    if (!a->isActiveAndEnabled()) continue;
    const bool pose = !seen_ || culling != AnimatorCullingMode::CullUpdateTransforms || seen_(a->gameObject());
    a->Advance(a->updateMode() == AnimatorUpdateMode::Unscaled ? time.unscaledDeltaTime : time.deltaTime, pose);
  }
}

}  // namespace engine
