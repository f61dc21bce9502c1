/*
 * Runs a character's limbs either from its animator or from physics, with State deciding which
 * steps act. Start records limb bodies and bones, RagdollIn hands them to physics, and RagdollOut
 * only marks a ragdoll as ready to rise. The next Update then calls GetUp, which stores the fallen
 * pose and restarts the animator, and LateUpdate mixes that pose out until State is IsAnimated
 * again. The blend relies on the animator writing the bones before LateUpdate reads them.
 */
#include "hazards/ActiveRD.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "hazards/HunterAnim.h"

namespace {

constexpr std::string_view kStandingTrigger = hunter_anim::kIsStanding;

// Spherical interpolation of vectors: the direction turns by the fraction of the angle between
// them and the length goes linearly.
glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t) {
  const float la = glm::length(from);
  const float lb = glm::length(to);
  // A vector of almost no length has no direction to turn, so it is mixed linearly instead of
  // being divided by its length.
  if (la < 1e-6f || lb < 1e-6f) return glm::mix(from, to, t);
  const glm::vec3 a = from / la;
  const glm::vec3 b = to / lb;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = la + (lb - la) * t;
  // For nearly parallel vectors the sine below is close to zero and cannot be divided by.
  if (angle < 1e-5f) return glm::mix(a, b, t) * length;
  const float s = std::sin(angle);
  // Halfway from (2, 0, 0) to (0, 4, 0) the direction is turned by 45 degrees and the length is 3,
  // giving about (2.12, 2.12, 0).
  const glm::vec3 dir = (std::sin((1.0f - t) * angle) / s) * a + (std::sin(t * angle) / s) * b;
  return glm::normalize(dir) * length;
}

engine::Collider* ColliderOf(engine::GameObject& object) { return object.GetComponent<engine::Collider>(); }

}  // namespace

void ActiveRD::Start() {
  _rigidbodys.clear();
  _transforms.clear();
  std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
    // A body on the root itself is not a limb and is never switched by ActivateRagdollParts,
    // though the root still gets a bone entry below.
    if (&t != &transform())
      if (auto* body = t.gameObject().GetComponent<engine::Rigidbody>()) {
        RigidComponent record;
        record.RigidBody = body;
        record.Joint = t.gameObject().GetComponent<engine::CharacterJoint>();
        if (record.Joint) record.ConnectedAnchorDefault = record.Joint->connectedAnchor();
        _rigidbodys.push_back(record);
      }
    _transforms.push_back(TransformComponent{t.gameObject()});
    for (engine::Transform* child : t.children()) walk(*child);
  };
  walk(transform());
  ActivateRagdollParts(false);
  State = ActiveState::IsAnimated;
}

void ActiveRD::ActivateRagdollParts(bool Activate) {
  for (const RigidComponent& limb : _rigidbodys) {
    engine::Rigidbody* body = limb.RigidBody.get();
    if (!body) continue;
    if (engine::Collider* collider = ColliderOf(body->gameObject())) collider->SetEnabled(Activate);
    body->SetKinematic(!Activate);
    // An animated limb has nothing to simulate (its collider is off): out of the physics world,
    // so a hunter standing far from its racer costs the step nothing.
    body->SetEnabled(Activate);
  }
}

void ActiveRD::RagdollIn(glm::vec3 Direction, float Force, bool isTurtle) {
  transform().SetParent(nullptr, true);
  ActivateRagdollParts(true);
  // A running animator would keep writing its own pose over the limbs that physics now moves.
  if (m_Animator) m_Animator->SetEnabled(false);
  State = ActiveState::IsActivated;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 right(1.0f, 0.0f, 0.0f);
  for (const RigidComponent& limb : _rigidbodys) {
    engine::Rigidbody* body = limb.RigidBody.get();
    if (!body || !ColliderOf(body->gameObject())) continue;
    // VelocityChange ignores mass, so heavy and light limbs get the same change of speed.
    body->AddForce(Direction * Force, engine::ForceMode::VelocityChange);
    if (!isTurtle) {
      body->AddForce(up * Force, engine::ForceMode::VelocityChange);
      continue;
    }
    // With a Force of 10 a turtle's limb gets 5 upward and 20 to one side, on top of the push
    // along Direction.
    body->AddForce(up * (0.5f * Force), engine::ForceMode::VelocityChange);
    const bool toRight = world().random().Value() < 0.5f;
    body->AddForce((toRight ? right : -right) * (2.0f * Force), engine::ForceMode::VelocityChange);
  }
}

void ActiveRD::RagdollOut() {
  if (State == ActiveState::IsActivated) State = ActiveState::WaitForStablePosition;
}

void ActiveRD::Update() {
  if (State == ActiveState::WaitForStablePosition) GetUp();
}

