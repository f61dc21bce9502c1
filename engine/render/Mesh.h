#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// A flat-shaded triangle mesh held on the CPU: three vertices of its own per triangle, one
// normal per triangle. Triangles are wound so that (b − a) × (c − a) points out of the surface.
// The renderer uploads it on first use and again after every change.
class Mesh {
 public:
  // At most this many blend shapes take part in drawing; more are refused.
  static constexpr int kMaxBlendShapes = 2;

  struct BlendShape {
    std::string name;
    std::vector<glm::vec3> positions;  // one per vertex, the fully applied shape
    std::vector<glm::vec3> normals;    // flat normals of the fully applied shape
  };

  Mesh();
  // `positions` holds three vertices per triangle; `uvs` is empty or one per vertex.
  Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec2> uvs);

  const std::string& name() const { return name_; }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  int triangleCount() const { return vertexCount() / 3; }
  // Covers the base shape and every blend shape fully applied.
  const Bounds& bounds() const { return bounds_; }

  // Adds a second set of positions (one per vertex); returns its index, or -1 (logged) when the
  // count is wrong or the mesh already has kMaxBlendShapes.
  int AddBlendShape(std::string name, std::vector<glm::vec3> positions);
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  const BlendShape& blendShape(int index) const { return blendShapes_.at(static_cast<size_t>(index)); }
  // Index of the named blend shape, or -1.
  int BlendShapeIndex(const std::string& name) const;
  // The base positions passed through `f`, e.g. to build a blend shape.
  std::vector<glm::vec3> MapPositions(const std::function<glm::vec3(const glm::vec3&)>& f) const;
  // Base positions with the shapes applied by weight (0..100 each), as drawing does.
  std::vector<glm::vec3> BlendedPositions(const std::vector<float>& weights) const;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  void RecomputeBounds();

  std::string name_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  uint64_t id_ = 0;
  uint64_t version_ = 1;
};

// Collects triangles and quads for a Mesh. Corners come in the order that makes (b − a) × (c − a)
// point out of the surface (which, in our left-handed world, reads clockwise from outside).
class MeshBuilder {
 public:
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ta = {0, 0},
                const glm::vec2& tb = {1, 0}, const glm::vec2& tc = {0, 1});
  // a b c d around the quad; split along a–c.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            const glm::vec2& ta = {0, 0}, const glm::vec2& tb = {1, 0}, const glm::vec2& tc = {1, 1},
            const glm::vec2& td = {0, 1});
  std::shared_ptr<Mesh> Build(std::string name) const;
  int triangleCount() const { return static_cast<int>(positions_.size() / 3); }

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec2> uvs_;
};

}  // namespace engine
