/*
 * Flattens meshes into interleaved float vertices that need no per-part transform or tint when
 * drawn. FromModel picks a batch for each part and Append adds the part's vertices to its end,
 * moved by the part's local matrix; FromMesh does the same with an identity matrix.
 */
#include "engine/render/VertexBaker.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine {

namespace {

void Append(VertexBatch& batch, const Mesh& mesh, const glm::mat4& local, const glm::vec4& tint) {
  const glm::mat3 linear(local);
  // The inverse transpose keeps normals perpendicular under uneven scaling. It needs an invertible
  // matrix, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // Mirrored corners 0, 1, 2 are read as 0, 2, 1, which relies on every three vertices forming a
  // triangle.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  const size_t n = static_cast<size_t>(mesh.vertexCount());
  const size_t first = batch.data.size();
  batch.data.resize(first + n * LitVertex::kFloats, 0.0f);
  auto put3 = [](float* at, const glm::vec3& v) { at[0] = v.x, at[1] = v.y, at[2] = v.z; };
  for (size_t i = 0; i < n; ++i) {
    // A mirroring transform reverses the winding; swap two corners so outside stays outside.
    const size_t src = mirrored ? (i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i) : i;
    float* v = &batch.data[first + i * LitVertex::kFloats];
    const glm::vec3 p = glm::vec3(local * glm::vec4(mesh.positions()[src], 1.0f));
    const glm::vec3 nm = glm::normalize(normalMatrix * mesh.normals()[src]);
    put3(v + LitVertex::kPosition, p);
    put3(v + LitVertex::kNormal, nm);
    v[LitVertex::kUv] = mesh.uvs()[src].x;
    v[LitVertex::kUv + 1] = mesh.uvs()[src].y;
    for (int c = 0; c < 4; ++c) v[LitVertex::kTint + c] = tint[c];
    for (int s = 0; s < mesh.blendShapeCount(); ++s) {
      const auto& shape = mesh.blendShape(s);
      const glm::vec3 sp = glm::vec3(local * glm::vec4(shape.positions[src], 1.0f));
      const glm::vec3 sn = glm::normalize(normalMatrix * shape.normals[src]);
      // Shapes are stored as differences from the moved base, so translation cancels out.
      put3(v + LitVertex::kShapes + 6 * s, sp - p);
      put3(v + LitVertex::kShapes + 6 * s + 3, sn - nm);
    }
  }
  batch.shapeCount = std::max(batch.shapeCount, mesh.blendShapeCount());
}

}  // namespace

VertexBatch VertexBaker::FromMesh(const Mesh& mesh) {
  VertexBatch b;
  Append(b, mesh, glm::mat4(1.0f), glm::vec4(1.0f));
  return b;
}

std::vector<VertexBatch> VertexBaker::FromModel(const Model& model) {
  // The map's order puts a slot's opaque batch before its see-through one, as false sorts before
  // true.
  std::map<std::pair<int, bool>, VertexBatch> groups;
  for (const Model::Part& part : model.parts()) {
    const bool seeThrough = part.color.w < 0.999f;
    VertexBatch& b = groups[{part.materialSlot, seeThrough}];
    b.materialSlot = part.materialSlot;
    b.seeThrough = seeThrough;
    Append(b, *part.mesh, part.local, part.color);
  }
  std::vector<VertexBatch> out;
  for (auto& [key, b] : groups) out.push_back(std::move(b));
  return out;
}

}  // namespace engine
