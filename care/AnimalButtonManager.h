#pragma once

#include <string>
#include <vector>

#include "racers/Animals.h"

// The animal forms of one level index, as the scene lists them. The revive marks the form it gives
// back as offered; nothing reads the marks back.
struct AnimalButtonManager {
  std::string levelNumber;        // label of the level
  std::vector<Animals> _Animals;  // the forms of that level, in stretch order
  std::vector<bool> isActive;     // by Animals value (kAnimalCount entries)
};
