#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// Lazy lookup of a scene's one component of type T, for managers reached through a static
// `Instance`: the first active T in the active world, cached until it is destroyed (a scene load
// destroys it, so the next call finds the new scene's one). It never creates a T, never checks
// for duplicates and takes no lock; it returns nullptr when there is none (or no world).
template <class T>
class SceneInstance {
 public:
  static T* Get() {
    if (T* cached = cache_.get()) return cached;
    World* world = World::Active();
    cache_ = world ? world->FindObjectOfType<T>() : nullptr;
    return cache_.get();
  }

 private:
  static inline Ref<T> cache_;  // one per T; empty until found, and again once destroyed
};

}  // namespace engine
