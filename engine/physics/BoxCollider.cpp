/*
 * Turns a full box size into Bullet's box shape, which takes half extents: size 2 at scale 3 gives
 * 3.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
  return std::make_unique<btBoxShape>(ToBt(size_ * scale * 0.5f));
}

}  // namespace engine
