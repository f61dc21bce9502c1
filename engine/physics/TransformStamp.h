#pragma once

#include <cstdint>

namespace engine {

class Transform;

// A cheap fingerprint of everything a transform's world pose depends on: the change counts of it
// and its parents, and which parents those are. Equal stamps mean the world pose cannot have
// changed; unequal ones mean it may have (physics then compares the pose itself).
struct TransformStamp {
  uint64_t changes = 0;  // sum of change counts up the chain; each only grows
  uint64_t chain = 0;    // hash of the chain of transforms, to see reparenting
  bool root = false;     // the transform had no parent

  static TransformStamp Of(const Transform& transform);
  // True when `transform` still has the pose this stamp was taken of. Cheap for a root: any
  // reparenting changes its own count.
  static bool Holds(const Transform& transform, const TransformStamp& stamp);
  friend bool operator==(const TransformStamp&, const TransformStamp&) = default;
};

}  // namespace engine
