/*
 * Holds pictures on the CPU as RGBA bytes, given at once or made by a painter on first read. The
 * factories check sizes before constructing. Readers go through Paint first, so pixels_ is filled
 * before anything indexes it. SetPixels keeps the id and raises the version, which lets a copy
 * made elsewhere be recognised as stale.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GpuResourceId.h"

namespace engine {

namespace {

// Widening before the multiplication keeps a large picture from overflowing int. A 2 x 2 picture
// needs exactly 16 bytes.
bool SizeMatches(int width, int height, size_t bytes) {
  return width > 0 && height > 0 && bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}

std::string SizeError(int width, int height, size_t bytes) {
  return "Texture: " + std::to_string(bytes) + " bytes do not make a " + std::to_string(width) + " x " +
         std::to_string(height) + " RGBA picture";
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  return FromPixels(width, height, std::move(rgba), Options{});
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, Options options) {
  if (!SizeMatches(width, height, rgba.size())) {
    Log::Error(SizeError(width, height, rgba.size()));
    return nullptr;
  }
  return std::make_shared<Texture>(width, height, std::move(rgba), options);
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color) {
  std::vector<uint8_t> px(4);
  // Clamping comes first because a value outside 0..255 would wrap in the byte. 0.5 becomes 127.5
  // and rounds to 128.
  for (int i = 0; i < 4; ++i)
    px[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
  return FromPixels(1, 1, std::move(px), Options{TextureFilter::Nearest, TextureWrap::Repeat, false});
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Options options,
                                           std::function<std::vector<uint8_t>()> paint) {
  if (width <= 0 || height <= 0 || !paint) {
    Log::Error("Texture: a deferred " + std::to_string(width) + " x " + std::to_string(height) +
               " picture needs a positive size and a painter");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(width, height, std::vector<uint8_t>(), options);
  texture->paint_ = std::move(paint);
  return texture;
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, Options options)
    : width_(width), height_(height), pixels_(std::move(rgba)), options_(options), id_(NextGpuResourceId()) {}

void Texture::Paint() const {
  // The painter is taken out before it runs, so it runs once and a read from inside it cannot
  // start it again.
  auto paint = std::move(paint_);
  paint_ = nullptr;
  std::vector<uint8_t> rgba = paint();
  if (!SizeMatches(width_, height_, rgba.size())) {
    Log::Error(SizeError(width_, height_, rgba.size()));
    // Later reads index by width and height, so a failed painting still needs a full-sized buffer.
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
  }
  pixels_ = std::move(rgba);
}

glm::vec4 Texture::PixelAt(int x, int y) const {
  if (paint_) Paint();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a picture 4 wide, (3, 1) starts at byte (1 * 4 + 3) * 4 = 28.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!SizeMatches(width, height, rgba.size())) {
    Log::Error(SizeError(width, height, rgba.size()));
    return false;
  }
  paint_ = nullptr;  // the new picture replaces the one not painted yet
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace engine
