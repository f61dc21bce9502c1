#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// The eight corners of a box around the origin, and nothing else: the shape is that box, which
// Bullet meets in closed form (box against box, capsule against box) instead of as a hull.
bool AreCentredBoxCorners(const std::vector<glm::vec3>& points, const glm::vec3& scale, const glm::vec3& lo,
                          const glm::vec3& hi) {
  constexpr float kSame = 1e-6f;
  if (points.size() != 8 || glm::any(glm::greaterThan(glm::abs(lo + hi), glm::vec3(kSame))) ||
      glm::any(glm::lessThanEqual(hi - lo, glm::vec3(kSame))))
    return false;
  unsigned corners = 0;
  for (const glm::vec3& p : points) {
    unsigned corner = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const float v = p[axis] * scale[axis];
      if (std::abs(v - hi[axis]) <= kSame)
        corner |= 1u << axis;
      else if (std::abs(v - lo[axis]) > kSame)
        return false;
    }
    corners |= 1u << corner;
  }
  return corners == 0xffu;
}

}  // namespace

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
  for (const glm::vec3& p : points_) {
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  if (AreCentredBoxCorners(points_, scale, lo, hi)) return std::make_unique<btBoxShape>(ToBt(hi));
  auto hull = std::make_unique<btConvexHullShape>();
  for (const glm::vec3& p : points_) hull->addPoint(ToBt(p * scale), false);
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
