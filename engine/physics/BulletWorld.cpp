#include "engine/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/OverlapFilter.h"

namespace engine {

BulletWorld::BulletWorld()
    : filter_(std::make_unique<OverlapFilter>(layers_)),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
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
