#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "hazards/ActiveState.h"
#include "hazards/RigidComponent.h"
#include "hazards/TransformComponent.h"

namespace engine {
class Animator;
}

// Turns an animated character into a ragdoll thrown by an impulse, and can bring it back: the
// root is moved under the fallen body and every bone blends from the ragdoll pose into the
// running animation over kBlendSeconds. Sits on the character's root; each limb below it has a
// Rigidbody (kinematic while animated, its collider off) joined by CharacterJoints.
class ActiveRD : public engine::Component {
 public:
  static constexpr float kBlendSeconds = 0.5f;

  ActiveState State = ActiveState::IsAnimated;
  engine::Ref<engine::Animator> m_Animator;
  float _ragdollingEndTime = 0.0f;  // game time (scaled seconds) when getting up started
  std::vector<RigidComponent> _rigidbodys;
  std::vector<TransformComponent> _transforms;  // every transform of the hierarchy, root first
  engine::Ref<engine::GameObject> HipsTransfrom;
  glm::vec3 _storedHipsPosition{0.0f};
  glm::vec3 _storedHipsPositionPrivAnim{0.0f};
  glm::vec3 _storedHipsPositionPrivBlend{0.0f};

  // Collects the limb bodies (every body below the root, in hierarchy order) and the bones, and
  // starts animated.
  void Start() override;
  // While told to get up: GetUp.
  void Update() override;
  // The blend back to animation, after the animators have posed the bones.
  void LateUpdate() override;

  // Becomes a ragdoll (from any state): detached from its parent, the animator off, and each limb
  // with a collider given Direction × Force and an upward push; with isTurtle a smaller upward
  // push and, drawn per limb, a sideways one of twice the force to the right or the left.
  void RagdollIn(glm::vec3 Direction, float Force, bool isTurtle);
  // Asks a ragdoll to get up; nothing happens in any other state.
  void RagdollOut();
  // Starts the blend: stores the ragdoll pose, puts the root under the hips on the floor and
  // hands the bones back to the animator ("IsStanding").
  void GetUp();
  // The floor's height under the hips relative to the root: the highest hit straight down that
  // is not part of this character; `currentY` when nothing is hit.
  float GetDistanceToFloor(float currentY);
  // Moves the root by `shiftPos` (world) while the hips stay where they are.
  void MoveNodeWithoutChildren(glm::vec3 shiftPos);
  // Limb bodies simulated with their colliders on, or kinematic with them off (and the bodies
  // themselves disabled, out of the simulation, until they are needed).
  void ActivateRagdollParts(bool Activate);

 private:
  bool IsOwnPart(const engine::Transform& t) const;
};
