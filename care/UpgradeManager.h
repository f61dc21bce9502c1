#pragma once

#include <memory>
#include <string>
#include <vector>

#include "care/AnimalUpgrade.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// A racer's skin levels per animal (0 to 2), stored as an integer array under a key of its own:
// "Enemy1AnimalSkinLevel" for rival 1, "Enemy2AnimalSkinLevel" for rival 2. Each rival carries
// one; it dresses the rival's models by level, and the game controller raises it at fixed level
// numbers.
class UpgradeManager : public engine::Component {
 public:
  // Animals 0 (Leopard) to 9 (Gorilla) have skin levels; a missing array reads as this many zeros.
  static constexpr int kSkinAnimalCount = 10;
  // Stored levels never exceed this.
  static constexpr int kMaxSkinLevel = 2;
  static constexpr int kMonkeyIndex = 4;

  // Indexed by Animals value; at least kSkinAnimalCount records for a full look (fewer are
  // reported and the missing animals keep their look).
  std::vector<AnimalUpgrade> _AnimalUpgrade;
  // Skin level per animal index; kSkinAnimalCount long once loaded. An element may grow past
  // kMaxSkinLevel in memory; the store never sees that.
  std::vector<int> animalSkinLevel;
  // The Monkey's model; it is dressed through its two shared materials with the lists below.
  engine::Ref<engine::GameObject> Monkey;
  // The Monkey's textures for material 0 and material 1 at skin level 0, 1 and 2.
  std::vector<std::shared_ptr<engine::Texture>> textureLevel0;
  std::vector<std::shared_ptr<engine::Texture>> textureLevel1;
  std::vector<std::shared_ptr<engine::Texture>> textureLevel2;

  // Loads the levels stored under `playerPrefs` (a stored array shorter than kSkinAnimalCount
  // counts its missing animals as level 0) and applies the look of every animal 0 to 9.
  void GetAnimalUpgrade(const std::string& playerPrefs);
  // Raises the skin level of the animal at `index` by one; while the raised level is at most
  // kMaxSkinLevel, stores the whole array under `playerPrefs` and dresses that animal. An index
  // outside the array or a key that is not a skin-level key is reported and changes nothing.
  void UpgradeAnimal(int index, const std::string& playerPrefs);

 private:
  // Reads the stored array into animalSkinLevel; false when the key is unknown (reported).
  bool Load(const std::string& playerPrefs);
  void ApplyLook(int index, int level);
  void ApplyMonkeyLook(int level);
};
