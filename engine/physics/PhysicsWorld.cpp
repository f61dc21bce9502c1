#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastCollector.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The nearest registered body on the collider's object or above it.
Rigidbody* FindOwner(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->inSimulation()) return body;
  return nullptr;
}

int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
  return depth;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>()),
      contacts_(std::make_unique<ContactTracker>()),
      delivery_(std::make_unique<ContactDelivery>()) {}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its systems, so normally nothing is left here.
  while (!joints_.empty()) Unregister(*joints_.back());
  while (!colliders_.empty()) Unregister(*colliders_.back());
  while (!bodies_.empty()) Unregister(*bodies_.back());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (!Finite(gravity)) {
    Log::Error("PhysicsWorld: gravity must be finite; it stays as it was.");
    return;
  }
  gravity_ = gravity;
  for (Rigidbody* b : bodies_) {
    b->ApplyGravity();
    b->WakeUp();
  }
}

int PhysicsWorld::LayerNamed(std::string_view name) { return bullet_->layers().Named(name); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  bullet_->layers().SetCollision(a, b, !ignore);
  // Pairs already found were let through under the old table: find them again.
  for (Collider* c : colliders_) c->placementDirty_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return CollisionLayers::Valid(a) && CollisionLayers::Valid(b) && bullet_->layers().Collide(a, b);
}

