/*
 * Gives a collider its place in the Bullet world and keeps that place in step with its transform.
 * A solid with a body becomes part of the body's shape; a trigger, or a solid without a body, gets
 * a collision object of its own. Setters only set flags or reset the stamp, and the work happens
 * later through RebuildShape, Place, SyncPose and Unplace. A shape must exist before Place can do
 * anything, and Unplace has to run while the body it was attached to is still there.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // The world's teardown unregisters first; this only guards a collider destroyed some other way.
  if (registered_ && physics_) physics_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  StructureChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (center == center_) return;
  center_ = center;
  // The pose of the shape changes, not the shape: a resync of the pose is enough.
  stamp_ = TransformStamp{};
}

void Collider::SetLayer(int layer) {
  if (!CollisionLayers::Valid(layer)) {
    Log::Error("Collider '" + name() + "': layer " + std::to_string(layer) + " is not in 0..31; it keeps layer " +
               std::to_string(layer_) + ".");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  StructureChanged();
}

void Collider::ShapeChanged() { shapeDirty_ = true; }

void Collider::StructureChanged() { placementDirty_ = true; }

void Collider::OnEnable() {
  if (registered_) return;
  if (auto* physics = world().GetSystem<PhysicsWorld>()) {
    physics->Register(*this);
  } else if (!missingWorldLogged_) {
    missingWorldLogged_ = true;
    Log::Error("Collider on '" + name() + "' has no PhysicsWorld to join; add one with AddSystem<PhysicsWorld>().");
  }
}

void Collider::OnDisable() {
  if (registered_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (registered_) physics_->Unregister(*this);
}

// ---------------------------------------------------------------- placement

void Collider::RebuildShape(const glm::vec3& scale) {
  // This frees the old shape, to which object_ holds a plain pointer, so unplace the collider
  // before the rebuild and place it again after.
  shape_ = MakeShape(scale);
  shapeScale_ = scale;
  shapeDirty_ = false;
}

void Collider::WorldShapePose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  rotation = t.rotation();
  position = center_ == glm::vec3(0.0f) ? t.position() : t.TransformPoint(center_);
}

// Needs a body. With the body at (2, 0, 0) turned 90 degrees about y, a shape at (2, 0, -1) gets
// the local position (1, 0, 0). The body's scale plays no part.
void Collider::BodyShapePose(glm::vec3& position, glm::quat& rotation) const {
  glm::vec3 p;
  glm::quat q;
  WorldShapePose(p, q);
  const Transform& bt = body_->transform();
  const glm::quat inv = glm::inverse(bt.rotation());
  position = inv * (p - bt.position());
  rotation = glm::normalize(inv * q);
}

void Collider::Place(btDiscreteDynamicsWorld& world) {
  placementDirty_ = false;
  stamp_ = seen_;
  if (!shape_) return;
  // The last pose is relative to the body if there is one, otherwise in world space; SyncPose and
  // FollowBody rely on the same choice.
  if (body_) {
    BodyShapePose(lastPosition_, lastRotation_);
  } else {
    WorldShapePose(lastPosition_, lastRotation_);
  }
  if (body_ && !isTrigger_) {
    body_->AttachSolid(*this);
    placement_ = Placement::InBody;
    return;
  }
  // The object is kept across placements, so its flags and state are all set again. The activation
  // state is forced because Bullet's plain setter does not leave DISABLE_DEACTIVATION.
  if (!object_) object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *object_;
  o.setCollisionShape(shape_.get());
  int flags = isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  o.setFriction(Rigidbody::kDefaultFriction);
  o.setRestitution(0.0f);
  int proxy = (isTrigger_ ? ProxyInfo::kTrigger : 0);
  if (body_) {
    proxy |= body_->isKinematic() ? ProxyInfo::kKinematic : ProxyInfo::kDynamic;
    // Moved by the engine every step, so it must stay awake for its bounds to follow.
    o.forceActivationState(DISABLE_DEACTIVATION);
    body_->AttachTrigger(*this);
  } else {
    proxy |= ProxyInfo::kStatic;
    // A static solid never needs waking; a static trigger stays awake to see sleeping bodies.
    o.forceActivationState(isTrigger_ ? ACTIVE_TAG : ISLAND_SLEEPING);
    o.setWorldTransform(ToBt(lastPosition_, lastRotation_));
  }
  ProxyInfo::Set(o, proxy, layer_, body_ ? body_->key_ : 0, this);
  // Must be set before FollowBody, which returns at once for any other placement. The object has
  // no broadphase handle yet, so that call only sets its transform, from which adding it to the
  // world then computes the bounds.
  placement_ = Placement::Own;
  if (body_) FollowBody(world);
  world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void Collider::Unplace(btDiscreteDynamicsWorld& world) {
  if (placement_ == Placement::Own) {
    world.removeCollisionObject(object_.get());
    if (body_) body_->DetachTrigger(*this);
  } else if (placement_ == Placement::InBody) {
    body_->DetachSolid(*this);
  }
  // Makes a second call harmless, as neither branch above matches None.
  placement_ = Placement::None;
}

// Returns true only when a collider without a body has moved in the world; changes within a body
// return false.
bool Collider::SyncPose(btDiscreteDynamicsWorld& world) {
  if (placement_ == Placement::None) return false;
  glm::vec3 p;
  glm::quat q;
  if (body_) {
    BodyShapePose(p, q);
  } else {
    WorldShapePose(p, q);
  }
  stamp_ = seen_;
  // The stored pose is left alone here, so small moves add up instead of getting lost: after steps
  // of 4e-6 m, the third is 1.2e-5 m away and passes the 1e-5 m tolerance.
  if (SamePosition(p, lastPosition_) && SameRotation(q, lastRotation_)) return false;
  lastPosition_ = p;
  lastRotation_ = q;
  if (placement_ == Placement::InBody) {
    // Moved within its body: the body's shape is rebuilt with the new child pose.
    body_->Invalidate();
    return false;
  }
  if (body_) {
    FollowBody(world);
    return false;
  }
  object_->setWorldTransform(ToBt(p, q));
  // The world's per-step bounds pass skips static objects like this one, so the bounds have to be
  // refreshed here.
  world.updateSingleAabb(object_.get());
  return true;
}

void Collider::FollowBody(btDiscreteDynamicsWorld& world) {
  if (placement_ != Placement::Own || !body_) return;
  // Starts from the pose Bullet holds for the body, not from its Transform, and applies the stored
  // local pose on top.
  const btTransform pose = body_->body_->getWorldTransform() * ToBt(lastPosition_, lastRotation_);
  object_->setWorldTransform(pose);
  if (object_->getBroadphaseHandle()) world.updateSingleAabb(object_.get());
}

}  // namespace engine
