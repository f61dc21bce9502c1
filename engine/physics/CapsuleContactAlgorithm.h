#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

// Contacts of a capsule with a box or a sphere, found in closed form. The racers' capsules
// meet floors, gates, branches and coins every step; Bullet's general convex test (GJK, and EPA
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

  // For either order of the two shapes.
  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  // Registers the capsule–box and capsule–sphere pairs (both orders) with `dispatcher`; `create`
  // must outlive it.
  static void Register(btCollisionDispatcher& dispatcher, CreateFunc& create);

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace engine
