/*
 * Owns the off-screen buffers for a frame and moves the picture from drawing to window or memory.
 * The order is Prepare, BindForDrawing, the drawing itself, then Resolve, after which PresentTo
 * and ReadPixels can use the result. With one sample the draw and resolve framebuffers are the
 * same object, so Resolve has nothing to copy.
 */
#include "engine/render/FrameTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace engine {

FrameTarget::~FrameTarget() {
  if (GlContextCurrent()) Release();
}

void FrameTarget::Release() {
  // With one sample both names refer to the same framebuffer, which must be deleted only once.
  if (drawFbo_ && drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_) glDeleteTextures(1, &resolveColor_);
  drawFbo_ = drawColor_ = depth_ = resolveFbo_ = resolveColor_ = 0;
  // Zeroed so the next Prepare cannot mistake the freed buffers for a match.
  size_ = glm::ivec2(0);
  samples_ = 0;
}

bool FrameTarget::Prepare(glm::ivec2 size, int samples) {
  // A 0 x 0 size becomes 1 x 1, and sample counts of 0 or 1 both mean no multisampling. Clamping
  // first lets repeated calls match the stored values and return early.
  size = glm::max(size, glm::ivec2(1));
  samples = samples > 1 ? samples : 1;
  if (size == size_ && samples == samples_ && resolveFbo_) return true;
  Release();

  glGenTextures(1, &resolveColor_);
  glBindTexture(GL_TEXTURE_2D, resolveColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has no mipmaps, and GL's default minifying filter would need them to sample it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);

  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples > 1) {
    // Depth and colour must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    drawFbo_ = resolveFbo_;
  }
  // Attaches to whichever framebuffer is bound by now: the multisampled one, or the resolve one
  // when there is a single sample.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("Renderer: the GL driver refuses a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
               " framebuffer with " + std::to_string(samples) + " samples");
    // Frees the partial set and leaves resolveFbo_ at 0, so the next call tries again.
    Release();
    return false;
  }
  size_ = size;
  samples_ = samples;
  return true;
}

void FrameTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::Resolve() const {
  if (drawFbo_ == resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // A multisampled source needs equal rectangles on both sides. Only colour is resolved; depth
  // stays behind.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::PresentTo(glm::ivec2 windowDrawable) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = windowDrawable == size_;
  // Equal sizes copy pixel for pixel; otherwise the picture is stretched to fill the window with
  // smoothing, without keeping its aspect.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowDrawable.x, windowDrawable.y, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
  std::vector<uint8_t> px(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4u);
  // Before a successful Prepare the size is 0 x 0, so the result is empty and GL is not touched.
  if (px.empty()) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return px;
}

}  // namespace engine
