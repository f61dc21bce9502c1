#pragma once

namespace engine {

class UiSystem;

// The desktop keys of the UI (Space, the digits, Escape), each turned into a tap at a button's
// on-screen centre through the UI system's tap path. See UiSystem for the rules.
class KeyboardShortcuts {
 public:
  // Handles one key pressed now; false when the key is no shortcut (a digit is none while no
  // digits group is named).
  static bool Handle(UiSystem& ui, int keycode);
  // The 0-based slot of a digit key (1..9 → 0..8, 0 → 9, keypad too), or −1.
  static int DigitSlot(int keycode);
  // How many buttons of the digits group are shown (0 while no group is named).
  static int DigitGroupCount(UiSystem& ui);

 private:
  static void TapMain(UiSystem& ui);
  static void TapDigit(UiSystem& ui, int slot);
  static void Escape(UiSystem& ui);
};

}  // namespace engine
