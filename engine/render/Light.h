#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The sun: light travels along its object's +z. The first enabled light on an active object is
// the one used; without any, a default sun from above and behind the camera lights the scene.
class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.9f};  // 0..1
  float intensity = 0.65f;
  // Light that reaches every face, brighter on faces turned up (sky) than down (ground).
  glm::vec3 ambientColor{0.55f, 0.58f, 0.65f};
};

}  // namespace engine
