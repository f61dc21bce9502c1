/*
 * Forwards enable changes and coroutine requests to the world, reached through the object pointer
 * that GameObject::Attach sets.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  world().EnableChanged(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    Log::Warning("Routine not started: the object '" + object_->name() + "' is inactive.");
    return 0;
  }
  World& w = world();
  return w.routines().Start(*this, std::move(routine), w.time());
}

void Component::StopCoroutine(RoutineId id) {
  // Id 0 is what a refused StartCoroutine returns, so callers may pass it on unchecked.
  if (id != 0) world().routines().Stop(id);
}

void Component::StopAllCoroutines() { world().routines().StopAllOf(*this); }

}  // namespace engine
