/*
 * Keeps a btRigidBody in step with its object's transform and settings. Property setters change
 * the Bullet body at once, while pose setters write the transform and raise teleport_, and
 * MovePosition just sums up a request. The physics world then drives each step in order:
 * RebuildShape if shapeDirty_ is set, SyncPose from transform to Bullet, BeginStep, the
 * simulation, and EndStep from Bullet back to the transform. lastPosition_, lastRotation_ and
 * stamp_ record the pose last exchanged, which tells a move made by code from one made by the
 * simulation.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() {
  // No motion state is given: SyncPose and EndStep copy the pose between Bullet and the transform.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.shape(), shape_.Inertia(mass_));
  info.m_friction = kDefaultFriction;
  info.m_restitution = 0.0f;
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.05f;
  body_ = std::make_unique<btRigidBody>(info);
  // Gravity is this body's own setting, never the world's default.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyGravity();
}

Rigidbody::~Rigidbody() {
  if (registered_ && physics_) physics_->Unregister(*this);
}

// ---------------------------------------------------------------- properties

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("Rigidbody on '" + name() + "': mass " + std::to_string(mass) + " is not a positive number; it keeps " +
               std::to_string(mass_) + ".");
    return;
  }
  mass_ = mass;
  ApplyMassAndFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Kept in a local because RemoveFromWorld clears inWorld_.
  btDiscreteDynamicsWorld* world = inWorld_;
  // Bullet keeps a body's kind from when it was added: take it out and put it back.
  if (world) RemoveFromWorld();
  ApplyMassAndFlags();
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; closing
  // it keeps the switch itself from producing one.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  pendingMove_ = glm::vec3(0.0f);
  // Must come before AddToWorld: the broadphase filter reads these flags when it pairs the body.
  UpdateProxyInfo();
  if (world) AddToWorld(*world);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  ApplyGravity();
  WakeUp();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyConstraints();
  WakeUp();
}

glm::vec3 Rigidbody::LinearFactor() const {
  using C = RigidbodyConstraints;
  return glm::vec3(HasConstraint(constraints_, C::FreezePositionX) ? 0.0f : 1.0f,
                   HasConstraint(constraints_, C::FreezePositionY) ? 0.0f : 1.0f,
                   HasConstraint(constraints_, C::FreezePositionZ) ? 0.0f : 1.0f);
}

glm::vec3 Rigidbody::AngularFactor() const {
  using C = RigidbodyConstraints;
  return glm::vec3(HasConstraint(constraints_, C::FreezeRotationX) ? 0.0f : 1.0f,
                   HasConstraint(constraints_, C::FreezeRotationY) ? 0.0f : 1.0f,
                   HasConstraint(constraints_, C::FreezeRotationZ) ? 0.0f : 1.0f);
}

void Rigidbody::ApplyMassAndFlags() {
  // Both kind bits are cleared first, so a switch in either direction starts from neither.
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(flags);
    body_->setMassProps(mass_, shape_.Inertia(mass_));
    // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, the state a
    // kinematic body was in.
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  body_->updateInertiaTensor();
  ApplyGravity();  // Bullet stores gravity as a force: it follows the mass
  ApplyConstraints();
}

void Rigidbody::ApplyGravity() {
  // Until the body is registered there is no world to ask, so the default stands in; Register
  // calls this again once physics_ is set.
  const glm::vec3 g = physics_ ? physics_->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
  body_->setGravity(useGravity_ && !kinematic_ ? ToBt(g) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyConstraints() {
  const glm::vec3 lin = LinearFactor();
  const glm::vec3 ang = AngularFactor();
  body_->setLinearFactor(ToBt(lin));
  body_->setAngularFactor(ToBt(ang));
  // The factors scale forces and impulses, not velocity already there, so that is masked by hand:
  // (3, 2, 0) with Y frozen becomes (3, 0, 0).
  body_->setLinearVelocity(body_->getLinearVelocity() * ToBt(lin));
  body_->setAngularVelocity(body_->getAngularVelocity() * ToBt(ang));
  // A body that cannot turn has no spin for gyroscopic forces to act on: skip computing them.
  int flags = body_->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (ang == glm::vec3(0.0f)) flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  body_->setFlags(flags);
}

void Rigidbody::UpdateProxyInfo() {
  int flags = ProxyInfo::kBody | (kinematic_ ? ProxyInfo::kKinematic : ProxyInfo::kDynamic);
  if (shape_.empty()) flags |= ProxyInfo::kShapeless;
  if (shape_.compound()) flags |= ProxyInfo::kCompound;
  const auto& solids = shape_.solids();
  // In the broadphase the whole body goes by the layer of its first solid. Without solids the 0 is
  // a filler, since kShapeless already rules out every pair.
  ProxyInfo::Set(*body_, flags, solids.empty() ? 0 : solids.front()->layer(), key_, this);
}

// ---------------------------------------------------------------- velocity and pose

glm::vec3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (!Finite(velocity)) return;
  // Bullet does not apply the factors to a velocity set directly, so frozen axes are masked here.
  body_->setLinearVelocity(ToBt(velocity * LinearFactor()));
  WakeUp();
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (!Finite(velocity)) return;
  body_->setAngularVelocity(ToBt(velocity * AngularFactor()));
  WakeUp();
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const glm::vec3& position) {
  transform().SetPosition(position);
  // Makes SyncPose treat the change as a jump, even for a kinematic body, which would otherwise
  // gain a velocity from it.
  teleport_ = true;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  transform().SetRotation(rotation);
  teleport_ = true;
}

void Rigidbody::MovePosition(const glm::vec3& target) {
  // Measured from the transform, which a request does not change, so calls before the same step
  // add up: from x = 1, targets 2 and 4 ask for 1 + 3 = 4 in all.
  const glm::vec3 delta = target - position();
  if (!Finite(delta)) {
    Log::Error("Rigidbody on '" + name() + "': a move request to a point that is not finite is ignored.");
    return;
  }
  pendingMove_ += delta;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_ || !registered_ || !Finite(force)) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division by it, so the mass does not affect the
    // result.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // This sets the velocity directly, so the linear factor has to be applied here.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const glm::vec3 at = position();
  const float distance = glm::length(at - center);
  if (radius > 0.0f && distance > radius) return;
  // Falls off linearly: at distance 4 of radius 10 the factor is 0.6, so a force of 500 becomes
  // 300. A radius of 0 or less means no limit and no falloff.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the centre lowered by upwardsModifier; the falloff uses the real one.
  // A body 1 to the side with a modifier of 1 is pushed along (1, 1, 0), 45 degrees up.
  glm::vec3 away = at - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  // A body right at the lowered centre has no direction of its own and is pushed straight up.
  away = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(away * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (!kinematic_) body_->activate(true);
}

// ---------------------------------------------------------------- registration

void Rigidbody::OnEnable() {
  if (registered_) return;
  if (auto* physics = world().GetSystem<PhysicsWorld>()) {
    physics->Register(*this);
  } else if (!missingWorldLogged_) {
    missingWorldLogged_ = true;
    Log::Error("Rigidbody on '" + name() + "' has no PhysicsWorld to join; add one with AddSystem<PhysicsWorld>().");
  }
}

void Rigidbody::OnDisable() {
  if (registered_) physics_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  // Unregister clears registered_, so whichever of OnDisable, OnDestroy and the destructor comes
  // first does the work and the others skip it.
  if (registered_) physics_->Unregister(*this);
}

// ---------------------------------------------------------------- driven by the physics world

void Rigidbody::AttachSolid(Collider& collider) {
  // The body leaves Bullet's world before its set of solids changes; RebuildShape brings it back
  // at the next Prepare.
  Invalidate();
  shape_.Add(collider);
}

void Rigidbody::DetachSolid(Collider& collider) {
  Invalidate();
  shape_.Remove(collider);
}

void Rigidbody::AttachTrigger(Collider& collider) {
  // Adding the same trigger twice has no effect. Triggers are not part of the body's shape, so
  // nothing is invalidated.
  if (std::find(triggers_.begin(), triggers_.end(), &collider) == triggers_.end()) triggers_.push_back(&collider);
}

void Rigidbody::DetachTrigger(Collider& collider) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &collider), triggers_.end());
}

void Rigidbody::Invalidate() {
  RemoveFromWorld();
  shapeDirty_ = true;
}

void Rigidbody::RebuildShape(btDiscreteDynamicsWorld& world) {
  RemoveFromWorld();
  // The order matters: mass and inertia come from the newly built shape, the proxy flags from its
  // solids, and both must be set before AddToWorld lets the broadphase pair the body.
  shape_.Build();
  body_->setCollisionShape(shape_.shape());
  ApplyMassAndFlags();
  UpdateProxyInfo();
  // Fast, small bodies sweep their motion so thin solids still stop them.
  const float half = shape_.SmallestHalfExtent();
  // With a half extent of 0.1, a step that moves the body more than 0.1 is swept with a sphere of
  // radius 0.08. A threshold of 0 turns the sweep off.
  body_->setCcdMotionThreshold(shape_.empty() ? 0.0f : half);
  body_->setCcdSweptSphereRadius(half * 0.8f);
  shapeDirty_ = false;
  AddToWorld(world);
}

void Rigidbody::AddToWorld(btDiscreteDynamicsWorld& world) {
  if (inWorld_) return;
  if (!placed_) {
    // First time in since registering: start where the transform is.
    placed_ = true;
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
    const btTransform t = ToBt(lastPosition_, lastRotation_);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    // The transform's pose counts as taken over, so SyncPose has nothing left to do for it in the
    // same Prepare.
    stamp_ = TransformStamp::Of(transform());
    teleport_ = false;
  }
  // Bullet's own groups let everything through, kinematic bodies included; the pairing rules are
  // in OverlapFilter.
  world.addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  inWorld_ = &world;
  WakeUp();
}

void Rigidbody::RemoveFromWorld() {
  if (!inWorld_) return;
  // Unregister calls RemoveFromWorld before it clears physics_, so the joints are still reached.
  // SyncJoints adds them again once the body is back.
  if (physics_) physics_->BodyLeaving(*this);
  inWorld_->removeRigidBody(body_.get());
  inWorld_ = nullptr;
}

void Rigidbody::SyncPose(btDiscreteDynamicsWorld& world) {
  if (seen_ == stamp_ && !teleport_) return;
  // Taken over even if the pose proves unchanged, so the same stamp is not examined again at the
  // next sync.
  stamp_ = seen_;
  const glm::vec3 p = transform().position();
  const glm::quat q = transform().rotation();
  const bool moved = !SamePosition(p, lastPosition_) || !SameRotation(q, lastRotation_);
  if (!moved && !teleport_) return;
  lastPosition_ = p;
  lastRotation_ = q;
  const btTransform t = ToBt(p, q);
  body_->setWorldTransform(t);
  // A kinematic body moved by code pushes on its way (Bullet takes its velocity from the move);
  // anything else, and a teleport, just appears there.
  if (!kinematic_ || teleport_) {
    body_->setInterpolationWorldTransform(t);
    WakeUp();
  }
  teleport_ = false;
  // Refreshes the broadphase bounds now, because RaycastAll may query them before another step
  // runs.
  if (inWorld_) world.updateSingleAabb(body_.get());
}

void Rigidbody::BeginStep(float step) {
  requestActive_ = false;
  kinematicMoved_ = false;
  const glm::vec3 move = pendingMove_;
  // Cleared before the inWorld_ test, so a request made while the body is out of the world is
  // dropped, not saved up.
  pendingMove_ = glm::vec3(0.0f);
  if (!inWorld_) return;
  if (kinematic_) {
    if (move != glm::vec3(0.0f)) {
      // Only the world transform moves; the interpolation transform stays behind, and from that
      // gap Bullet computes the velocity with which the body pushes others.
      btTransform t = body_->getWorldTransform();
      t.setOrigin(t.getOrigin() + ToBt(move));
      body_->setWorldTransform(t);
      kinematicMoved_ = true;
    }
    return;
  }
  // Lets EndStep skip a body that slept through the whole step.
  awakeAtStart_ = body_->isActive();
  velocityBeforeRequest_ = ToGlm(body_->getLinearVelocity());
  stepVelocity_ = velocityBeforeRequest_;
  if (move == glm::vec3(0.0f)) return;  // no request: its velocity would be zero
  // A move of 0.1 in a step of 0.02 s becomes a velocity of 5; frozen axes drop out.
  requestVelocity_ = move / step * LinearFactor();
  if (requestVelocity_ == glm::vec3(0.0f)) return;
  // The move rides on the velocity for this step, so contacts can stop it; friction would only
  // shorten a move that is meant to be exact, so it is off for the step.
  requestActive_ = true;
  stepVelocity_ = velocityBeforeRequest_ + requestVelocity_;
  body_->setLinearVelocity(ToBt(stepVelocity_));
  savedFriction_ = body_->getFriction();
  body_->setFriction(0.0f);
  body_->activate(true);
  awakeAtStart_ = true;
}

// Returns true only if the transform was written, which tells Simulate to refresh the stamps of
// this body's colliders.
bool Rigidbody::EndStep() {
  if (!inWorld_) return false;
  if (kinematic_) {
    stepVelocity_ = ToGlm(body_->getLinearVelocity());
    if (!kinematicMoved_) return false;
  } else if (requestActive_) {
    // Take the request back out of the velocity, axis by axis: along a requested axis the body
    // keeps its own motion (what is left without the request), held between 0 and what it had
    // before the step, so neither a wall that stopped the request nor its push-back leaves a
    // drift. Per axis, so a wall that stops one part of a combined request (forward while
    // climbing) leaves the other parts as they were.
    requestActive_ = false;
    body_->setFriction(savedFriction_);
    const glm::vec3 after = ToGlm(body_->getLinearVelocity());
    glm::vec3 kept = after;
    for (int i = 0; i < 3; ++i) {
      if (requestVelocity_[i] == 0.0f) continue;
      const float before = velocityBeforeRequest_[i];
      // With an own velocity of 1 and a request of 5 the step starts at 6. Unhindered, 6 - 5 gives
      // back 1; stopped by a wall, 0 - 5 = -5 is clamped to 0.
      kept[i] = std::clamp(after[i] - requestVelocity_[i], std::min(before, 0.0f), std::max(before, 0.0f));
    }
    body_->setLinearVelocity(ToBt(kept));
  } else if (!awakeAtStart_ && !body_->isActive()) {
    return false;
  }
  const btTransform& t = body_->getWorldTransform();
  const glm::vec3 p = ToGlm(t.getOrigin());
  const glm::quat q = ToGlm(t.getRotation());
  if (p == lastPosition_ && q == lastRotation_) return false;
  lastPosition_ = p;
  lastRotation_ = q;
  // Simulate goes through the bodies parents first, so a child body's world pose is set after its
  // parent has moved.
  transform().SetPosition(p);
  transform().SetRotation(q);
  // Stamped after the write, so the next Prepare does not mistake the simulated motion for a move
  // by code.
  stamp_ = TransformStamp::Of(transform());
  return true;
}

}  // namespace engine
