#pragma once

#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"

namespace engine {

// Blended textured quads in world space: blob shadows and decals lying on the ground, and
// camera-facing particles. Quads are collected, then drawn in order in as few calls as the
// texture changes allow.
class EffectDrawer {
 public:
  EffectDrawer() = default;
  ~EffectDrawer();
  EffectDrawer(const EffectDrawer&) = delete;
  EffectDrawer& operator=(const EffectDrawer&) = delete;

  bool Init();
  // A horizontal quad centred at `center`; `halfX` and `halfZ` are its half-side vectors.
  void AddGroundQuad(const glm::vec3& center, const glm::vec3& halfX, const glm::vec3& halfZ, const glm::vec4& color,
                     const std::shared_ptr<Texture>& texture);
  void AddBillboard(const glm::vec3& center, float halfSize, const glm::vec4& color,
                    const std::shared_ptr<Texture>& texture, const RenderView& view);
  // Draws what was added since the last flush. Ground quads are pulled towards the camera in
  // depth so they never fight with the surface under them.
  void Flush(const RenderView& view, GpuCache& gpu, bool onGround, RenderStats& stats);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;
    int first;
    int count;
  };
  void AddQuad(const glm::vec3 (&corners)[4], const glm::vec4& color, const std::shared_ptr<Texture>& texture);

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace engine
