/*
 * Owns the Bullet world together with the pieces it points to, and lends them out by reference.
 * Those references hold only while this object lives, and copying is ruled out because the pieces
 * refer to each other by address.
 */
#pragma once

#include <memory>

#include "engine/physics/CapsuleContactAlgorithm.h"
#include "engine/physics/CollisionLayers.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class OverlapFilter;

// Bullet's pieces, built once and torn down in the right order, with this engine's pair filter.
class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  const btDiscreteDynamicsWorld& dynamics() const { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  CollisionLayers& layers() { return layers_; }
  const CollisionLayers& layers() const { return layers_; }
  const OverlapFilter& filter() const { return *filter_; }

 private:
  // Members are built in declaration order, so this comes before the filter that refers to it, and
  // the world, which takes four of the others, comes last.
  CollisionLayers layers_;
  std::unique_ptr<OverlapFilter> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  // The dispatcher keeps a plain pointer to this, so it must be destroyed later.
  std::unique_ptr<CapsuleContactAlgorithm::CreateFunc> capsuleContacts_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
