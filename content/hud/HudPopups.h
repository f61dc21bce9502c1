#pragma once

#include "content/hud/HudHandles.h"

namespace engine {
class World;
}

namespace content {

// The HUD's popups and panels over the race: level complete, game over with the revive offer,
// the bonus-level offer, title and end panel, the debug level picker, the message popup and the
// quit question.
// Each covers the screen with a shade that catches taps, so nothing below can be pressed.
class HudPopups {
 public:
  // Level indexes the debug picker offers, as shown to the player (index + 1).
  static constexpr int kDebugLevelIndexes[] = {0, 4, 9, 19, 39, 79};

  static void BuildBonusTitle(engine::World& world, UIManager& ui);
  static void BuildLevelComplete(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildGameOver(engine::World& world, UIManager& ui);
  static void BuildBonusPanel(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildBonusOffer(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildDebugLevelPicker(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildMessagePopup(engine::World& world, UIManager& ui, HudHandles& hud);
  // The question Escape asks in a race, over everything else, with the QuitPrompt that shows it.
  static void BuildQuitPrompt(engine::World& world, UIManager& ui);
};

}  // namespace content
