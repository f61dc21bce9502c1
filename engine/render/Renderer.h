#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/EffectDrawer.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiDrawCommand.h"

namespace engine {

class Camera;
class Window;

// Draws the world each frame: every visible MeshRenderer through the first enabled Camera, lit
// by the first enabled Light, fogged towards the camera's background colour; then blob shadows,
// decals, see-through parts and particles; then the UI draw list on top; then it swaps the
// window. Drawing goes straight to the window's back buffer (a software rasteriser pays dearly
// for every extra full-screen copy); with keepLastFrame the picture is read back before the
// swap, for screenshots. Destroy it before closing its window (or its GL objects go with the
// context).
class Renderer : public System {
 public:
  struct Settings {
    bool fog = true;
    float fogStart = 60.0f;  // metres of depth in front of the camera
    float fogEnd = 220.0f;
    bool keepLastFrame = false;  // read each frame back for LastFrame() (costs a copy a frame)
    bool swap = true;            // Draw() swaps the window
  };

  explicit Renderer(Window& window);
  ~Renderer() override;

  // False when the GL programs could not be made (logged); Draw then does nothing.
  bool ready() const { return ready_; }
  Settings& settings() { return settings_; }

  // The UI to draw over the scene each frame; none by default.
  void SetUiSource(std::function<UiDrawList()> source) { uiSource_ = std::move(source); }

  void Draw(World& world) override;
  // Draws one frame into the back buffer without showing it.
  void RenderFrame(World& world);
  // The last frame drawn while keepLastFrame was on (empty before that).
  const PixelImage& LastFrame() const { return lastFrame_; }
  const RenderStats& stats() const { return stats_; }
  UiRenderer& ui() { return ui_; }
  GpuCache& gpu() { return gpu_; }

 private:
  // What one frame draws, sorted into passes.
  struct ScenePieces {
    std::vector<MeshDrawItem> opaque;
    std::vector<MeshDrawItem> transparent;
    std::vector<Bounds> receivers;  // world boxes blobs and decals may land on
    std::vector<Bounds> casters;    // world boxes that cast blobs
  };

  void DrawScene(World& world);
  RenderView MakeView(const Camera& camera, World& world) const;
  void Gather(World& world, const RenderView& view, ScenePieces& out);
  void AddGroundEffects(World& world, const ScenePieces& pieces);
  void AddParticles(World& world, const RenderView& view);

  Window& window_;
  Settings settings_;
  bool ready_ = false;
  GpuCache gpu_;
  glm::ivec2 frameSize_{0};  // the whole drawable, bars included
  glm::ivec2 viewSize_{0};   // the picture inside the bars
  MeshDrawer meshes_;
  EffectDrawer effects_;
  UiRenderer ui_;
  std::shared_ptr<Texture> softDisc_;
  std::function<UiDrawList()> uiSource_;
  RenderStats stats_;
  PixelImage lastFrame_;
  std::set<unsigned> reportedGlErrors_;
};

}  // namespace engine
