/*
 * Lays the active children that have a RectTransform out in centred rows rising from the parent's
 * bottom edge. LateUpdate compares the children shown now with those of the last layout, kept in
 * placed_, and runs Layout again only when they differ, so a new cellSize or maxPerRow alone moves
 * nothing.
 */
#include "content/ButtonRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Rounds the row count up, then spreads the items evenly, top row first: 7 items at 3 per row give
// 2, 2, 3.
std::vector<int> ButtonRow::RowLengths(int count, int perRow) {
  std::vector<int> lengths;
  if (count <= 0) return lengths;
  perRow = std::max(1, perRow);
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
  placed_.assign(shown.begin(), shown.end());
  const std::vector<int> rows = RowLengths(static_cast<int>(shown.size()), maxPerRow);
  const int rowCount = static_cast<int>(rows.size());
  size_t next = 0;
  for (int r = 0; r < rowCount; ++r) {
    const float y = cellSize.y * (0.5f + static_cast<float>(rowCount - 1 - r));
    for (int i = 0; i < rows[static_cast<size_t>(r)]; ++i) {
      auto* rect = shown[next++]->GetComponent<engine::RectTransform>();
      // Centres the row on x = 0: three items stand at -1, 0 and 1 cell widths, two at -0.5 and
      // 0.5.
      const float x =
          cellSize.x * (static_cast<float>(i) - 0.5f * static_cast<float>(rows[static_cast<size_t>(r)] - 1));
      rect->SetAnchors(glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f));
      rect->SetAnchoredPosition(glm::vec2(x, y));
    }
  }
  return static_cast<int>(shown.size());
}

// Order counts too, so reordered children are placed again.
bool ButtonRow::Unchanged(const std::vector<engine::GameObject*>& shown) const {
  if (shown.size() != placed_.size()) return false;
  for (size_t i = 0; i < shown.size(); ++i)
    if (placed_[i].get() != shown[i]) return false;
  return true;
}

void ButtonRow::LateUpdate() {
  if (!Unchanged(Shown())) Layout();
}

}  // namespace content
