#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

// An object template: a factory that builds a fresh object tree whose internal references point
// into that new tree. Creation hooks of the new tree run when Instantiate returns, after the
// builder has wired its fields; before-first-frame hooks run in the next start pass.
class Template {
 public:
  using Builder = std::function<GameObject&(World&)>;

  Template() = default;
  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  bool valid() const { return static_cast<bool>(builder_); }
  const std::string& name() const { return name_; }

  // A new tree; under `parent` with the template's local pose, or at the root.
  GameObject& Instantiate(World& world, Transform* parent = nullptr) const;
  // A new tree placed at a world position and rotation, optionally under `parent`.
  GameObject& Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr) const;

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace engine