uint32_t PhysicsWorld::LayerMask(std::string_view name) {
  const int layer = LayerNamed(name);
  return layer < 0 ? 0u : 1u << layer;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
  collider.registered_ = true;
  collider.physics_ = this;
  if (collider.id_ == 0) collider.id_ = nextColliderId_++;
  collider.body_ = nullptr;
  collider.placementDirty_ = true;
  collider.stamp_ = TransformStamp{};
  collider.ownerChain_ = 0;  // never a real chain: the owner is looked for at the next sync
  colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  collider.Unplace(world);
  contacts_->Forget(collider);
  collider.registered_ = false;
  collider.physics_ = nullptr;
  collider.body_ = nullptr;
  collider.placementDirty_ = true;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

void PhysicsWorld::Register(Rigidbody& body) {
  body.registered_ = true;
  body.physics_ = this;
  body.key_ = nextBodyKey_++;
  if (nextBodyKey_ <= 0) nextBodyKey_ = 1;
  body.placed_ = false;
  body.shapeDirty_ = true;
  body.ApplyGravity();
  body.ownerChain_ = 0;
  bodies_.push_back(&body);
  bodiesChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  // Its colliders fall back to static (or to a body above) at the next sync.
  auto parts = body.shape_.solids();
  parts.insert(parts.end(), body.triggers_.begin(), body.triggers_.end());
  for (Collider* c : parts) {
    c->Unplace(world);
    c->body_ = nullptr;
    c->placementDirty_ = true;
  }
  body.RemoveFromWorld();
  body.pendingMove_ = glm::vec3(0.0f);
  body.registered_ = false;
  body.physics_ = nullptr;
  body.key_ = 0;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  written_.clear();
  bodiesChanged_ = true;
}

void PhysicsWorld::Register(CharacterJoint& joint) {
  joint.registered_ = true;
  joint.physics_ = this;
  joint.body_ = joint.gameObject().GetComponent<Rigidbody>();
  joints_.push_back(&joint);
}

void PhysicsWorld::Unregister(CharacterJoint& joint) {
  RemoveJoint(joint);
  joint.registered_ = false;
  joint.physics_ = nullptr;
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  if (!joint.inWorld_) return;
  joint.inWorld_->removeConstraint(joint.constraint_.get());
  joint.inWorld_ = nullptr;
}

void PhysicsWorld::BodyLeaving(const Rigidbody& body) {
  for (CharacterJoint* j : joints_)
    if (j->inWorld_ && (j->madeA_ == &body || j->madeB_ == &body)) RemoveJoint(*j);
}

void PhysicsWorld::AddJoint(CharacterJoint& joint, Rigidbody& a, Rigidbody& b) {
  if (joint.dirty_ || !joint.constraint_ || joint.madeA_ != &a || joint.madeB_ != &b) {
    // The rest pose is the bodies' relative pose now: frame A at the anchor with its x along the
    // twist axis, frame B the same point and directions seen from B.
    const glm::vec3 pa = a.transform().position();
    const glm::quat qa = a.transform().rotation();
    const glm::vec3 pb = b.transform().position();
    const glm::quat qb = b.transform().rotation();
    const glm::vec3 axis = glm::normalize(joint.axis_);
    const glm::quat turn = glm::quat(glm::vec3(1.0f, 0.0f, 0.0f), axis);
    const glm::vec3 worldAnchor = pa + qa * joint.anchor_;
    if (joint.autoConfigure_) joint.connectedAnchor_ = glm::inverse(qb) * (worldAnchor - pb);
    const btTransform frameA = ToBt(joint.anchor_, turn);
    const btTransform frameB = ToBt(joint.connectedAnchor_, glm::inverse(qb) * qa * turn);
    joint.constraint_ = std::make_unique<btConeTwistConstraint>(*a.body_, *b.body_, frameA, frameB);
    const float swing = glm::radians(joint.swingLimit_);
    joint.constraint_->setLimit(swing, swing, glm::radians(joint.twistLimit_));
    joint.madeA_ = &a;
    joint.madeB_ = &b;
    joint.dirty_ = false;
  }
  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  world.addConstraint(joint.constraint_.get(), true);
  joint.inWorld_ = &world;
  a.WakeUp();
  b.WakeUp();
}

void PhysicsWorld::SyncJoints() {
  for (CharacterJoint* j : joints_) {
    Rigidbody* a = j->body_.get();
    Rigidbody* b = j->connectedBody_.get();
    const bool wanted = a && b && a != b && a->inWorld_ && b->inWorld_ && (!a->kinematic_ || !b->kinematic_);
    const bool same = j->madeA_ == a && j->madeB_ == b && !j->dirty_;
    if (j->inWorld_ && (!wanted || !same)) RemoveJoint(*j);
    if (wanted && !j->inWorld_) AddJoint(*j, *a, *b);
  }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::ResolveOwner(Collider& c) {
  c.ownerChain_ = c.seen_.chain;
  Rigidbody* owner = FindOwner(c);
  if (owner == c.body_) return;
  c.Unplace(bullet_->dynamics());
  c.body_ = owner;
  c.placementDirty_ = true;
}

void PhysicsWorld::Prepare() {
  // Bodies write back parents first; a changed chain may change the order.
  bool reorder = bodiesChanged_;
  // Sibling bodies (the parts of one piece) share their parent's walk up the chain.
  const Transform* walked = nullptr;  // the last parent walked up from, and its stamp
  TransformStamp walkedStamp;
  for (Rigidbody* b : bodies_) {
    const Transform& t = b->transform();
    if (const Transform* parent = t.parent()) {
      if (parent != walked) {
        walked = parent;
        walkedStamp = TransformStamp::Of(*parent);
      }
      b->seen_ = TransformStamp::Extend(walkedStamp, t);
    } else {
      b->seen_ = TransformStamp::Of(t);
    }
    if (b->seen_.chain == b->ownerChain_) continue;
    b->ownerChain_ = b->seen_.chain;
    b->depth_ = DepthOf(b->transform());
    reorder = true;
  }
  if (reorder)
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });

  // A collider looks for its body again when bodies came or went or its own parents changed
  // (which a moved body's descendants all see). Most colliders have not changed at all.
  // Colliders of one piece sit side by side under the same parent: its chain is walked once.
  walked = nullptr;
  for (Collider* c : colliders_) {
    if (!bodiesChanged_ && !c->shapeDirty_ && !c->placementDirty_) {
      // TransformStamp::Holds, with the parent's part of the stamp shared.
      const Transform& t = c->transform();
      const Transform* parent = t.parent();
      if (c->stamp_.root || !parent) {
        if (TransformStamp::Holds(t, c->stamp_)) continue;
      } else {
        if (parent != walked) {
          walked = parent;
          walkedStamp = TransformStamp::Of(*parent);
        }
        if (TransformStamp::Extend(walkedStamp, t) == c->stamp_) continue;
      }
    }
    c->seen_ = TransformStamp::Of(c->transform());
    if (bodiesChanged_ || c->seen_.chain != c->ownerChain_) ResolveOwner(*c);
    SyncCollider(*c);
  }
  bodiesChanged_ = false;

  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  for (Rigidbody* b : bodies_) {
    if (b->shapeDirty_) b->RebuildShape(world);
    if (b->seen_ != b->stamp_ || b->teleport_) b->SyncPose(world);  // its own first test, spared the call
  }
  SyncJoints();
  FollowBodies();
}

