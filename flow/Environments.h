#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace PELLORA {

// One decoration and colour set; the controller holds one per EnvironmentType value.
struct Environments {
  // Authoring label.
  std::string name;
  // Decoration beside the course; hidden until a level picks this set. May be empty.
  engine::Ref<engine::GameObject> sideEnvironment;
  // Colours are r, g, b, a in 0..1.
  glm::vec4 trackColor{1.0f};
  glm::vec4 sideTrackColors{1.0f};
  glm::vec4 skyColor{1.0f};
};

}  // namespace PELLORA
