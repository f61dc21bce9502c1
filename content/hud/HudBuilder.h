#pragma once

#include <string_view>

#include "content/hud/HudHandles.h"
#include "content/hud/HudRect.h"
#include "flow/GameManager.h"

namespace engine {
class World;
}

namespace content {

// Builds the HUD canvas "MainGameCanvas" for a portrait phone (1080 × 1920 reference): the
// main page, the race view, the result and bonus popups, the message popup and the toast
// template, and fills every widget field of the HUD controller. Pages that the race flow opens
// start hidden, popups also shrunk to nothing so their scale tweens open them. Buttons are bound
// by HudBindings once the controllers they call exist.
class HudBuilder {
 public:
  static constexpr std::string_view kCanvasName = GameManager::kNotificationCanvas;

  static HudHandles Build(engine::World& world);

 private:
  static void BuildMainPage(engine::World& world, UIManager& ui, HudHandles& hud);
  static void BuildUpgradeRow(engine::World& world, UIManager& ui, engine::Transform& root);
  static void BuildToggle(engine::World& world, engine::Transform& parent, const HudRect& rect, std::string_view onText,
                          std::string_view offText, engine::Ref<engine::Button>& button,
                          std::vector<engine::Ref<engine::GameObject>>& faces);
  static void BuildGoldCounter(engine::World& world, UIManager& ui);
};

}  // namespace content
