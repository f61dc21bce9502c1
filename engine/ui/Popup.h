#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Button;

// Marks a popup for the Escape key: Escape closes the topmost shown popup instead of asking
// to quit. Closing taps `closeButton` where it is on screen (so a hidden or covered close
// button cannot be pressed: nothing happens); without a close button it runs `closeAction`;
// with neither it hides the popup's object.
class Popup : public UiElement {
 public:
  Popup() : UiElement(Kind::Popup) {}

  Ref<Button> closeButton;
  std::function<void()> closeAction;  // may be empty
};

}  // namespace engine
