#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/TransformStamp.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// A simulated body: the colliders on its object and below it (down to the next body) move with
// it. Dynamic bodies are moved by gravity, forces, contacts and move requests; kinematic ones
// only by code (their transform, or move requests), and push dynamic ones out of the way.
// Its centre of mass is the object's origin. It is in the simulation while enabled on an object
// active in hierarchy. Pose values are the object's world pose; physics writes it back after
// each step, and code that moves the transform is taken into the simulation before the next.
class Rigidbody : public Component {
 public:
  // No contact hooks: contact delivery passes over it, and `final` keeps that true.
  void OnTriggerEnter(Collider& /*other*/) final {}
  void OnTriggerStay(Collider& /*other*/) final {}
  void OnTriggerExit(Collider& /*other*/) final {}
  void OnCollisionEnter(const Collision& /*collision*/) final {}
  void OnCollisionStay(const Collision& /*collision*/) final {}
  void OnCollisionExit(const Collision& /*collision*/) final {}

  static constexpr float kDefaultFriction = 0.6f;  // of every collider; contacts multiply the two

  Rigidbody();
  ~Rigidbody() override;

  // kg, > 0 (other values are logged and ignored). Default 1.
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return kinematic_; }
  // Switching either way stops the body (velocities zero).
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Frozen axes (world) keep their position or rotation against everything except code moves.
  void SetConstraints(RigidbodyConstraints constraints);

  // m/s and rad/s, world. Frozen axes read and stay zero.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // The body's pose: its object's world pose, which does not include pending move requests.
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports at the next step (no push on the way, velocity kept).
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);

  // Asks the body to travel to `target` during the coming step. Requests of one step add up:
  // each adds (target − position()) to the step's move. Solid colliders still stop the body; the
  // move is not kept as momentum, so with no request the body does not drift on. Frozen axes of
  // a dynamic body do not move.
  void MovePosition(const glm::vec3& target);
  // The sum of this step's requests so far, metres.
  const glm::vec3& pendingMove() const { return pendingMove_; }

  // Ignored by kinematic bodies and by bodies out of the simulation.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // A push away from `center`, falling off linearly to nothing at `radius` (metres; none beyond
  // it; radius 0 pushes with full strength at any distance). The direction is taken from a centre
  // lowered by `upwardsModifier` metres, so a positive modifier lifts.
  void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  bool inSimulation() const { return registered_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class ContactTracker;
  friend class RaycastCollector;
  friend class ContactDelivery;

  // --- Driven by PhysicsWorld and the colliders while registered. ---
  void AttachSolid(Collider& collider);
  void DetachSolid(Collider& collider);
  void AttachTrigger(Collider& collider);
  void DetachTrigger(Collider& collider);
  // Its shape is about to change: out of the world until RebuildShape.
  void Invalidate();
  void RebuildShape(btDiscreteDynamicsWorld& world);
  void AddToWorld(btDiscreteDynamicsWorld& world);
  void RemoveFromWorld();
  // Takes a code move of the transform into the simulation.
  void SyncPose(btDiscreteDynamicsWorld& world);
  // Move requests into this step; after the step, the pose back into the transform (true when
  // it changed) and the requests out of the velocity.
  void BeginStep(float step);
  bool EndStep();
  void ApplyMassAndFlags();
  void ApplyGravity();
  void ApplyConstraints();
  void UpdateProxyInfo();
  glm::vec3 LinearFactor() const;
  glm::vec3 AngularFactor() const;

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  PhysicsWorld* physics_ = nullptr;             // set exactly while registered
  btDiscreteDynamicsWorld* inWorld_ = nullptr;  // the world it is in, or nullptr
  bool registered_ = false;
  bool missingWorldLogged_ = false;
  bool placed_ = false;  // has been in the world since registering (its pose came from the transform)
  bool shapeDirty_ = true;
  int key_ = 0;    // nonzero while registered; tells its parts apart from other bodies'
  int depth_ = 0;  // number of parents; bodies write back parents first

  BodyShape shape_;
  std::vector<Collider*> triggers_;    // triggers riding this body
  std::unique_ptr<btRigidBody> body_;  // after shape_: refers to its shapes

  TransformStamp stamp_;
  TransformStamp seen_;
  uint64_t ownerChain_ = 0;       // parent chain when depth and owners were last resolved
  glm::vec3 lastPosition_{0.0f};  // pose last written by physics or taken from the transform
  glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool teleport_ = false;

  glm::vec3 pendingMove_{0.0f};
  bool requestActive_ = false;  // this step carries a move request as velocity
  bool kinematicMoved_ = false;
  bool awakeAtStart_ = false;  // a body asleep all through a step has nothing to write back
  glm::vec3 requestVelocity_{0.0f};
  glm::vec3 velocityBeforeRequest_{0.0f};
  float savedFriction_ = kDefaultFriction;
  glm::vec3 stepVelocity_{0.0f};  // the velocity it met contacts with in the last step
};

}  // namespace engine
