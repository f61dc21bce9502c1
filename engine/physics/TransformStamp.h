#pragma once

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

// A cheap fingerprint of everything a transform's world pose depends on: the change counts of it
// and its parents, and which parents those are. Equal stamps mean the world pose cannot have
// changed; unequal ones mean it may have (physics then compares the pose itself).
struct TransformStamp {
  uint64_t changes = 0;  // sum of change counts up the chain; each only grows
  uint64_t chain = 0;    // hash of the chain of transforms, to see reparenting
  bool root = false;     // the transform had no parent

  static TransformStamp Of(const Transform& transform);
  // The stamp of a child of the transform `parent` was taken of: Of(child), without walking up
  // the parents again.
  static TransformStamp Extend(const TransformStamp& parent, const Transform& child) {
    return {parent.changes + child.changeCount(), Link(parent.chain, child), false};
  }
  // True when `transform` still has the pose this stamp was taken of. Cheap for a root: any
  // reparenting changes its own count.
  static bool Holds(const Transform& transform, const TransformStamp& stamp);
  friend bool operator==(const TransformStamp&, const TransformStamp&) = default;

 private:
  // A chain's hash from its parents' hash and the transform itself: Σ link · K^depth-from-it, so a
  // child's hash is made from its parent's and a swap of two links shows.
  static uint64_t Link(uint64_t parentChain, const Transform& t) {
    return reinterpret_cast<uintptr_t>(&t) + parentChain * kMix;
  }
  static constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;  // odd (splitmix's constant)
};

}  // namespace engine
