/*
 * Keeps layer names and 32-bit pair masks in two arrays indexed by layer, handing out indices in
 * order of first use.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/core/Log.h"

namespace engine {

CollisionLayers::CollisionLayers() {
  masks_.fill(0xFFFFFFFFu);
  names_[0] = "Default";
}

int CollisionLayers::Named(std::string_view name) {
  int free = -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
    if (free < 0 && names_[i].empty()) free = i;
  }
  if (name.empty() || free < 0) {
    Log::Error("Collision layer '" + std::string(name) +
               "' can't be defined: " + (name.empty() ? "the name is empty." : "all 32 layers are in use."));
    return -1;
  }
  // The lowest free slot is taken and none is ever released, so an index stays tied to its name.
  names_[free] = std::string(name);
  return free;
}

const std::string& CollisionLayers::NameOf(int layer) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return Valid(layer) ? names_[layer] : kNone;
}

void CollisionLayers::SetCollision(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("Collision layers " + std::to_string(a) + " and " + std::to_string(b) +
               " are not both in 0..31; the layer table is unchanged.");
    return;
  }
  // Both masks change together to keep Collide symmetric: layers 2 and 5 use bit 5 of masks_[2]
  // and bit 2 of masks_[5].
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

}  // namespace engine
