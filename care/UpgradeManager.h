#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// A racer's skin levels per animal (0 to 2), stored as an integer array under a key of its own:
// "Enemy1AnimalSkinLevel" for rival 1, "Enemy2AnimalSkinLevel" for rival 2. Each rival carries
// one; the game controller raises them at fixed level numbers.
class UpgradeManager : public engine::Component {
 public:
  // Animals 0 (Leopard) to 9 (Gorilla) have skin levels; a missing array reads as this many zeros.
  static constexpr int kSkinAnimalCount = 10;
  // Stored levels never exceed this.
  static constexpr int kMaxSkinLevel = 2;

  // Skin level per animal index; read from the store when first needed (kSkinAnimalCount long).
  // An element may grow past kMaxSkinLevel in memory; the store never sees that.
  std::vector<int> animalSkinLevel;

  // Raises the skin level of the animal at `index` by one and stores the whole array under
  // `key`, but only while the raised level is at most kMaxSkinLevel. An index outside the array
  // or a key that is not a skin-level key is reported and changes nothing.
  void UpgradeAnimal(int index, const std::string& key);
};
