#pragma once

#include <functional>
#include <memory>

#include "engine/core/System.h"
#include "engine/render/EffectDrawer.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Image.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiDrawCommand.h"

namespace engine {

class Window;

// Draws the world each frame: every visible MeshRenderer through the first enabled Camera, lit
// by the first enabled Light, fogged towards the camera's background colour; then blob shadows,
// decals, see-through parts and particles; then the UI draw list on top; then it swaps the
// window. The picture is drawn into its own framebuffer first, so the last frame can be read
// back (screenshots) at any time. The window must stay open while the renderer exists.
class Renderer : public System {
 public:
  struct Settings {
    bool fog = true;
    float fogStart = 60.0f;  // metres from the camera
    float fogEnd = 220.0f;
    int msaaSamples = 4;  // 1 = off
    bool swap = true;     // Draw() swaps the window (tests may only read back)
  };

  explicit Renderer(Window& window);
  ~Renderer() override;

  // False when the GL programs could not be made (logged); Draw then does nothing.
  bool ready() const { return ready_; }
  Settings& settings() { return settings_; }

  // The UI to draw over the scene each frame; none by default.
  void SetUiSource(std::function<UiDrawList()> source) { uiSource_ = std::move(source); }

  void Draw(World& world) override;
  // Draws one frame into the framebuffer without showing it.
  void RenderFrame(World& world);
  // The last frame drawn (empty before the first).
  Image LastFrame() const;
  const RenderStats& stats() const { return stats_; }
  UiRenderer& ui() { return ui_; }
  GpuCache& gpu() { return gpu_; }

 private:
  void DrawScene(World& world);

  Window& window_;
  Settings settings_;
  bool ready_ = false;
  bool framed_ = false;
  GpuCache gpu_;
  FrameTarget target_;
  MeshDrawer meshes_;
  EffectDrawer effects_;
  UiRenderer ui_;
  std::shared_ptr<Texture> softDisc_;
  std::function<UiDrawList()> uiSource_;
  RenderStats stats_;
};

}  // namespace engine
