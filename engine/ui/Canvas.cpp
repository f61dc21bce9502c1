/*
 * Turns the window size into a scale and keeps the canvas object placed to match. The setters
 * clamp or reject bad input, then change their fields inside Relayout, which keeps the anchored
 * positions below and places the canvas again. Scale and canvas size are not stored but computed
 * from those fields on each call. Waking and enabling both register with the UI system and take
 * its window size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr float kMinScreen = 1.0f;  // a minimised window must not make the scale zero
}

glm::vec2 Canvas::screenSize() const {
  if (!screenKnown_) {
    const UiSystem* ui = world().GetSystem<UiSystem>();
    screen_ = ui ? ui->windowSize() : reference_;
    screenKnown_ = true;
  }
  return screen_;
}

template <class F>
void Canvas::Relayout(F&& change) {
  screenSize();  // latch the old size so the children are measured against it
  RectTransform::KeepAnchoredPositions(transform(), false, change);
  Place();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  pixels = glm::max(pixels, glm::vec2(kMinScreen));
  if (screenKnown_ && pixels == screen_) return;
  Relayout([&] {
    screen_ = pixels;
    screenKnown_ = true;
  });
}

void Canvas::SetReferenceResolution(glm::vec2 reference) {
  // scaleFactor() divides by both sides, so a zero here would break every later size.
  if (reference.x <= 0.0f || reference.y <= 0.0f) {
    Log::Error("Canvas reference resolution must be positive; keeping the old one");
    return;
  }
  Relayout([&] { reference_ = reference; });
}

void Canvas::SetScaleMode(ScaleMode mode, float matchOrFactor) {
  if (mode == ScaleMode::ConstantPixelSize && matchOrFactor <= 0.0f) {
    Log::Error("Canvas constant pixel size needs a positive factor; keeping the old mode");
    return;
  }
  Relayout([&] {
    mode_ = mode;
    match_ = mode == ScaleMode::MatchWidthOrHeight ? std::clamp(matchOrFactor, 0.0f, 1.0f) : matchOrFactor;
  });
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen = screenSize();
  const float sw = screen.x / reference_.x;
  const float sh = screen.y / reference_.y;
  switch (mode_) {
    case ScaleMode::Expand: return std::min(sw, sh);
    // Blending the logarithms makes opposite ratios cancel: with sw 2, sh 0.5 and match 0.5 the
    // logs 1 and -1 meet at 0, giving scale 1, where a plain average would give 1.25.
    case ScaleMode::MatchWidthOrHeight: return std::exp2(std::log2(sw) + (std::log2(sh) - std::log2(sw)) * match_);
    case ScaleMode::ConstantPixelSize: return match_;
  }
  return 1.0f;
}

glm::vec2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Place() {
  if (!isRootCanvas()) return;
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // The object's position is its pivot point, so a 1080 × 1920 canvas with pivot (0.5, 0.5) goes
  // to (540, 960), which puts its bottom-left corner at the origin.
  const glm::vec2 at = canvasSize() * rect->pivot();
  const glm::vec3 current = transform().position();
  if (glm::vec2(current) == at) return;
  transform().SetPosition(glm::vec3(at, current.z));
}

void Canvas::SyncWithSystem() {
  if (UiSystem* ui = world().GetSystem<UiSystem>()) {
    ui->RegisterCanvas(*this);
    SetScreenSize(ui->windowSize());
  }
  // Still needed after SetScreenSize, which returns before placing when the size is unchanged and
  // is not called without a UI system.
  Place();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>())
    Log::Error("Canvas on \"" + name() + "\" has no RectTransform; add one before the Canvas");
  SyncWithSystem();
}

void Canvas::OnEnable() { SyncWithSystem(); }

}  // namespace engine
