#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneInstance.h"

namespace engine {
class Text;
}

// The HUD's message popup: a title and a body text over a panel that starts hidden.
class MessagePopup : public engine::Component {
 public:
  static MessagePopup* Instance() { return engine::SceneInstance<MessagePopup>::Get(); }

  engine::Ref<engine::GameObject> Popup;  // the popup object; hidden at start
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> content;

  // Writes both texts and shows the popup.
  void ShowPopup(const std::string& title, const std::string& content);
  // For the popup's close button.
  void HidePopup();
};
