/*
 * Compile-time names for the animals' items; ItemManager finds an item by exact, case-sensitive
 * match, so a catalogue entry must use the same spelling.
 */
#pragma once

#include <string_view>

namespace PELLORA {

// Item names of the game's animals.
struct ItemConstants {
  static constexpr std::string_view Item_Bird = "Bird";
  static constexpr std::string_view Item_Spider = "Spider";
  static constexpr std::string_view Item_Monkey = "Monkey";
  static constexpr std::string_view Item_Snake = "Snake";
  static constexpr std::string_view Item_Shark = "Shark";
  static constexpr std::string_view Item_Bull = "Bull";
};

}  // namespace PELLORA
