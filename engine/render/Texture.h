#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 picture held on the CPU; the renderer uploads it on first use and again after every
// change. Rows run top to bottom; texture coordinate (0, 0) is the bottom-left of the picture.
class Texture {
 public:
  struct Options {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
  };

  // `rgba` must hold width × height × 4 bytes; anything else is logged and gives nullptr.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, Options options);
  // A 1 × 1 texture of one colour (components 0..1).
  static std::shared_ptr<Texture> Solid(const glm::vec4& color);
  // A width × height picture that `paint` makes when its pixels are first read, so one that is
  // never drawn (a headless run) is never painted. `paint` must give width × height × 4 bytes;
  // anything else is logged and leaves the picture transparent. A size below 1 gives nullptr.
  static std::shared_ptr<Texture> Deferred(int width, int height, Options options,
                                           std::function<std::vector<uint8_t>()> paint);

  Texture(int width, int height, std::vector<uint8_t> rgba, Options options);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const {
    if (paint_) Paint();
    return pixels_;
  }
  const Options& options() const { return options_; }
  std::string name;  // for messages; may be empty

  // The colour at (x, y), x from the left, y from the top; components 0..1.
  glm::vec4 PixelAt(int x, int y) const;
  // Replaces the picture; a wrong byte count is logged and changes nothing.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  Options options_;
  uint64_t id_;
  uint64_t version_ = 1;
  // Set until a deferred picture is painted; pixels_ is filled from it on first read.
  mutable std::function<std::vector<uint8_t>()> paint_;

  void Paint() const;
};

}  // namespace engine
