#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class Image;
class Text;
class VirtualJoystick;
}  // namespace engine

class MessagePopup;
class UIManager;

namespace content {

class HudProgressRange;

// What the rest of the scene wires to the HUD, besides the HUD controller's own fields.
struct HudHandles {
  engine::Ref<engine::GameObject> canvas;  // "MainGameCanvas"
  engine::Ref<UIManager> ui;
  engine::Ref<engine::GameObject> tapToPlay;  // the pulsing prompt inside the tap-to-play button
  engine::Template notification;              // the toast
  engine::Ref<engine::GameObject> popupOkButton;
  // The player's hint widgets.
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Text> huntingText;
  engine::Ref<engine::VirtualJoystick> joystick;  // on the bonus-level touch pad
  engine::Ref<HudProgressRange> progressRange;    // fits the progress bar to the course
  std::vector<engine::Ref<engine::Image>> rivalDots;  // the rivals' marks' colours, rival 1 then 2
  // Main-page toggles and their two faces each (index 0: on, 1: off), all faces hidden.
  engine::Ref<engine::Button> muteButton;
  engine::Ref<engine::Button> vibrateButton;
  std::vector<engine::Ref<engine::GameObject>> soundFaces;
  std::vector<engine::Ref<engine::GameObject>> vibrationFaces;
  // Popup buttons that the UI controller has no field for.
  engine::Ref<engine::Button> continueButton;   // level complete: next level
  engine::Ref<engine::Button> skinOfferButton;  // level complete: opens the new-skin panel
  engine::Ref<engine::Button> bonusPlayButton;  // takes the bonus offer by video
  engine::Ref<engine::Button> bonusNoThanksButton;
  engine::Ref<engine::Button> messageCloseButton;
  engine::Ref<MessagePopup> messages;            // on an always-shown holder
  engine::Ref<engine::GameObject> messagePopup;  // the message popup's panel, hidden
  engine::Ref<engine::Text> messageTitle;
  engine::Ref<engine::Text> messageContent;
  // Debug level picker: button i loads level index debugLevelIndexes[i].
  std::vector<engine::Ref<engine::Button>> debugLevelButtons;
  std::vector<int> debugLevelIndexes;
};

}  // namespace content
