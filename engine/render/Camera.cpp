/*
 * Derives left-handed view and projection matrices from the camera's transform and lens fields,
 * and chains them to place a world point on the viewport.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& viewportSize) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  float aspect = viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
  glm::vec4 clip = ProjectionMatrix(aspect) * view;
  if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // The centre of a 1920 wide viewport gives x = 960. The third value is depth along the view
  // direction, negative behind the camera.
  return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, view.z};
}

}  // namespace engine
