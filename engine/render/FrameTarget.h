#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

// The framebuffer the scene and UI are drawn into, optionally multisampled, resolved into a
// plain colour texture that stays readable after the window swaps.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // (Re)makes the buffers when the size or sample count changes; false if GL refuses them.
  bool Prepare(glm::ivec2 size, int samples);
  void BindForDrawing() const;
  // Resolves the drawing into the readable picture.
  void Resolve() const;
  // Copies the resolved picture to the window's framebuffer (size in drawable pixels).
  void PresentTo(glm::ivec2 windowDrawable) const;
  // RGBA rows of the resolved picture, bottom row first.
  std::vector<uint8_t> ReadPixels() const;

  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }

 private:
  void Release();

  glm::ivec2 size_{0};
  int samples_ = 0;
  GLuint drawFbo_ = 0;    // multisampled (or the resolve one when samples is 1)
  GLuint drawColor_ = 0;  // renderbuffer when multisampled
  GLuint depth_ = 0;
  GLuint resolveFbo_ = 0;
  GLuint resolveColor_ = 0;  // texture
};

}  // namespace engine
