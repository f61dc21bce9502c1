#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// A rival's (or the player's) skin levels per animal, stored under a key of its own.
class UpgradeManager : public engine::Component {
 public:
  // Raises the skin level of the animal at `index` by one and stores it under `key`.
  void UpgradeAnimal(int index, const std::string& key);
};
