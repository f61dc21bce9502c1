#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {

// Several meshes drawn together, each at a local offset with its own tint. A part uses the
// renderer's material of its slot; its colour multiplies that material's "_Color".
class Model {
 public:
  struct Part {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 local{1.0f};  // part space to model space
    glm::vec4 color{1.0f};  // tint, 0..1
    int materialSlot = 0;   // index into the renderer's materials
  };

  explicit Model(std::string name = "Model") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Adds a part; `eulerDegrees` as for transforms (about z, then x, then y). A null mesh is
  // logged and skipped. Returns the part index, or -1.
  int AddPart(std::shared_ptr<Mesh> mesh, const glm::vec3& offset, const glm::vec4& color = glm::vec4(1.0f),
              const glm::vec3& eulerDegrees = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f),
              int materialSlot = 0);

  const std::vector<Part>& parts() const { return parts_; }
  Part& part(int index) { return parts_.at(static_cast<size_t>(index)); }
  int partCount() const { return static_cast<int>(parts_.size()); }
  // One more than the highest slot any part uses.
  int materialSlotCount() const;
  // In model space.
  Bounds bounds() const;
  int triangleCount() const;

 private:
  std::string name_;
  std::vector<Part> parts_;
};

}  // namespace engine
