#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerQuery.h"

namespace engine {

class BulletWorld;
class CharacterJoint;
class Collider;
class ContactDelivery;
class ContactTracker;
class Rigidbody;

// The physics of a world (world.AddSystem<PhysicsWorld>()). Each 0.02 s step:
//   1. sync    new, removed and changed colliders and bodies; transforms moved by code
//   2. moves   the bodies' move requests of the step
//   3. step    Bullet's simulation
//   4. back    simulated poses into the transforms
//   5. contacts enter / stay / leave, collected now and delivered by DeliverContacts
// Contacts found in a step are those at the start of its simulation (before its motion). A trigger
// contact lasts while the shapes overlap, a solid one while Bullet keeps contact points; a solid
// contact at rest (sleeping bodies, or a sleeping body on a static collider) sends no stay.
class PhysicsWorld : public System {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;

  void Simulate(World& world, float step) override;
  void DeliverContacts(World& world) override;

  // m/s², default (0, −9.81, 0).
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);

  // The layer of a name, defined on first use (-1 when all 32 are taken); 0 is "Default".
  int LayerNamed(std::string_view name);
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;
  // The mask bit of a named layer (defining it on first use); 0 when none is left.
  uint32_t LayerMask(std::string_view name);

  // Every collider the ray crosses, nearest first (ties in registration order), at most one hit
  // per collider. `direction` need not be unit; `maxDistance` may be infinite. A ray that starts
  // inside a shape does not report it. Static colliders moved by code count where they are now.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Include);

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  size_t jointCount() const { return joints_.size(); }

 private:
  friend class CharacterJoint;
  friend class Collider;
  friend class Rigidbody;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(CharacterJoint& joint);
  void Unregister(CharacterJoint& joint);
  // Joints act exactly while both their bodies are in Bullet's world and one is simulated.
  void SyncJoints();
  void AddJoint(CharacterJoint& joint, Rigidbody& a, Rigidbody& b);
  void RemoveJoint(CharacterJoint& joint);
  // A body leaves Bullet's world: the joints on it leave first (they refer to it).
  void BodyLeaving(const Rigidbody& body);

  // Steps 1 and the part of 2 that needs no step: everything placed where the scene says.
  void Prepare();
  void ResolveOwner(Collider& collider);
  // Shape, placement and pose of one collider, after its stamp was taken.
  void SyncCollider(Collider& collider);
  void FollowBodies();

  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<ContactDelivery> delivery_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> colliders_;     // registered, in registration order
  std::vector<Rigidbody*> bodies_;       // registered; parents before children after Prepare
  std::vector<CharacterJoint*> joints_;  // registered, in registration order
  std::vector<Rigidbody*> written_;      // scratch: bodies whose pose the last step wrote
  bool bodiesChanged_ = false;           // a body came or went: every collider looks for its owner again
  uint64_t nextColliderId_ = 1;
  int nextBodyKey_ = 1;
};

}  // namespace engine
