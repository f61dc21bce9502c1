#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Gathers every hit of one ray (Bullet reports them unsorted) and names each hit's collider,
// a compound's child included.
class RaycastCollector : public btCollisionWorld::RayResultCallback {
 public:
  RaycastCollector(const glm::vec3& origin, const glm::vec3& unitDirection, float length, uint32_t layerMask,
                   bool includeTriggers);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  // Nearest first; equal distances in collider registration order.
  std::vector<RaycastHit> TakeSorted();

 private:
  struct Hit {
    Collider* collider;
    float distance;
    glm::vec3 normal;
  };

  glm::vec3 origin_;
  glm::vec3 direction_;
  float length_;
  uint32_t layerMask_;
  bool includeTriggers_;
  std::vector<Hit> hits_;
};

}  // namespace engine
