#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/TransformStamp.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes. A collider is solid or a trigger (overlaps only, no push). It
// belongs to the nearest enabled Rigidbody on its object or above it and moves with that body;
// without one it is static and follows its transform (moved by code) before each step. Shapes
// scale with the object's lossy scale (absolute values). It takes part in the simulation while
// enabled on an object active in hierarchy; disabling or destroying it ends its contacts without
// a leave hook. The object's tag is what game code reads to tell colliders apart.
class Collider : public Component {
 public:
  // No contact hooks: contact delivery passes over it, and `final` keeps that true.
  void OnTriggerEnter(Collider& /*other*/) final {}
  void OnTriggerStay(Collider& /*other*/) final {}
  void OnTriggerExit(Collider& /*other*/) final {}
  void OnCollisionEnter(const Collision& /*collision*/) final {}
  void OnCollisionStay(const Collision& /*collision*/) final {}
  void OnCollisionExit(const Collision& /*collision*/) final {}

  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's local frame (scaled with the object).
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // Collision layer 0..31 (see PhysicsWorld::LayerNamed). A body's solid colliders share the
  // layer of the first of them.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The body this collider moves with; nullptr while static or out of the simulation.
  Rigidbody* attachedRigidbody() const { return body_; }
  // Registered with the physics world (enabled, active, a world exists).
  bool inSimulation() const { return registered_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the collider's own frame (center not applied), with `scale` (≥ 0 per axis)
  // baked in; nullptr when none can be made, after logging why.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
  // Derived classes call this when a shape parameter changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class BodyShape;
  friend class ContactTracker;
  friend class RaycastCollector;

  enum class Placement { None, Own, InBody };

  // --- Driven by PhysicsWorld while registered. ---
  void RebuildShape(const glm::vec3& scale);
  // Into the world: its own object (static, or a trigger riding its body) or its body's shape.
  void Place(btDiscreteDynamicsWorld& world);
  void Unplace(btDiscreteDynamicsWorld& world);
  // Takes a code move of the transform into the simulation; true when a static one moved.
  bool SyncPose(btDiscreteDynamicsWorld& world);
  // A trigger riding a body: to the body's pose in the simulation.
  void FollowBody(btDiscreteDynamicsWorld& world);
  // The shape's pose in the world: the object's pose with the center applied.
  void WorldShapePose(glm::vec3& position, glm::quat& rotation) const;
  // The shape's pose in the owning body's frame (body_ set).
  void BodyShapePose(glm::vec3& position, glm::quat& rotation) const;
  void StructureChanged();

  // Read by every sync, kept together.
  TransformStamp stamp_;     // of the pose last taken into the simulation
  uint64_t ownerChain_ = 0;  // parent chain when the owner was last resolved
  bool shapeDirty_ = true;
  bool placementDirty_ = true;  // trigger flag, layer, owner or shape changed

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  int layer_ = 0;

  PhysicsWorld* physics_ = nullptr;  // set exactly while registered
  bool registered_ = false;
  bool missingWorldLogged_ = false;
  uint64_t id_ = 0;  // assigned at first registration; orders contact hooks

  Rigidbody* body_ = nullptr;  // owner while registered; cleared when either leaves
  Placement placement_ = Placement::None;
  std::unique_ptr<btCollisionShape> shape_;  // may be empty: then not placed
  glm::vec3 shapeScale_{1.0f};
  std::unique_ptr<btCollisionObject> object_;  // own object of a static collider or a trigger

  TransformStamp seen_;  // taken at the start of the current sync
  // Shape pose last placed: in the world when static, in the body's frame when attached.
  glm::vec3 lastPosition_{0.0f};
  glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int childIndex_ = -1;  // in the body's compound shape, or -1
};

}  // namespace engine
