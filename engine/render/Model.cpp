/*
 * Collects meshes into a parts list, each with a matrix, tint and material slot. A deferred model
 * holds a build function instead, and whatever reads or edits the parts runs it first, once. Edits
 * raise a version number, which the signature mixes with the ids and versions of the meshes.
 */
#include "engine/render/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/GpuResourceId.h"

namespace engine {

Model::Model(std::string name) : name_(std::move(name)), id_(NextGpuResourceId()) {}

std::shared_ptr<Model> Model::Deferred(std::string name, std::function<void(Model&)> build) {
  auto model = std::make_shared<Model>(std::move(name));
  model->build_ = std::move(build);
  return model;
}

void Model::RunBuild() const {
  // Held in a local so the function stays alive while it runs, although the member is already
  // empty.
  auto build = std::move(build_);
  build_ = nullptr;  // cleared first: the build's own AddPart calls read the parts
  // Only ever set on models made by Deferred, which are never const objects.
  build(const_cast<Model&>(*this));
}

int Model::AddPart(std::shared_ptr<Mesh> mesh, const glm::vec3& offset, const glm::vec4& color,
                   const glm::vec3& eulerDegrees, const glm::vec3& scale, int materialSlot) {
  if (!mesh) {
    Log::Error("Model \"" + name_ + "\": a part without a mesh was skipped");
    return -1;
  }
  if (materialSlot < 0) {
    Log::Error("Model \"" + name_ + "\": material slot " + std::to_string(materialSlot) + " is negative; using 0");
    materialSlot = 0;
  }
  // Deferred parts must come first, or the returned index would be wrong: after a build of three
  // parts, this call returns 3. During the build itself it does nothing.
  Build();
  Part p;
  p.mesh = std::move(mesh);
  // Applied right to left: scale, rotate, then move. Unrotated, point (1,0,0) with scale 2 and
  // offset (5,0,0) lands at (7,0,0).
  p.local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
            glm::scale(glm::mat4(1.0f), scale);
  p.color = color;
  p.materialSlot = materialSlot;
  parts_.push_back(std::move(p));
  ++version_;
  return partCount() - 1;
}

void Model::SetPartColor(int index, const glm::vec4& color) {
  Build();
  if (index < 0 || index >= partCount()) {
    Log::Error("Model \"" + name_ + "\": no part " + std::to_string(index));
    return;
  }
  parts_[static_cast<size_t>(index)].color = color;
  ++version_;
}

uint64_t Model::signature() const {
  // Must precede reading version_, since the build's AddPart calls raise it.
  Build();
  uint64_t h = version_ * 0x9E3779B97F4A7C15ull;
  for (const auto& p : parts_) h = (h ^ (p.mesh->id() * 31 + p.mesh->version())) * 0x100000001B3ull;
  return h;
}

int Model::materialSlotCount() const {
  int n = 0;
  // Gaps count: parts on slots 0 and 2 give 3. A model without parts gives 0.
  for (const auto& p : parts()) n = std::max(n, p.materialSlot + 1);
  return n;
}

Bounds Model::bounds() const {
  Bounds b;
  for (const auto& p : parts()) b.Encapsulate(p.mesh->bounds().Transformed(p.local));
  return b;
}

int Model::triangleCount() const {
  int n = 0;
  for (const auto& p : parts()) n += p.mesh->triangleCount();
  return n;
}

}  // namespace engine
