#include "engine/ui/KeyboardShortcuts.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Digit keys in slot order: slot i is the (i + 1)-th button of the group in reading order; 0 is the tenth.
constexpr std::array<int, 10> kDigits = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5,
                                         SDLK_6, SDLK_7, SDLK_8, SDLK_9, SDLK_0};
constexpr std::array<int, 10> kKeypadDigits = {SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4, SDLK_KP_5,
                                               SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9, SDLK_KP_0};

bool Shown(const UiNode& node) { return node.rect && node.size.x > 0.0f && node.size.y > 0.0f; }

}  // namespace

int KeyboardShortcuts::DigitSlot(int keycode) {
  for (size_t i = 0; i < kDigits.size(); ++i)
    if (kDigits[i] == keycode || kKeypadDigits[i] == keycode) return static_cast<int>(i);
  return -1;
}

int KeyboardShortcuts::DigitGroupCount(UiSystem& ui) {
  const std::string& group = ui.shortcutGroups.digits;
  if (group.empty()) return 0;
  const auto& nodes = ui.Nodes();
  return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&group](const UiNode& node) {
    return node.button && node.button->shortcutGroup == group && Shown(node);
  }));
}

bool KeyboardShortcuts::Handle(UiSystem& ui, int keycode) {
  if (keycode == SDLK_SPACE && !ui.shortcutGroups.space.empty()) {
    TapMain(ui);
    return true;
  }
  if (keycode == SDLK_ESCAPE) {
    Escape(ui);
    return true;
  }
  if (const int slot = DigitSlot(keycode); slot >= 0 && !ui.shortcutGroups.digits.empty()) {
    TapDigit(ui, slot);
    return true;
  }
  return false;
}

void KeyboardShortcuts::TapMain(UiSystem& ui) {
  const std::string& group = ui.shortcutGroups.space;
  const auto& nodes = ui.Nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->button && it->button->shortcutGroup == group && Shown(*it)) {
      ui.TapAt(it->center);  // copies the point before the tap re-measures the nodes
      return;
    }
  }
}

void KeyboardShortcuts::TapDigit(UiSystem& ui, int slot) {
  const std::string& group = ui.shortcutGroups.digits;
  std::vector<const UiNode*> shown;
  for (const UiNode& node : ui.Nodes())
    if (node.button && node.button->shortcutGroup == group && Shown(node)) shown.push_back(&node);
  // Reading order: the top row first, each row from the left. Buttons whose centres lie within
  // half a button's height of each other share a row, so a slightly uneven row still reads as one.
  std::stable_sort(shown.begin(), shown.end(), [](const UiNode* a, const UiNode* b) {
    const float sameRow = 0.5f * std::min(a->size.y, b->size.y);
    if (std::abs(a->center.y - b->center.y) > sameRow) return a->center.y > b->center.y;  // y is up
    return a->center.x < b->center.x;
  });
  if (slot < static_cast<int>(shown.size())) ui.TapAt(glm::vec2(shown[static_cast<size_t>(slot)]->center));
}

void KeyboardShortcuts::Escape(UiSystem& ui) {
  Popup* popup = nullptr;
  const auto& nodes = ui.Nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend() && !popup; ++it) popup = it->popup;
  if (!popup) {
    ui.quitRequested.Raise();
    return;
  }
  if (Button* close = popup->closeButton.get()) {
    // Only where it is shown: a hidden or empty close button means the popup cannot close yet.
    for (const UiNode& node : ui.Nodes()) {
      if (node.button == close && Shown(node)) {
        ui.TapAt(node.center);
        // Leave at once: the tap may re-measure the nodes this loop is walking.
        return;
      }
    }
    // A popup that has a close button never falls through to closeAction or to being hidden.
    return;
  }
  if (popup->closeAction) {
    popup->closeAction();
    return;
  }
  popup->gameObject().SetActive(false);
}

}  // namespace engine
