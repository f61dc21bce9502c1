#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

// The race camera rig (the camera itself sits on its first child): follows the player's racer.
class MainCamera : public engine::Component {
 public:
  static MainCamera* Instance() { return engine::SceneInstance<MainCamera>::Get(); }

  glm::vec3 offset{0.0f, 9.0f, -14.0f};  // camera position relative to the player's racer
  std::vector<glm::vec4> levelSkybox;    // element 0: background colour of a bonus level
  float smoothSpeed = 0.0f;              // sideways follow factor, used clamped to 0..1

  // The finish move of the camera.
  void OnAnimateCamera();
};
