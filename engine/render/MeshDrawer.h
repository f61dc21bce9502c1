#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"

namespace engine {

class MeshRenderer;

// One vertex buffer to draw this frame: a lone part's mesh or a model's baked slot.
struct MeshDrawItem {
  const MeshRenderer* renderer = nullptr;
  const GpuCache::MeshBuffers* buffers = nullptr;
  const Material* material = nullptr;  // never nullptr: the drawer's default stands in
  glm::mat4 world{1.0f};               // buffer space to world
  glm::vec4 tint{1.0f};                // on top of the tints in the vertices
  float distance = 0.0f;               // metres from the camera, for ordering
};

// Draws vertex buffers with the lit program. Opaque parts near to far (cheaper for a software
// rasteriser: hidden pixels fail the depth test before shading), see-through parts far to near.
class MeshDrawer {
 public:
  bool Init();
  const Material& defaultMaterial() const { return defaultMaterial_; }
  void Draw(std::vector<MeshDrawItem>& items, bool transparent, const RenderView& view, GpuCache& gpu,
            RenderStats& stats);

 private:
  GlProgram program_;
  Material defaultMaterial_{"Default"};
};

}  // namespace engine
