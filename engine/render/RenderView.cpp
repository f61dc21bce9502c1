#include "engine/render/RenderView.h"

namespace engine {

void RenderView::ExtractFrustum() {
  // Rows of the combined matrix (Gribb and Hartmann); GL clip space, z in [−w, w].
  const glm::mat4& m = viewProjection;
  glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  frustumPlanes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : frustumPlanes) p /= glm::length(glm::vec3(p));
}

void RenderView::SetFogPlane() {
  if (!(fogRange.y > fogRange.x)) {
    fogPlane = {0.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  // Depth in front of the camera is (view · p).z, as the shaders take it; inside is depth ≤ fog end.
  const glm::vec3 n(view[0][2], view[1][2], view[2][2]);
  fogPlane = glm::vec4(-n, fogRange.y - view[3][2]) / glm::length(n);
}

bool RenderView::MayBeVisible(const Bounds& box) const {
  if (box.empty()) return false;
  const auto outside = [&box](const glm::vec4& p) {
    // The corner farthest along the plane's normal.
    glm::vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
    return glm::dot(glm::vec3(p), far) + p.w < 0.0f;
  };
  for (const auto& p : frustumPlanes)
    if (outside(p)) return false;
  return !outside(fogPlane);
}

}  // namespace engine
