#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A perspective camera looking down its object's +z, +x to the right of the picture, +y up.
// The first enabled camera (in creation order) on an active object draws the scene.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;   // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 500.0f;
  // Clears the picture and is the colour distant things fade into (fog). Components 0..1.
  glm::vec4 backgroundColor{0.55f, 0.8f, 0.98f, 1.0f};

  glm::mat4 ViewMatrix() const;
  // Aspect = width / height of the picture.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // x, y in pixels of a viewport of `viewportSize` (origin bottom-left), z the distance in front
  // of the camera in metres (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& viewportSize) const;
};

}  // namespace engine
