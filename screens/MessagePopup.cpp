/*
 * Writes the popup's two texts and switches its panel on or off; each empty handle is skipped
 * without stopping the rest.
 */
#include "screens/MessagePopup.h"

#include "engine/ui/Text.h"

void MessagePopup::ShowPopup(const std::string& titleText, const std::string& contentText) {
  if (engine::Text* label = title.get()) label->text = titleText;
  if (engine::Text* label = content.get()) label->text = contentText;
  if (engine::GameObject* popup = Popup.get()) popup->SetActive(true);
}

void MessagePopup::HidePopup() {
  if (engine::GameObject* popup = Popup.get()) popup->SetActive(false);
}
