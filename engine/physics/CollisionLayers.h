#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Up to 32 named collision layers and which pairs of them meet. Layer 0 is "Default"; every pair
// meets until told otherwise.
class CollisionLayers {
 public:
  static constexpr int kCount = 32;

  CollisionLayers();

  // The index of a layer name, defining it on first use; -1 (logged) when all 32 are taken.
  int Named(std::string_view name);
  // The name of a layer, empty when undefined or out of range.
  const std::string& NameOf(int layer) const;

  // Out-of-range layers are logged and change nothing.
  void SetCollision(int a, int b, bool collide);
  bool Collide(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }
  uint32_t MaskOf(int layer) const { return masks_[layer & 31]; }

  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> masks_;  // bit b of masks_[a]: layers a and b meet
};

}  // namespace engine
