#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

// Contacts of a capsule with a box or a sphere, found in closed form. Moving characters'
// capsules meet floors, walls and pickups every step; Bullet's general convex test (GJK, and EPA
// when they overlap) costs several times more for the same answer. The box is exact (sharp
// edges, no rounding by its margin); the capsule is its segment and radius. A capsule lying
// parallel to a face touches it at both ends of the touching stretch, so it rests steadily.
class CapsuleContactAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  CapsuleContactAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                          const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  ~CapsuleContactAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // For either order of the two shapes. Pairs the closed form does not handle (a compound of
  // several children, or one hiding another kind) get `fallback`'s algorithm.
  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionConfiguration* fallback = nullptr;
  };

  // Registers the capsule–box and capsule–sphere pairs (both orders) with `dispatcher`, also where
  // either side is a compound of one child; `config` is the dispatcher's own and supplies the
  // other pairs a compound meets. `create` must outlive the dispatcher.
  static void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, CreateFunc& create);

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace engine
