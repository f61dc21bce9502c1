#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings for a whole subtree: its alpha multiplies every colour drawn below; a
// non-interactable group makes the buttons below act as not interactable; a group that does
// not block raycasts lets taps pass through everything below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