// The order matters: the hips' world position is saved before the root moves, and the bones' local
// poses after it, since the move changes the hips' local position. Both must be stored before the
// animator is switched on.
void ActiveRD::GetUp() {
  _ragdollingEndTime = static_cast<float>(world().time().time);
  State = ActiveState::BlendToAnimation;
  // Zero stands for "nothing written yet", so the first LateUpdate takes the hips' current
  // position as the animator's.
  _storedHipsPositionPrivAnim = glm::vec3(0.0f);
  _storedHipsPositionPrivBlend = glm::vec3(0.0f);
  engine::Transform* hips = HipsTransfrom ? &HipsTransfrom->transform() : nullptr;
  if (hips) {
    _storedHipsPosition = hips->position();
    glm::vec3 shift = hips->position() - transform().position();
    // With the root at the origin, the hips at (2, 0.3, 5) and the floor at height 0, the shift
    // becomes (2, 0, 5). Without a floor hit the 0.3 stays.
    shift.y = GetDistanceToFloor(shift.y);
    MoveNodeWithoutChildren(shift);
  }
  for (TransformComponent& bone : _transforms) {
    if (!bone.Bone) continue;
    // The last written value starts equal to the stored one, so a bone the animator has not
    // touched counts as unchanged in LateUpdate.
    bone.StoredRotation = bone.PrivRotation = bone.Bone->transform().localRotation();
    bone.StoredPosition = bone.PrivPosition = bone.Bone->transform().localPosition();
  }
  if (m_Animator) {
    m_Animator->SetEnabled(true);
    m_Animator->Rebind();
    m_Animator->SetTrigger(kStandingTrigger);
  }
  ActivateRagdollParts(false);
}

bool ActiveRD::IsOwnPart(const engine::Transform& t) const {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &transform()) return true;
  return false;
}

float ActiveRD::GetDistanceToFloor(float currentY) {
  auto* physics = world().GetSystem<engine::PhysicsWorld>();
  if (!physics || !HipsTransfrom) return currentY;
  bool found = false;
  float highest = 0.0f;
  for (const engine::RaycastHit& hit :
       physics->RaycastAll(HipsTransfrom->transform().position(), {0.0f, -1.0f, 0.0f})) {
    if (!hit.collider || IsOwnPart(hit.collider->transform())) continue;
    // The first hit is taken as it is; comparing it with the initial 0 would lose a floor below
    // world height 0.
    highest = found ? std::max(highest, hit.point.y) : hit.point.y;
    found = true;
  }
  return found ? highest - transform().position().y : currentY;
}

void ActiveRD::MoveNodeWithoutChildren(glm::vec3 shiftPos) {
  if (!HipsTransfrom) return;
  engine::Transform& hips = HipsTransfrom->transform();
  // The hips step back first because moving their ancestor then carries them forward by the same
  // amount.
  hips.SetPosition(hips.position() - shiftPos);
  transform().SetPosition(transform().position() + shiftPos);
}

void ActiveRD::LateUpdate() {
  if (State != ActiveState::BlendToAnimation) return;
  const float t =
      std::clamp((static_cast<float>(world().time().time) - _ragdollingEndTime) / kBlendSeconds, 0.0f, 1.0f);
  // The ragdoll's share: 0.125 s into the 0.5 s blend t is 0.25, so the stored pose still weighs
  // 0.75.
  const float w = 1.0f - t;
  if (HipsTransfrom) {
    engine::Transform& hips = HipsTransfrom->transform();
    // Hips that are not where the last blend left them were moved by the animator, and that is the
    // new target. Otherwise the earlier target stays, so a blended result is never blended again.
    if (!engine::ApproximatelyEqual(hips.position(), _storedHipsPositionPrivBlend))
      _storedHipsPositionPrivAnim = hips.position();
    const glm::vec3 blended = _storedHipsPositionPrivAnim + (_storedHipsPosition - _storedHipsPositionPrivAnim) * w;
    hips.SetPosition(blended);
    _storedHipsPositionPrivBlend = blended;
  }
  for (TransformComponent& bone : _transforms) {
    if (!bone.Bone) continue;
    engine::Transform& b = bone.Bone->transform();
    // Same test per bone: a rotation still equal to the last one written is left alone, as mixing
    // it again would pull it back towards the stored pose.
    if (!engine::ApproximatelyEqual(b.localRotation(), bone.PrivRotation)) {
      const glm::quat q = glm::slerp(b.localRotation(), bone.StoredRotation, w);
      b.SetLocalRotation(q);
      bone.PrivRotation = q;
    }
    if (!engine::ApproximatelyEqual(b.localPosition(), bone.PrivPosition)) {
      const glm::vec3 p = SlerpVector(b.localPosition(), bone.StoredPosition, w);
      b.SetLocalPosition(p);
      bone.PrivPosition = p;
    }
  }
  // The clamp makes t exactly 1 at the end, so this comparison is reliable, and the final pass
  // above has already applied the animator's pure pose.
  if (w == 0.0f) State = ActiveState::IsAnimated;
}
