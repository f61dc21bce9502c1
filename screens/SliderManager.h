#pragma once

#include <string>

// The unlock bar's look for one animal: its picture fills the bar, its name is shown when the
// animal unlocks. One record per Animals value, in enumeration order.
struct SliderManager {
  std::string name;        // authoring label
  std::string _Spirite;    // sprite of the animal: the bar's fill and its dark background
  std::string unlockText;  // the animal's name as the unlock shows it
};
