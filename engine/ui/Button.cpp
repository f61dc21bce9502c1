/*
 * Chooses a button's tint, where not being interactable outranks being pressed, and raises onClick
 * only while interactable, enabled and active.
 */
#include "engine/ui/Button.h"

namespace engine {

glm::vec4 Button::tint(bool groupInteractable) const {
  if (transition == Transition::None) return glm::vec4(1.0f);
  if (!interactable || !groupInteractable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Raise();
  return true;
}

}  // namespace engine
