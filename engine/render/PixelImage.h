#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA8 picture, rows top to bottom (as PNG files store them).
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // Bytes 0..255 of the pixel at x from the left, y from the top (clamped to the picture).
  glm::u8vec4 At(int x, int y) const;
  // The same with y counted from the bottom, as GL and UI rectangles count it.
  glm::u8vec4 AtFromBottom(int x, int y) const { return At(x, height - 1 - y); }
  // From GL's bottom-up rows.
  static PixelImage FromBottomUp(int width, int height, const std::vector<uint8_t>& rows);

  // PNG files through libpng; failures are logged and give false / nullopt.
  bool WritePng(const std::string& path) const;
  static std::optional<PixelImage> ReadPng(const std::string& path);
};

}  // namespace engine
