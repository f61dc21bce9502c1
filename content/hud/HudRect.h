#pragma once

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace content {

// Where a HUD element sits in its parent, in reference canvas units (1080 × 1920, y up):
// anchors as fractions of the parent, the pivot as a fraction of the element, the anchored
// position of the pivot from the anchor point, and the size beyond the anchors' span.
struct HudRect {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};

  // A fixed-size element whose centre is `position` away from the parent's point `anchor`.
  static HudRect At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return HudRect{anchor, anchor, glm::vec2(0.5f), position, size};
  }
  // Centred in the parent.
  static HudRect Centered(glm::vec2 position, glm::vec2 size) { return At(glm::vec2(0.5f), position, size); }
  // Covers the whole parent.
  static HudRect Fill() {
    return HudRect{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f)};
  }
  // The full width of the parent, `height` tall, its centre `y` from the top edge (y < 0 goes down).
  static HudRect TopBand(float y, float height) {
    return HudRect{glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(0.5f), glm::vec2(0.0f, y),
                   glm::vec2(0.0f, height)};
  }
  // The full width of the parent, `height` tall, its centre `y` above the bottom edge.
  static HudRect BottomBand(float y, float height) {
    return HudRect{glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.5f), glm::vec2(0.0f, y),
                   glm::vec2(0.0f, height)};
  }

  // Applies anchors, pivot, size and position in that order, so each later step sees the former.
  void ApplyTo(engine::RectTransform& rect) const;
};

}  // namespace content
