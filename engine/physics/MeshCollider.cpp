#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void MeshCollider::SetTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
  std::vector<glm::vec3> corners;
  corners.reserve(indices.size());
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
      Log::Error("MeshCollider on '" + name() + "': triangle index " + std::to_string(i) + " is outside the " +
                 std::to_string(vertices.size()) + " vertices; it is skipped.");
      continue;
    }
    corners.push_back(vertices[static_cast<size_t>(i)]);
  }
  SetPoints(std::move(corners));
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
  if (points_.size() < 3) {
    if (!points_.empty())
      Log::Error("MeshCollider on '" + name() + "': " + std::to_string(points_.size()) +
                 " points make no surface; it has no shape.");
    return nullptr;
  }
  glm::vec3 lo = points_[0] * scale;
  glm::vec3 hi = lo;
  auto hull = std::make_unique<btConvexHullShape>();
  for (const glm::vec3& p : points_) {
    hull->addPoint(ToBt(p * scale), false);
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  hull->recalcLocalAabb();
  const glm::vec3 extent = hi - lo;
  const int flatAxes = (extent.x <= 1e-6f) + (extent.y <= 1e-6f) + (extent.z <= 1e-6f);
  if (flatAxes >= 2) {
    Log::Error("MeshCollider on '" + name() + "': its points lie on a line; it has no shape.");
    return nullptr;
  }
  // The margin lies outside the points: small for a solid hull, Bullet's default for a flat one,
  // which it gives some thickness.
  if (flatAxes == 0) hull->setMargin(0.01f);
  return hull;
}

}  // namespace engine
