#pragma once

#include <string>

namespace engine {

// Which buttons the keyboard shortcuts tap, named by the group tag the buttons carry
// (Button::shortcutGroup); the game names the groups, "" names none.
struct ShortcutGroups {
  std::string space = "main";  // Space: the topmost shown button of this group (Button::kMainGroup)
  std::string digits;          // 1–9 and 0: the first to tenth shown button of this group in reading order
};

}  // namespace engine
