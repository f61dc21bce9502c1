#include "engine/physics/TransformStamp.h"

namespace engine {

TransformStamp TransformStamp::Of(const Transform& transform) {
  TransformStamp s;
  uint64_t weight = 1;  // kMix to the power of the link's distance from `transform`
  for (const Transform* t = &transform; t; t = t->parent()) {
    s.changes += t->changeCount();
    s.chain += reinterpret_cast<uintptr_t>(t) * weight;
    weight *= kMix;
  }
  s.root = transform.parent() == nullptr;
  return s;
}

bool TransformStamp::Holds(const Transform& transform, const TransformStamp& stamp) {
  if (stamp.root) return transform.changeCount() == stamp.changes;
  return Of(transform) == stamp;
}

}  // namespace engine
