/*
 * Keeps a capsule's radius, whole length and axis, and turns them into the matching Bullet shape
 * for a given scale. Accepted changes only mark the shape for rebuilding, and sizes are stored
 * without their sign.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on '" + name() + "': direction " + std::to_string(axis) +
               " is not 0 (x), 1 (y) or 2 (z); it stays " + std::to_string(direction_) + ".");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
  const int a = direction_;
  // With radius 0.5, height 2, axis y and scale (1, 3, 2), the radius becomes 1 and the straight
  // part 6 - 2 = 4. A height below the diameter gives 0, a sphere.
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = radius_ * across;
  // Bullet's capsule height is the straight part between the caps.
  const float straight = std::max(0.0f, height_ * scale[a] - 2.0f * r);
  switch (a) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace engine
