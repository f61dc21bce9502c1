/*
 * Hands out a copy of the renderer's kept frame and saves it as a PNG, refusing with a log line
 * when nothing was kept.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

PixelImage Screenshot::Capture() const { return renderer_.LastFrame(); }

bool Screenshot::WritePng(const std::string& path) const {
  PixelImage frame = Capture();
  if (frame.empty()) {
    Log::Error("Screenshot \"" + path + "\": no frame was kept; turn on the renderer's keepLastFrame before drawing");
    return false;
  }
  return frame.WritePng(path);
}

}  // namespace engine
