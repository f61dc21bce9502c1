#pragma once

#include "content/hud/HudHandles.h"
#include "engine/core/Ref.h"

class FoodManager;

namespace engine {
class World;
}

namespace content {

// The feeding screen: the main page's food button and badge, the panel with the bar, the
// browse buttons, the three food buttons, the wish balloon, the tutorial hands and the
// mystery-food animation. Binds every button to the screen's component, which it returns with
// its widget fields set; the models and the per-animal lists are the caller's.
class HudFeeding {
 public:
  static FoodManager& Build(engine::World& world, HudHandles& hud);
};

}  // namespace content
