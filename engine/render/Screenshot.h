#pragma once

#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

class Renderer;

// The last frame a renderer drew, as a picture or a PNG file.
class Screenshot {
 public:
  explicit Screenshot(const Renderer& renderer) : renderer_(renderer) {}

  // Empty until a frame is drawn with the renderer's keepLastFrame on.
  PixelImage Capture() const;
  // False (logged) when no frame was kept or the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  const Renderer& renderer_;
};

}  // namespace engine
