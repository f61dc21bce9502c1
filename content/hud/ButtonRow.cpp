/*
 * Places a row of buttons on the canvas and re-places them only when the set of shown children
 * differs from last time. Layout() takes the children from Shown(), splits their count with
 * RowLengths() and records them in placed_. LateUpdate() asks Unchanged() to compare the live
 * children with that record. cellSize and maxPerRow are not part of the comparison, so changing
 * them alone moves nothing until Layout() runs.
 */
#include "content/hud/ButtonRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

std::vector<int> ButtonRow::RowLengths(int count, int perRow) {
  std::vector<int> lengths;
  if (count <= 0) return lengths;
  perRow = std::max(1, perRow);
  // Rounds up: 7 children at 5 per row give 2 rows, base 3 and extra 1, so the lengths are 3, 4.
  const int rows = (count + perRow - 1) / perRow;
  const int base = count / rows;
  const int extra = count % rows;  // the lowest `extra` rows are one longer
  for (int r = 0; r < rows; ++r) lengths.push_back(base + (r >= rows - extra ? 1 : 0));
  return lengths;
}

std::vector<engine::GameObject*> ButtonRow::Shown() const {
  std::vector<engine::GameObject*> shown;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.activeSelf() && go.GetComponent<engine::RectTransform>()) shown.push_back(&go);
  }
  return shown;
}

int ButtonRow::Layout() {
  const std::vector<engine::GameObject*> shown = Shown();
  placed_.clear();
  for (engine::GameObject* go : shown) placed_.push_back({go, go->GetComponent<engine::RectTransform>()});
  const std::vector<int> rows = RowLengths(static_cast<int>(shown.size()), maxPerRow);
  const int rowCount = static_cast<int>(rows.size());
  size_t next = 0;
  for (int r = 0; r < rowCount; ++r) {
    // With two rows of height 212 the top centres sit at 318 and the bottom ones at 106.
    const float y = cellSize.y * (0.5f + static_cast<float>(rowCount - 1 - r));
    for (int i = 0; i < rows[static_cast<size_t>(r)]; ++i) {
      auto* rect = shown[next++]->GetComponent<engine::RectTransform>();
      // Centres the row on x = 0: three cells of 212 land at -212, 0 and 212.
      const float x =
          cellSize.x * (static_cast<float>(i) - 0.5f * static_cast<float>(rows[static_cast<size_t>(r)] - 1));
      rect->SetAnchors(glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f));
      rect->SetAnchoredPosition(glm::vec2(x, y));
    }
  }
  return static_cast<int>(shown.size());
}

bool ButtonRow::Unchanged() const {
  // Walks the children as Shown() does, matching them against the last layout as it goes.
  size_t n = 0;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    const bool same = n < placed_.size() && placed_[n].object.get() == &go;
    // A live rect spares the component lookup; if it has died, the lookup below decides again.
    if (same && placed_[n].rect) {
      ++n;
      continue;
    }
    if (!go.GetComponent<engine::RectTransform>()) continue;  // not one of the shown
    if (!same) return false;
    ++n;
  }
  // Fewer matches than recorded means children at the end have gone.
  return n == placed_.size();
}

void ButtonRow::LateUpdate() {
  if (!Unchanged()) Layout();
}

}  // namespace content
