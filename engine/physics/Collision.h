#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A solid contact as one side sees it: what it touches and how. Passed to the collision hooks;
// a copy is safe to keep (it owns its points).
struct Collision {
  Ref<Collider> collider;              // the other collider
  Ref<Rigidbody> rigidbody;            // the other collider's body; empty for a static collider
  std::vector<ContactPoint> contacts;  // empty in the leave hook
  glm::vec3 relativeVelocity{0.0f};    // this body's velocity minus the other's, as they met this step
  glm::vec3 impulse{0.0f};             // N·s the solver applied to this side in the step; zero when leaving

  // The other collider's object; the collider must still exist.
  GameObject& gameObject() const;
  Transform& transform() const;
};

}  // namespace engine
