#include "engine/render/Model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

namespace engine {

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
  return partCount() - 1;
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
