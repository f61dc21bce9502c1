#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace content {

// Lays out the shown children of its object (those whose own flag is on and that have a
// RectTransform) in centred rows, in hierarchy order, left to right and top row first. Rows
// grow upwards from the bottom edge of this object's rectangle; with more than `maxPerRow`
// children shown the rows are balanced, the lower ones taking the extra child. Runs before the
// first frame and again, after the frame's changes, whenever the shown set has changed.
class ButtonRow : public engine::Component {
 public:
  glm::vec2 cellSize{212.0f, 212.0f};  // distance between neighbouring centres, canvas units (> 0)
  int maxPerRow = 5;                   // ≥ 1

  // Places the shown children now; the number placed.
  int Layout();
  // Rows of `count` children at most `perRow` wide: each row's length, top row first.
  static std::vector<int> RowLengths(int count, int perRow);

  void Start() override { Layout(); }
  void LateUpdate() override;

 private:
  std::vector<engine::GameObject*> Shown() const;

  // The shown set is the one of the last layout.
  bool Unchanged() const;

  struct Placed {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::RectTransform> rect;  // its rectangle then: while it lives, no search is needed
  };
  std::vector<Placed> placed_;  // the shown set of the last layout
};

}  // namespace content
