#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/CollisionLayers.h"

class btCollisionObject;

namespace engine {

// Decides which pairs of collision objects the broadphase keeps (see ProxyInfo):
//   - never two things without a body, two triggers, or two parts of one body;
//   - a trigger meets any solid that is not static, and a static solid only if the trigger
//     rides on a body;
//   - two solids meet when at least one is dynamic;
//   - and in every case only when their layers meet.
// A change to any of these inputs needs the object removed from the world and added again.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const CollisionLayers& layers) : layers_(layers) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  bool Pairs(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  const CollisionLayers& layers_;
};

}  // namespace engine
