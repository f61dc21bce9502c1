#pragma once

#include <cstdint>
#include <functional>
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

  explicit Model(std::string name = "Model");
  // A model whose parts `build` adds when they are first read, so one that is never drawn (a
  // headless run) is never built. `build` must not depend on anything that may change or go away
  // before then.
  static std::shared_ptr<Model> Deferred(std::string name, std::function<void(Model&)> build);

  const std::string& name() const { return name_; }
  // Adds a part; `eulerDegrees` as for transforms (about z, then x, then y). A null mesh is
  // logged and skipped. Returns the part index, or -1.
  int AddPart(std::shared_ptr<Mesh> mesh, const glm::vec3& offset, const glm::vec4& color = glm::vec4(1.0f),
              const glm::vec3& eulerDegrees = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f),
              int materialSlot = 0);

  const std::vector<Part>& parts() const {
    Build();
    return parts_;
  }
  const Part& part(int index) const { return parts().at(static_cast<size_t>(index)); }
  // Out-of-range indexes are logged and change nothing.
  void SetPartColor(int index, const glm::vec4& color);
  int partCount() const { return static_cast<int>(parts().size()); }
  // One more than the highest slot any part uses.
  int materialSlotCount() const;
  // In model space.
  Bounds bounds() const;
  int triangleCount() const;

  uint64_t id() const { return id_; }
  // Changes with every edit of the model or of a part's mesh: when to rebuild its GL copy.
  uint64_t signature() const;

 private:
  // Runs a deferred build once, before the parts are first read or changed.
  void Build() const {
    if (build_) RunBuild();
  }
  void RunBuild() const;

  std::string name_;
  mutable std::vector<Part> parts_;
  uint64_t id_;
  mutable uint64_t version_ = 1;
  mutable std::function<void(Model&)> build_;  // set until a deferred model is built
};

}  // namespace engine
