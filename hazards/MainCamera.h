#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

// The race camera rig (the camera itself sits on its first child): follows the player's racer
// and swings round to face the finish at the end of the race.
class MainCamera : public engine::Component {
 public:
  static MainCamera* Instance() { return engine::SceneInstance<MainCamera>::Get(); }

  // The offset the finish swing ends at, from the finish-line counter.
  static constexpr glm::vec3 kFinishOffset{1.834f, 3.703f, 12.5f};
  static constexpr float kFinishSwingSeconds = 1.0f;

  glm::vec3 offset{0.0f, 9.0f, -14.0f};  // camera position relative to the player's racer
  std::vector<glm::vec4> levelSkybox;    // element 0: background colour of a bonus level
  float smoothSpeed = 0.0f;              // sideways follow factor, used clamped to 0..1

  void Start() override;
  // After all movement: height and depth follow the racer exactly, the sideways position only
  // by 1 − smoothSpeed. Off once the level is complete and while the racer falls.
  void LateUpdate() override;

  // The finish move of the camera.
  void OnAnimateCamera();
};
