#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "content/hud/HudHandles.h"

namespace engine {
class World;
}

namespace content {

// The HUD during a race: the progress bar, the row of fifteen animal buttons (all hidden; the
// level build shows the level's), the tutorial hand and hint texts; and the steering pad that
// replaces it in a bonus level.
class HudRaceView {
 public:
  // Base size of an animal button and its scales: at rest, and the pressed one (the HUD's
  // button operation tweens between them).
  static constexpr glm::vec2 kAnimalButtonSize{200.0f, 200.0f};
  static constexpr float kAnimalRestScale = 0.75f;
  static constexpr float kAnimalPressedScale = 1.05f;

  static void BuildRaceView(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildTouchPad(engine::World& world, UIManager& ui, HudHandles& hud);

 private:
  static void BuildProgressBar(engine::World& world, UIManager& ui, HudHandles& hud, engine::Transform& parent);
  static void BuildAnimalButtons(engine::World& world, UIManager& ui, engine::Transform& parent);
  static void BuildHints(engine::World& world, UIManager& ui, HudHandles& hud, engine::Transform& parent);
};

}  // namespace content
