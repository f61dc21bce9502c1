/*
 * Builds flat-shaded meshes and their blend shapes. The constructor brings its input to whole
 * triangles with matching texture coordinates, then derives normals and bounds; AddBlendShape does
 * the same for a further set of positions. Positions, normals and texture coordinates keep equal
 * lengths throughout, which lets other code index them together. MeshBuilder gathers corners and
 * passes them to that constructor.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GpuResourceId.h"

namespace engine {

namespace {

std::vector<glm::vec3> FlatNormals(const std::vector<glm::vec3>& p) {
  std::vector<glm::vec3> n(p.size(), glm::vec3(0, 1, 0));
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    // The cross product's direction follows the winding: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0),
    // facing up.
    glm::vec3 c = glm::cross(p[i + 1] - p[i], p[i + 2] - p[i]);
    float len = glm::length(c);
    glm::vec3 unit = len > 1e-12f ? c / len : glm::vec3(0, 1, 0);  // degenerate triangles face up
    n[i] = n[i + 1] = n[i + 2] = unit;
  }
  return n;
}

}  // namespace

Mesh::Mesh() : id_(NextGpuResourceId()) {}

Mesh::Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec2> uvs)
    : name_(std::move(name)), positions_(std::move(positions)), uvs_(std::move(uvs)), id_(NextGpuResourceId()) {
  if (positions_.size() % 3 != 0) {
    Log::Error("Mesh \"" + name_ + "\": " + std::to_string(positions_.size()) +
               " vertices are not whole triangles; the extra ones are dropped");
    // Seven vertices become six.
    positions_.resize(positions_.size() - positions_.size() % 3);
  }
  // Compared after the trim, so coordinates supplied for dropped vertices also count as a mismatch
  // and all become zero.
  if (uvs_.size() != positions_.size()) {
    if (!uvs_.empty()) Log::Error("Mesh \"" + name_ + "\": texture coordinates do not match the vertices; ignored");
    uvs_.assign(positions_.size(), glm::vec2(0.0f));
  }
  normals_ = FlatNormals(positions_);
  RecomputeBounds();
}

int Mesh::AddBlendShape(std::string name, std::vector<glm::vec3> positions) {
  if (positions.size() != positions_.size()) {
    Log::Error("Mesh \"" + name_ + "\": blend shape \"" + name + "\" has " + std::to_string(positions.size()) +
               " positions, the mesh has " + std::to_string(positions_.size()));
    return -1;
  }
  // The limit is tied to the vertex attribute locations in GpuCache and to the two-component
  // weight uniform in MeshDrawer; raising it means changing those too.
  if (blendShapeCount() >= kMaxBlendShapes) {
    Log::Error("Mesh \"" + name_ + "\": at most " + std::to_string(kMaxBlendShapes) + " blend shapes; \"" + name +
               "\" refused");
    return -1;
  }
  BlendShape shape{std::move(name), std::move(positions), {}};
  // Reads shape.positions because the parameter has been moved from.
  shape.normals = FlatNormals(shape.positions);
  blendShapes_.push_back(std::move(shape));
  RecomputeBounds();
  // GpuCache compares this number, so without the bump it would go on drawing the old buffers.
  ++version_;
  return blendShapeCount() - 1;
}

int Mesh::BlendShapeIndex(const std::string& name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<glm::vec3> Mesh::MapPositions(const std::function<glm::vec3(const glm::vec3&)>& f) const {
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  for (const auto& p : positions_) out.push_back(f(p));
  return out;
}

std::vector<glm::vec3> Mesh::BlendedPositions(const std::vector<float>& weights) const {
  std::vector<glm::vec3> out = positions_;
  // Missing weights count as 0 and extra ones are ignored.
  for (size_t s = 0; s < blendShapes_.size() && s < weights.size(); ++s) {
    float w = std::clamp(weights[s], 0.0f, 100.0f) / 100.0f;
    if (w == 0.0f) continue;
    // Offsets are measured from the base, not from the running result, so the order of shapes does
    // not matter. Base x 0 with shapes at 2 and 4, weighted 50 and 25, gives 1 + 1 = 2.
    for (size_t i = 0; i < out.size(); ++i) out[i] += (blendShapes_[s].positions[i] - positions_[i]) * w;
  }
  return out;
}

void Mesh::RecomputeBounds() {
  bounds_ = Bounds{};
  for (const auto& p : positions_) bounds_.Encapsulate(p);
  for (const auto& s : blendShapes_)
    for (const auto& p : s.positions) bounds_.Encapsulate(p);
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ta,
                           const glm::vec2& tb, const glm::vec2& tc) {
  positions_.insert(positions_.end(), {a, b, c});
  uvs_.insert(uvs_.end(), {ta, tb, tc});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec2& ta, const glm::vec2& tb, const glm::vec2& tc, const glm::vec2& td) {
  Triangle(a, b, c, ta, tb, tc);
  // Starts at a again and keeps the winding, so both halves face the same way. Corners a and c are
  // stored twice, as each triangle owns its vertices.
  Triangle(a, c, d, ta, tc, td);
}

// Copies the lists, so the builder can go on collecting and build again.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  return std::make_shared<Mesh>(std::move(name), positions_, uvs_);
}

}  // namespace engine
