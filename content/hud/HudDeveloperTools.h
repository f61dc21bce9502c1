#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class World;
}  // namespace engine

namespace PELLORA {
class DeveloperOptions;
class ItemManager;
class SettingsManager;
}  // namespace PELLORA

class UIManager;

namespace content {

// The maker's library tools in the scene: the settings panel (two switches, three links), the
// hidden developer mode (a five-second hold on the title opens the password panel), the
// frame-rate counters and the developer buttons shown in that mode, the item unlock panel with
// a small demo catalogue, and the confetti effects.
class HudDeveloperTools {
 public:
  // Names the scene tests look for.
  static constexpr const char* kCanvasName = "DeveloperCanvas";
  static constexpr const char* kItemCanvasName = "Canvas";  // the item panel's own canvas

  struct Parts {
    engine::Ref<PELLORA::SettingsManager> settings;
    engine::Ref<engine::Button> settingsButton;  // on the main page: opens the panel
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> soundToggle;
    engine::Ref<engine::Button> vibrateToggle;
    engine::Ref<engine::Button> privacyButton;
    engine::Ref<engine::Button> appUrlButton;
    engine::Ref<engine::Button> moreGamesButton;
    engine::Ref<engine::Button> settingsClose;

    engine::Ref<PELLORA::DeveloperOptions> developer;
    engine::Ref<engine::Button> hiddenTrigger;  // over the title on the main page
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::Text> passwordText;
    engine::Ref<engine::Button> loginButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> devModeOffButton;

    engine::Ref<engine::GameObject> counters;  // FPS and performance labels
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> performanceText;
    engine::Ref<engine::Button> itemButton;      // developer mode: adds 40 % to the next demo item
    engine::Ref<engine::Button> confettiButton;  // developer mode: the next confetti kind

    engine::Ref<PELLORA::ItemManager> items;
    engine::Ref<engine::GameObject> itemCanvas;
  };

  static Parts Build(engine::World& world, UIManager& ui);

  // The demo item that the item button fills next (the first not yet full), or "".
  static const char* kDemoItems[3];
  static constexpr int kDemoStep = 40;
};

}  // namespace content
