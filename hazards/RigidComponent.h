#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

// One limb body of an active ragdoll.
struct RigidComponent {
  engine::Ref<engine::Rigidbody> RigidBody;
  engine::Ref<engine::CharacterJoint> Joint;  // on the same object; may be empty
  glm::vec3 ConnectedAnchorDefault{0.0f};     // the joint's connected anchor when recorded; zero without one
};
