#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// What one frame is seen with: camera, sun and fog, gathered once by the renderer.
struct RenderView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  glm::vec3 toLight{0, 1, 0};  // unit, towards the sun
  glm::vec3 lightColor{0.6f};  // colour × intensity
  glm::vec3 ambient{0.5f};
  glm::vec3 fogColor{0.5f};
  glm::vec2 fogRange{0.0f};                  // start, end (metres); end <= start: no fog
  std::array<glm::vec4, 6> frustumPlanes{};  // inward normals: dot(n, p) + w >= 0 inside
  // Past the fog's end everything is drawn in the fog's colour, which is the background's: a box
  // wholly beyond this plane would draw no pixel of its own. Passes everything unless set.
  glm::vec4 fogPlane{0.0f, 0.0f, 0.0f, 1.0f};

  void ExtractFrustum();
  // The fog plane from the view matrix and the fog range (no fog: no plane).
  void SetFogPlane();
  // False only when the box lies wholly outside one plane.
  bool MayBeVisible(const Bounds& box) const;
};

}  // namespace engine
