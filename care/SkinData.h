#pragma once

#include <string>
#include <vector>

// The stored skin state of one animal, indexed by its Animals value. Stored as the JSON list
// "SkinData", members in this order.
struct SkinData {
  static constexpr int kFirstSkin = 0;
  static constexpr int kLastSkin = 3;

  std::string name;
  int currentSkin = 0;          // the skin worn, kFirstSkin .. kLastSkin
  std::vector<int> unlockSkin;  // skins unlocked, in unlocking order; repeats are kept
  int upgradeSkinIndex = 1;     // the skin the next unlock gives, 1 .. kLastSkin
};
