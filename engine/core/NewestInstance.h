#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// "Newest wins": a manager that survives scene loads, where a later copy (the one a reloaded scene
// brings) replaces the one kept so far. Call Claim(*this) from the component's creation hook.
template <class T>
class NewestInstance {
 public:
  static void Claim(T& self) {
    T* current = instance_.get();
    if (current == &self) return;
    if (current) current->world().Destroy(current->gameObject());
    instance_ = &self;
    self.gameObject().MarkPersistent();
  }
  // The recorded component; nullptr before the first claim or once it is destroyed.
  static T* Get() { return instance_.get(); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
