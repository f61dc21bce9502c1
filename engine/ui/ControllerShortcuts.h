#pragma once

namespace engine {

class UiSystem;

// A game controller's buttons (SDL_GameControllerButton values) as the keyboard's shortcuts, with
// the same rules: A is Space (the main button), B and Back are Escape. The D-pad's left and right
// and the shoulders step along the digits group's shown buttons, left to right, and press the one
// stepped to; up and down press the current one again. The step stops at either end of the row.
class ControllerShortcuts {
 public:
  // Handles one button pressed now; false when the button is no shortcut or no button of the
  // row is shown.
  bool Handle(UiSystem& ui, int sdlButton);
  // The 0-based slot of the row last stepped to.
  int slot() const { return slot_; }

 private:
  int slot_ = 0;
};

}  // namespace engine
