#include "engine/render/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/GpuResourceId.h"

namespace engine {

Model::Model(std::string name) : name_(std::move(name)), id_(NextGpuResourceId()) {}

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
  Part p;
  p.mesh = std::move(mesh);
  p.local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
            glm::scale(glm::mat4(1.0f), scale);
  p.color = color;
  p.materialSlot = materialSlot;
  parts_.push_back(std::move(p));
  ++version_;
  return partCount() - 1;
}

void Model::SetPartColor(int index, const glm::vec4& color) {
  if (index < 0 || index >= partCount()) {
    Log::Error("Model \"" + name_ + "\": no part " + std::to_string(index));
    return;
  }
  parts_[static_cast<size_t>(index)].color = color;
  ++version_;
}

uint64_t Model::signature() const {
  uint64_t h = version_ * 0x9E3779B97F4A7C15ull;
  for (const auto& p : parts_) h = (h ^ (p.mesh->id() * 31 + p.mesh->version())) * 0x100000001B3ull;
  return h;
}

int Model::materialSlotCount() const {
  int n = 0;
  for (const auto& p : parts_) n = std::max(n, p.materialSlot + 1);
  return n;
}

Bounds Model::bounds() const {
  Bounds b;
  for (const auto& p : parts_) b.Encapsulate(p.mesh->bounds().Transformed(p.local));
  return b;
}

int Model::triangleCount() const {
  int n = 0;
  for (const auto& p : parts_) n += p.mesh->triangleCount();
  return n;
}

}  // namespace engine
