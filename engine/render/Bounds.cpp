/*
 * Refits an axis-aligned box around another box's transformed corners.
 */
#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  // Without this, the 1e30 corners of a default box would make a huge non-empty one.
  if (empty()) return out;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
  return out;
}

}  // namespace engine
