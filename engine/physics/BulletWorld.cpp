#include "engine/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CapsuleContactAlgorithm.h"
#include "engine/physics/OverlapFilter.h"

namespace engine {

namespace {

// Bullet refreshes the bounds of every awake object each step, static triggers included (they
// stay awake to see sleeping bodies). The engine already refreshes a static or body-following
// object's bounds whenever it places it, so those are left out here.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!object->isActive()) continue;
      const bool placedByEngine = !btRigidBody::upcast(object) && object->isStaticOrKinematicObject();
      if (!placedByEngine) updateSingleAabb(object);
    }
  }
};

}  // namespace

BulletWorld::BulletWorld()
    : filter_(std::make_unique<OverlapFilter>(layers_)),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      capsuleContacts_(std::make_unique<CapsuleContactAlgorithm::CreateFunc>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  CapsuleContactAlgorithm::Register(*dispatcher_, *capsuleContacts_);
  world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders update their bounds only when moved (the engine does it); active ones each step.
  world_->setForceUpdateAllAabbs(false);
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
