#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in some space (metres). A default box is empty and grows by Encapsulate.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return Bounds{lo, hi}; }

  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
  glm::vec3 extents() const { return size() * 0.5f; }

  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.empty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  bool ContainsXZ(const glm::vec3& p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }
  // The box of this box's eight corners under `m` (a larger box when `m` rotates).
  Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
