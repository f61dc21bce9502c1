#include "engine/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CapsuleContactAlgorithm.h"
#include "engine/physics/OverlapFilter.h"

namespace engine {

namespace {

// Bullet's world with two per-step passes cut down to the objects that need them.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Bullet refreshes the bounds of every awake object each step, static triggers included (they
  // stay awake to see sleeping bodies). The engine already refreshes a static or body-following
  // object's bounds whenever it places it, so those are left out here.
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!object->isActive()) continue;
      const bool placedByEngine = !btRigidBody::upcast(object) && object->isStaticOrKinematicObject();
      if (!placedByEngine) updateSingleAabb(object);
    }
  }

  // Bullet predicts every dynamic body's motion each step, asleep or not. A sleeping body has no
  // velocity (Bullet clears it when the body falls asleep, and the engine wakes a body whose
  // velocity or pose it sets), so its prediction is where it already is.
  void predictUnconstraintMotion(btScalar step) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(step);
      body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
    }
  }
};

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
  // A race keeps a few hundred pairs at most; beyond the pools Bullet falls back to the heap.
  // Bullet's defaults (4,096 of each) cost a noticeable part of a scene load to set up.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // Moving bounds are stretched ahead along the motion, so a running character's bounds are re-fitted
  // in the tree every few steps instead of every step.
  broadphase->m_prediction = 1.0f;
  return broadphase;
}

}  // namespace

BulletWorld::BulletWorld()
    : filter_(std::make_unique<OverlapFilter>(layers_)),
      config_(MakeConfiguration()),
      capsuleContacts_(std::make_unique<CapsuleContactAlgorithm::CreateFunc>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  CapsuleContactAlgorithm::Register(*dispatcher_, *config_, *capsuleContacts_);
  world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders update their bounds only when moved (the engine does it); active ones each step.
  world_->setForceUpdateAllAabbs(false);
  // Resting and sliding contacts settle in a few of the ten solver passes; stop once the impulses
  // change by about 0.01 N s in all.
  world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-4f;
}

BulletWorld::~BulletWorld() {
  // Every engine object removes itself before the world goes; what is left here is Bullet's own.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

}  // namespace engine
