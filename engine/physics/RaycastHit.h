#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray cast.
struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's body; empty for a static collider
  glm::vec3 point{0.0f};     // world
  glm::vec3 normal{0.0f};    // unit, the surface's outward normal at the point
  float distance = 0.0f;     // metres from the ray's origin

  Transform& transform() const;
};

}  // namespace engine
