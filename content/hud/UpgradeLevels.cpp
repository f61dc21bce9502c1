#include "content/hud/UpgradeLevels.h"

#include <utility>

#include "engine/ui/Text.h"
#include "screens/UIManager.h"

namespace content {

std::string UpgradeLevels::Caption(int level) { return "LV " + std::to_string(level + 1); }

void UpgradeLevels::LateUpdate() {
  // The HUD reads the levels at its first frame, after this object may have been built and
  // started; writing only what changed keeps the labels' text caches warm.
  const UIManager* hud = ui.get();
  if (!hud) return;
  for (size_t i = 0; i < labels.size() && i < hud->animalLevels.size(); ++i) {
    engine::Text* label = labels[i].get();
    if (!label) continue;
    std::string caption = Caption(hud->animalLevels[i]);
    if (label->text != caption) label->text = std::move(caption);
  }
}

}  // namespace content
