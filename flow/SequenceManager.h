#pragma once

#include <vector>

#include "flow/Levels.h"
#include "racers/Animals.h"

namespace PELLORA {

// A level-sequence asset: the levels in play order and the order in which animals are offered.
// A loaded sequence is well formed (SequenceLoader checks it): at least kMinimumLevels levels,
// each with at least one stretch, and an animalOrder of all fifteen animals, each once.
struct SequenceManager {
  // Level indexes 0 to 79 are played, so every sequence holds at least this many levels.
  static constexpr int kMinimumLevels = 80;

  // Index = the controller's level index.
  std::vector<Levels> _Levels;
  // Entry k is the k-th animal shown by the feeding screen and offered by the upgrade buttons.
  std::vector<Animals> animalOrder;

  friend bool operator==(const SequenceManager&, const SequenceManager&) = default;
};

}  // namespace PELLORA
