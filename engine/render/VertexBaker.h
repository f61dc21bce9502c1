#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace engine {

// The lit program's vertex: position, normal, texture coordinate, tint, then the position and
// normal change of each blend shape (zeros where a mesh has none), all floats.
struct LitVertex {
  static constexpr int kFloats = 3 + 3 + 2 + 4 + 6 * Mesh::kMaxBlendShapes;
  static constexpr int kPosition = 0, kNormal = 3, kUv = 6, kTint = 8, kShapes = 12;
};

// Model parts of one material slot, drawn together: their meshes moved into model space.
struct VertexBatch {
  int materialSlot = 0;
  bool seeThrough = false;  // its parts' tints are not opaque
  int shapeCount = 0;       // blend shapes the batch's vertices carry
  std::vector<float> data;  // LitVertex::kFloats per vertex
  int vertexCount() const { return static_cast<int>(data.size()) / LitVertex::kFloats; }
};

// Builds vertex data on the CPU, so drawing needs one call per batch instead of one per part
// (a software rasteriser pays for every call).
class VertexBaker {
 public:
  // The mesh as it is, tinted white.
  static VertexBatch FromMesh(const Mesh& mesh);
  // One batch per (slot, see-through) pair, in slot order; tints go into the vertices.
  static std::vector<VertexBatch> FromModel(const Model& model);
};

}  // namespace engine
