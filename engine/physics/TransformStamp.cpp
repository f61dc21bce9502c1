#include "engine/physics/TransformStamp.h"

#include "engine/core/Transform.h"

namespace engine {

TransformStamp TransformStamp::Of(const Transform& transform) {
  TransformStamp s;
  for (const Transform* t = &transform; t; t = t->parent()) {
    s.changes += t->changeCount();
    // Mix each link into the hash (splitmix-style constant); order matters, so a swap shows.
    s.chain = (s.chain ^ reinterpret_cast<uintptr_t>(t)) * 0x9E3779B97F4A7C15ull;
  }
  s.root = transform.parent() == nullptr;
  return s;
}

bool TransformStamp::Holds(const Transform& transform, const TransformStamp& stamp) {
  if (stamp.root) return transform.changeCount() == stamp.changes;
  return Of(transform) == stamp;
}

}  // namespace engine
