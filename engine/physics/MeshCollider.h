#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A stand-in for a mesh: the convex hull of the given points (local, before the object's scale).
// Concave meshes collide as their hull (the eight corners of a box around the origin, as that
// box); a flat set of points makes a thin plate. Until it has
// three points off one line it has no shape and takes no part in contacts.
class MeshCollider : public Collider {
 public:
  const std::vector<glm::vec3>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points);
  // Triangles given as corners; only the corners matter for the hull.
  void SetTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
