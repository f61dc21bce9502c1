#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// Where blob shadows and decals land: a ray straight down against the world boxes of the
// renderers that receive them. Boxes, not triangles: ground pieces are boxes, and a soft disc
// needs no more.
class GroundProbe {
 public:
  struct Blob {
    glm::vec3 center;  // on the ground, metres
    float radius;
    float opacity;  // 0..1, fades as the caster rises
  };

  // The top of the highest box whose x/z span holds `from` and whose top is not above
  // `from.y`; nullopt when nothing lies below (over a gap).
  static std::optional<float> GroundBelow(const glm::vec3& from, const std::vector<Bounds>& receivers);

  // The shadow of a caster's world box: under its centre, sized by its footprint; nullopt when
  // no receiver lies below. A caster resting on a box (within 5 cm) finds that box.
  static std::optional<Blob> PlaceBlob(const Bounds& caster, const std::vector<Bounds>& receivers);
};

}  // namespace engine
