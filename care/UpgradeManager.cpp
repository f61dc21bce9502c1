/*
 * Dresses animal models by skin level, using one of three stored level arrays that the caller
 * names by key. GetAnimalUpgrade loads the array and dresses every animal; UpgradeAnimal raises
 * one level, writes the array back and redresses that animal alone. Both share animalSkinLevel,
 * which UpgradeAnimal loads only when it is empty, so one object has to keep to one key.
 */
#include "care/UpgradeManager.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "flow/Progress.h"

namespace {

const std::string kMainTexture = engine::Material::kMainTex;

// The stored skin-level arrays by key, with their typed accessors.
struct SkinLevelKey {
  std::string_view key;
  std::vector<int32_t> (Progress::*read)(int) const;
  void (Progress::*write)(std::span<const int32_t>);
};

// Each row ties a key to the getter and setter of the same array, so a load and a later write
// reach the same stored data. A further array needs a row here, or FindKey turns its key down.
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

bool UpgradeManager::Load(const std::string& playerPrefs) {
  const SkinLevelKey* k = FindKey(playerPrefs);
  if (!k) return false;
  const std::vector<int32_t> stored = (Progress::Of(world()).*(k->read))(kSkinAnimalCount);
  animalSkinLevel.assign(stored.begin(), stored.end());
  // A malformed array reads as empty: its missing animals count as level 0.
  if (animalSkinLevel.size() < static_cast<size_t>(kSkinAnimalCount)) animalSkinLevel.resize(kSkinAnimalCount, 0);
  return true;
}

void UpgradeManager::GetAnimalUpgrade(const std::string& playerPrefs) {
  if (!Load(playerPrefs)) return;
  if (_AnimalUpgrade.size() < static_cast<size_t>(kSkinAnimalCount))
    engine::Log::Error("UpgradeManager \"" + name() + "\": " + std::to_string(_AnimalUpgrade.size()) +
                       " animal looks for " + std::to_string(kSkinAnimalCount) +
                       " animals; the others keep their look");
  // ApplyLook is called even for indexes past the end of _AnimalUpgrade, because the Monkey's
  // textures are not kept in that list.
  for (int i = 0; i < kSkinAnimalCount; ++i) {
    const int level = animalSkinLevel[static_cast<size_t>(i)];
    ApplyLook(i, level);
    if (i < static_cast<int>(_AnimalUpgrade.size())) {
      const AnimalUpgrade& look = _AnimalUpgrade[static_cast<size_t>(i)];
      // A loaded level may already lie beyond the one that brings the props, so this compares with
      // >=; UpgradeAnimal, which climbs one level at a time, can test for equality.
      if (look.props && level >= look.propsActiveLevel) look.props->SetActive(true);
    }
  }
}

void UpgradeManager::UpgradeAnimal(int index, const std::string& playerPrefs) {
  const SkinLevelKey* k = FindKey(playerPrefs);
  if (!k) return;
  // Loading on first use lets an upgrade work without an earlier GetAnimalUpgrade.
  if (animalSkinLevel.empty() && !Load(playerPrefs)) return;
  if (index < 0 || index >= static_cast<int>(animalSkinLevel.size())) {
    engine::Log::Error("UpgradeManager: animal index " + std::to_string(index) + " is outside the " +
                       std::to_string(animalSkinLevel.size()) + " skin levels of " + playerPrefs);
    return;
  }
  const int raised = ++animalSkinLevel[static_cast<size_t>(index)];
  if (raised > kMaxSkinLevel) return;
  // The setter takes a span of int32_t over the whole array, so all levels are copied into a
  // vector that lives until the call is done.
  const std::vector<int32_t> levels(animalSkinLevel.begin(), animalSkinLevel.end());
  Progress progress = Progress::Of(world());
  (progress.*(k->write))(levels);
  ApplyLook(index, raised);
  if (index < static_cast<int>(_AnimalUpgrade.size())) {
    const AnimalUpgrade& look = _AnimalUpgrade[static_cast<size_t>(index)];
    if (look.props && raised == look.propsActiveLevel) look.props->SetActive(true);
  }
}

void UpgradeManager::ApplyLook(int index, int level) {
  // Tested before the range check, so the Monkey is dressed even when _AnimalUpgrade is too short
  // to reach its index.
  if (index == kMonkeyIndex) {
    ApplyMonkeyLook(level);
    return;
  }
  // Returns without a message, since GetAnimalUpgrade has already reported a list that is too
  // short.
  if (index < 0 || index >= static_cast<int>(_AnimalUpgrade.size())) return;
  const AnimalUpgrade& look = _AnimalUpgrade[static_cast<size_t>(index)];
  if (level < 0 || level >= static_cast<int>(look.textures.size())) {
    engine::Log::Error("UpgradeManager \"" + name() + "\": no texture for skin level " + std::to_string(level) +
                       " of animal " + std::to_string(index) + "; its look stays");
    return;
  }
  engine::MeshRenderer* renderer = look.skinnedMeshRenderer.get();
  if (!renderer) return;  // a racer without this model
  renderer->material()->SetTexture(kMainTexture, look.textures[static_cast<size_t>(level)]);
}

void UpgradeManager::ApplyMonkeyLook(int level) {
  // The position in the table is the skin level, so levels 0 to 2 select textureLevel0 to
  // textureLevel2.
  static constexpr std::array<std::vector<std::shared_ptr<engine::Texture>> UpgradeManager::*, 3> kLevels{
      &UpgradeManager::textureLevel0, &UpgradeManager::textureLevel1, &UpgradeManager::textureLevel2};
  if (level < 0 || level >= static_cast<int>(kLevels.size())) return;  // above 2: nothing changes
  engine::GameObject* monkey = Monkey.get();
  if (!monkey) return;
  engine::MeshRenderer* renderer = monkey->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  const std::vector<std::shared_ptr<engine::Texture>>& textures = this->*kLevels[static_cast<size_t>(level)];
  // The shared materials: every part of the model drawn with them changes together.
  const std::vector<std::shared_ptr<engine::Material>>& materials = renderer->sharedMaterials();
  // Texture 0 goes to material 0 and texture 1 to material 1; a model with a single material just
  // gets the first.
  for (size_t slot = 0; slot < 2; ++slot) {
    if (slot < materials.size() && materials[slot] && slot < textures.size())
      materials[slot]->SetTexture(kMainTexture, textures[slot]);
  }
}
