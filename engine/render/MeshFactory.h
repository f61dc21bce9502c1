#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Low-poly, flat-shaded primitives, centred on the origin (y up), in metres. Every solid is
// closed; the plane is one-sided and faces +y. Segment counts below 3 (rings below 2) are raised.
class MeshFactory {
 public:
  // 12 triangles; texture coordinates 0..1 on each face.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  // 2 × segments × (rings − 1) triangles.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
  // Total height includes both caps (a height below 2 × radius gives a sphere);
  // 4 × segments × capRings triangles when it has a straight part.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 3);
  // Axis along y; 4 × segments triangles.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
  // Apex up at +height/2; 2 × segments triangles.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
  // width along x, depth along z; 2 × subdivisions² triangles; texture coordinates 0..1.
  static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
  // A ramp: bottom face full, rising from the bottom at −z to the top at +z; 8 triangles.
  static std::shared_ptr<Mesh> Wedge(const glm::vec3& size = glm::vec3(1.0f));
};

}  // namespace engine
