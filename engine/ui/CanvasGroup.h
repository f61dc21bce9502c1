#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

// Settings for a whole subtree: its alpha multiplies every colour drawn below; a
// non-interactable group makes the buttons below act as not interactable; a group that does
// not block raycasts lets taps pass through everything below it.
class CanvasGroup : public UiElement {
 public:
  CanvasGroup() : UiElement(Kind::Group) {}

  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