void PhysicsWorld::SyncCollider(Collider& c) {
  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  const bool moved = c.seen_ != c.stamp_;
  bool rebuild = c.shapeDirty_;
  glm::vec3 scale(0.0f);
  if (rebuild || moved) {
    scale = glm::abs(c.transform().lossyScale());
    rebuild = rebuild || !SamePosition(scale, c.shapeScale_);
  }
  if (rebuild || c.placementDirty_) {
    c.Unplace(world);
    if (rebuild) c.RebuildShape(scale);
    c.Place(world);
  } else if (moved && c.SyncPose(world)) {
    contacts_->WakePartners(c);
  }
}

void PhysicsWorld::FollowBodies() {
  btDiscreteDynamicsWorld& world = bullet_->dynamics();
  for (Rigidbody* b : bodies_)
    for (Collider* t : b->triggers_) t->FollowBody(world);
}

void PhysicsWorld::Simulate(World& /*world*/, float step) {
  Prepare();
  for (Rigidbody* b : bodies_) b->BeginStep(step);
  FollowBodies();  // kinematic move requests carry their riding triggers

  bullet_->dynamics().stepSimulation(step, 0);

  written_.clear();
  for (Rigidbody* b : bodies_)
    if (b->EndStep()) written_.push_back(b);
  // Their colliders moved with them: that is not a code move. Those on the body's own object
  // share its fresh stamp.
  const auto stampAfterStep = [](const Collider& c, const Rigidbody& b) {
    return &c.transform() == &b.transform() ? b.stamp_ : TransformStamp::Of(c.transform());
  };
  for (Rigidbody* b : written_) {
    for (Collider* c : b->shape_.solids()) c->stamp_ = stampAfterStep(*c, *b);
    for (Collider* c : b->triggers_) c->stamp_ = stampAfterStep(*c, *b);
  }
  contacts_->Collect(bullet_->dispatcher());
}

void PhysicsWorld::DeliverContacts(World& /*world*/) { delivery_->Deliver(*contacts_); }

// ---------------------------------------------------------------- queries

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) {
  const float length2 = glm::dot(direction, direction);
  if (!Finite(origin) || !Finite(direction) || !(length2 > 1e-12f)) {
    Log::Error("RaycastAll needs a finite origin and a nonzero finite direction; no hits.");
    return {};
  }
  if (!(maxDistance > 0.0f)) return {};
  Prepare();
  const glm::vec3 dir = direction / std::sqrt(length2);
  float length = maxDistance;
  if (!std::isfinite(length)) {
    // Far enough to leave every collider's bounds behind.
    btVector3 lo, hi;
    bullet_->dynamics().getBroadphase()->getBroadphaseAabb(lo, hi);
    const glm::vec3 far = glm::max(glm::abs(ToGlm(lo) - origin), glm::abs(ToGlm(hi) - origin));
    length = glm::length(far) + 1.0f;
    if (!std::isfinite(length)) return {};
  }
  RaycastCollector collector(origin, dir, length, layerMask, triggers == TriggerQuery::Include);
  bullet_->dynamics().rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
  return collector.TakeSorted();
}

}  // namespace engine
