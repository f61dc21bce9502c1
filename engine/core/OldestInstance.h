#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// "Oldest wins": a manager that survives scene loads, where the first copy stays and every later
// one (a reloaded scene's) removes its own object. Call Claim(*this) from the creation hook and
// stop there when it returns false.
template <class T>
class OldestInstance {
 public:
  static bool Claim(T& self) {
    T* current = instance_.get();
    if (current && current != &self) {
      self.world().Destroy(self.gameObject());
      return false;
    }
    instance_ = &self;
    self.gameObject().MarkPersistent();
    return true;
  }
  // The recorded component; nullptr before the first claim or once it is destroyed.
  static T* Get() { return instance_.get(); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
