/*
 * Turns controller buttons into key codes and passes them to KeyboardShortcuts::Handle, so a pad
 * press taps through the same path as a key. The slot kept between calls is the only state, and it
 * is re-clamped on each row press.
 */
#include "engine/ui/ControllerShortcuts.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "engine/ui/KeyboardShortcuts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr int kDigitKeys[10] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9, SDLK_0};

}  // namespace

bool ControllerShortcuts::Handle(UiSystem& ui, int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return KeyboardShortcuts::Handle(ui, SDLK_SPACE);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return KeyboardShortcuts::Handle(ui, SDLK_ESCAPE);
    default: break;
  }
  int step = 0;
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: step = -1; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: step = 1; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: step = 0; break;
    default: return false;
  }
  // The row may have changed since the last step (a level with fewer animals).
  const int count = std::min(KeyboardShortcuts::DigitGroupCount(ui), 10);
  if (count == 0) return false;
  // With the slot at 7 and four buttons shown, a step right gives clamp(8, 0, 3) = 3, the last
  // one. The zero-count return above keeps the upper bound from falling below 0.
  slot_ = std::clamp(slot_ + step, 0, count - 1);
  return KeyboardShortcuts::Handle(ui, kDigitKeys[slot_]);
}

}  // namespace engine
