/*
 * Stores the settings of a ragdoll joint and signs it in and out of the physics system; no
 * constraint is built here. An accepted setting marks the joint dirty, and enabling registers it
 * if its world has a PhysicsWorld. Disabling, destroying and the destructor each unregister it
 * only while it is registered.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because the unique_ptr member needs the complete constraint type.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  if (registered_) physics_->Unregister(*this);
}

void CharacterJoint::Changed() { dirty_ = true; }

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}

void CharacterJoint::SetAnchor(const glm::vec3& anchor) {
  anchor_ = anchor;
  Changed();
}

void CharacterJoint::SetConnectedAnchor(const glm::vec3& anchor) {
  connectedAnchor_ = anchor;
  Changed();
}

void CharacterJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigure_ = automatic;
  Changed();
}

void CharacterJoint::SetAxis(const glm::vec3& axis) {
  // Tests the squared length, so the axis must be longer than 1e-6; the negated form also rejects
  // NaN.
  if (!(glm::dot(axis, axis) > 1e-12f)) {
    Log::Warning("CharacterJoint on '" + name() + "': a zero axis is ignored.");
    return;
  }
  axis_ = axis;
  Changed();
}

void CharacterJoint::SetSwingLimit(float degrees) {
  swingLimit_ = std::clamp(degrees, 0.0f, 180.0f);
  Changed();
}

void CharacterJoint::SetTwistLimit(float degrees) {
  twistLimit_ = std::clamp(degrees, 0.0f, 180.0f);
  Changed();
}

void CharacterJoint::OnEnable() {
  if (registered_) return;
  if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Register(*this);
}

void CharacterJoint::OnDisable() {
  if (registered_) physics_->Unregister(*this);
}

void CharacterJoint::OnDestroy() {
  if (registered_) physics_->Unregister(*this);
}

}  // namespace engine
