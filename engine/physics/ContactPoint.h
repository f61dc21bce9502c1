#pragma once

#include <glm/glm.hpp>

namespace engine {

// One point of a solid contact, seen from the object that receives the hook.
struct ContactPoint {
  glm::vec3 point{0.0f};    // world, midway between the two surfaces
  glm::vec3 normal{0.0f};   // unit, from the other collider towards this one
  float separation = 0.0f;  // metres; negative while the two overlap
};

}  // namespace engine
