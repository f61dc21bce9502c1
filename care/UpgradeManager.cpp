#include "care/UpgradeManager.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/Progress.h"

namespace {

// The stored skin-level arrays by key, with their typed accessors.
struct SkinLevelKey {
  std::string_view key;
  std::vector<int32_t> (Progress::*read)(int) const;
  void (Progress::*write)(std::span<const int32_t>);
};

constexpr std::array<SkinLevelKey, 3> kSkinLevelKeys{{
    {ProgressKeys::kEnemy1AnimalSkinLevel, &Progress::Enemy1AnimalSkinLevel, &Progress::SetEnemy1AnimalSkinLevel},
    {ProgressKeys::kEnemy2AnimalSkinLevel, &Progress::Enemy2AnimalSkinLevel, &Progress::SetEnemy2AnimalSkinLevel},
    {ProgressKeys::kAnimalSkinLevel, &Progress::AnimalSkinLevel, &Progress::SetAnimalSkinLevel},
}};

const SkinLevelKey* FindKey(std::string_view key) {
  for (const SkinLevelKey& k : kSkinLevelKeys)
    if (k.key == key) return &k;
  engine::Log::Error("UpgradeManager: \"" + std::string(key) + "\" is not a skin-level key");
  return nullptr;
}

}  // namespace

void UpgradeManager::UpgradeAnimal(int index, const std::string& key) {
  const SkinLevelKey* k = FindKey(key);
  if (!k) return;
  Progress progress = Progress::Of(world());
  if (animalSkinLevel.empty()) {
    const std::vector<int32_t> stored = (progress.*(k->read))(kSkinAnimalCount);
    animalSkinLevel.assign(stored.begin(), stored.end());
  }
  if (index < 0 || index >= static_cast<int>(animalSkinLevel.size())) {
    engine::Log::Error("UpgradeManager: animal index " + std::to_string(index) + " is outside the " +
                       std::to_string(animalSkinLevel.size()) + " skin levels of " + key);
    return;
  }
  const int raised = ++animalSkinLevel[static_cast<size_t>(index)];
  if (raised > kMaxSkinLevel) return;
  const std::vector<int32_t> levels(animalSkinLevel.begin(), animalSkinLevel.end());
  (progress.*(k->write))(levels);
  // The rival's model shows its new skin once the rival skins are built.
}
