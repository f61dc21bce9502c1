#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A picture filling its object's RectTransform: a named sprite drawn by the renderer, or a plain
// rectangle when the name is empty. Drawn in hierarchy order; a disabled image or one on an
// inactive object neither draws nor catches taps.
class Image : public UiElement {
 public:
  Image() : UiElement(Kind::Image) {}

  std::string sprite;  // "" = plain rectangle
  glm::vec4 color{1.0f};
  // Catches taps: a panel marked so shields whatever lies below it.
  bool raycastTarget = false;

  UiFillMethod fillMethod = UiFillMethod::None;
  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 top (as UiDrawCommand).
  int fillOrigin = 0;
  bool fillClockwise = true;

  // 0..1, clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
