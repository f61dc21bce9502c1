#pragma once

#include <cstddef>

#include "flow/SequenceLoader.h"

// The index of the level with the most stretches in sequence 1: the heaviest attempt the game has.
inline int LongestLevel() {
  auto sequence = SequenceLoader::Load("1");
  int best = 0;
  size_t most = 0;
  for (size_t i = 0; sequence && i < sequence->_Levels.size(); ++i)
    if (sequence->_Levels[i]._Tracks.size() > most) {
      most = sequence->_Levels[i]._Tracks.size();
      best = static_cast<int>(i);
    }
  return best;
}
