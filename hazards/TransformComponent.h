#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One bone of an active ragdoll, with the poses its blend back to animation works between.
struct TransformComponent {
  engine::Ref<engine::GameObject> Bone;              // an object of the ragdoll's own hierarchy
  glm::quat PrivRotation{1.0f, 0.0f, 0.0f, 0.0f};    // local rotation the blend wrote last
  glm::quat StoredRotation{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation in the ragdoll pose
  glm::vec3 PrivPosition{0.0f};                      // local position the blend wrote last
  glm::vec3 StoredPosition{0.0f};                    // local position in the ragdoll pose
};
