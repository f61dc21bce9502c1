/*
 * Keeps one skin record per animal, puts the matching textures on the player's models and chooses
 * the skin offered next. OnAwake lays the stored list over the scene's records and Start dresses
 * the models from the result, so the load has to come first. UpgradeSkin carries an unlock
 * through: it changes the record, retextures the model, lets CheckSkin draw another offer or hides
 * the button, and stores the list last. CheckSkin by itself changes the offer in memory only, and
 * the next store writes it.
 */
#include "care/SkinManager.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "care/UnlockManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/Player.h"
#include "screens/UIManager.h"
#include "utilities/JsonHelper.h"
#include "utilities/RandomExtensions.h"

namespace {

const std::string kMainTexture = engine::Material::kMainTex;

// The first material of a player's model: the one its parts share, so that the skin covers the
// whole animal (the scene gives each player model materials of its own); a renderer with none
// gets its own.
engine::Material& MainMaterial(engine::MeshRenderer& renderer) {
  if (std::shared_ptr<engine::Material> shared = renderer.sharedMaterial()) return *shared;
  return *renderer.material();
}
// The Gorilla's two extra materials keep these colours whatever the skin.
constexpr glm::vec4 kGorillaColor0{0.7521325f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGorillaColor1{0.8f, 0.626794f, 0.0f, 1.0f};
constexpr int kGorillaSkinSlot = 2;
// The first and last entries also serve as the lower and upper bounds of a valid skin number, so
// the list has to stay in ascending order.
constexpr std::array<int, 3> kCandidates{1, 2, 3};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// Only JSON integers pass, so 2.0 is refused although it is whole. The comparison is made in 64
// bits, before any narrowing to int, so a huge stored number cannot wrap into the range.
bool InRange(const nlohmann::json& value, int low, int high) {
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= low && v <= high;
}

// Why a stored record cannot be used, or empty when it can.
std::string Fault(const nlohmann::json& record) {
  if (!record.is_object()) return "is not an object";
  // Presence is tested before any member is read, because operator[] on a const json must not be
  // given a key that is absent.
  for (const char* member : {"currentSkin", "unlockSkin", "upgradeSkinIndex"})
    if (!record.contains(member)) return std::string("has no \"") + member + "\"";
  if (!InRange(record["currentSkin"], SkinData::kFirstSkin, SkinData::kLastSkin))
    return "has currentSkin " + record["currentSkin"].dump() + ", not 0 to 3";
  if (!InRange(record["upgradeSkinIndex"], kCandidates.front(), kCandidates.back()))
    return "has upgradeSkinIndex " + record["upgradeSkinIndex"].dump() + ", not 1 to 3";
  const nlohmann::json& unlocked = record["unlockSkin"];
  if (!unlocked.is_array()) return "has an unlockSkin that is not a list";
  for (const nlohmann::json& skin : unlocked)
    if (!InRange(skin, kCandidates.front(), kCandidates.back())) return "unlocks skin " + skin.dump() + ", not 1 to 3";
  // The name is optional and only its type is checked; ReadStored does not copy it, so the scene's
  // name stays in the record.
  if (record.contains("name") && !record["name"].is_string()) return "has a name that is not text";
  return {};
}

}  // namespace

int SkinManager::ReadStored(std::string_view json, std::vector<SkinData>& records) {
  // With exceptions turned off, text that does not parse comes back as a discarded value, which
  // the next test catches before it looks for the list.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains(PELLORA::JsonHelper::kItemsKey) ||
      !document[PELLORA::JsonHelper::kItemsKey].is_array()) {
    engine::Log::Error("SkinManager: the stored \"SkinData\" is not a list of records; the scene's skins stand");
    return 0;
  }
  const nlohmann::json& items = document[PELLORA::JsonHelper::kItemsKey];
  if (items.size() != records.size())
    engine::Log::Error("SkinManager: the stored \"SkinData\" holds " + std::to_string(items.size()) + " records for " +
                       std::to_string(records.size()) + " animals; the animals it lacks keep the scene's skins");
  int taken = 0;
  // Records are matched by position and the shorter list ends the loop. With 12 stored records for
  // 15 animals, animals 12 to 14 keep what the scene gave them; surplus stored records are
  // ignored.
  for (size_t i = 0; i < items.size() && i < records.size(); ++i) {
    const nlohmann::json& record = items[i];
    if (const std::string fault = Fault(record); !fault.empty()) {
      engine::Log::Error("SkinManager: stored skin record " + std::to_string(i) + " " + fault + "; animal " +
                         std::to_string(i) + " keeps the scene's skins");
      // A refused record still uses up its index, so the records after it stay with their own
      // animals. Nothing of it has been copied at this point, so a record is taken whole or not at
      // all.
      continue;
    }
    SkinData& into = records[i];
    into.currentSkin = record["currentSkin"].get<int>();
    into.unlockSkin = record["unlockSkin"].get<std::vector<int>>();
    into.upgradeSkinIndex = record["upgradeSkinIndex"].get<int>();
    ++taken;
  }
  return taken;
}

std::string SkinManager::Write(const std::vector<SkinData>& records) {
  // The ordered variant keeps members in the order they are added; plain nlohmann::json would sort
  // them by key and lose the order SkinData promises.
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const SkinData& r : records) {
    nlohmann::ordered_json record;
    record["name"] = r.name;
    record["currentSkin"] = r.currentSkin;
    record["unlockSkin"] = r.unlockSkin;
    record["upgradeSkinIndex"] = r.upgradeSkinIndex;
    items.push_back(std::move(record));
  }
  nlohmann::ordered_json document;
  document[PELLORA::JsonHelper::kItemsKey] = std::move(items);
  return document.dump(4);
}

void SkinManager::OnAwake() {
  const std::string stored = Progress::Of(world()).SkinData();
  if (!stored.empty()) ReadStored(stored, _SkinData);
}

void SkinManager::Start() {
  if (_SkinData.size() < _PlayerSkinManager.size())
    engine::Log::Error("SkinManager: " + std::to_string(_SkinData.size()) + " skin records for " +
                       std::to_string(_PlayerSkinManager.size()) + " animals; the others wear skin 0");
  for (size_t i = 0; i < _PlayerSkinManager.size(); ++i) {
    // The loop runs over the models, not the records, so a model without a record is still
    // dressed, in skin 0.
    const int s = i < _SkinData.size() ? _SkinData[i].currentSkin : 0;
    ApplySkin(static_cast<int>(i), s);
  }
}

// The index is checked against the skin records only. Passing says nothing about the model, speed
// or button lists, which is why callers test those sizes separately.
bool SkinManager::ValidAnimal(int i, std::string_view operation) const {
  if (i >= 0 && i < static_cast<int>(_SkinData.size())) return true;
  engine::Log::Error("SkinManager: " + std::string(operation) + " for animal " + std::to_string(i) + ", outside the " +
                     std::to_string(_SkinData.size()) + " skin records; nothing changes");
  return false;
}

void SkinManager::UpgradeSkin(int i, int skinIndex) {
  engine::Log::Info(std::string(kLogIndex) + std::to_string(i));
  engine::Log::Info(std::string(kLogSkinIndex) + std::to_string(skinIndex));
  if (!ValidAnimal(i, "UpgradeSkin")) return;
  if (skinIndex < kCandidates.front() || skinIndex > kCandidates.back()) {
    engine::Log::Error("SkinManager: skin " + std::to_string(skinIndex) + " of animal " + std::to_string(i) +
                       " does not exist; nothing changes");
    return;
  }
  SkinData& record = _SkinData[static_cast<size_t>(i)];
  // The new skin has to be in the list before CheckSkin runs below, or it could be drawn as the
  // next offer again.
  record.unlockSkin.push_back(skinIndex);
  record.currentSkin = skinIndex;
  ApplySkin(i, skinIndex);

  // Faster for this load only: the racer's records are built anew with the scene.
  if (Player* player = Player::Instance(); player && i < static_cast<int>(player->_Creatures.size())) {
    Creatures& form = player->_Creatures[static_cast<size_t>(i)];
    form.defaultSpeed += kSpeedBonus;
    form.decreaseSpeed += kSpeedBonus;
  }

  UIManager* ui = UIManager::Instance();
  // The list's length decides here. After skins 1 and 3 the length is 2, so CheckSkin runs and
  // finds skin 2 left; adding 2 makes the length 3 and the button is hidden.
  if (static_cast<int>(record.unlockSkin.size()) > kMaxOfferedUnlocks) {
    if (ui && i < static_cast<int>(ui->animalUpgradeButtons.size()))
      SetActive(ui->animalUpgradeButtons[static_cast<size_t>(i)], false);
  } else {
    CheckSkin(i);
  }
  if (ui) {
    // This has to follow the branch above, which has just shown or hidden this animal's button;
    // only then does hiding the last visible button close the panel too.
    bool anyShown = false;
    for (size_t b = 0; b < ui->animalUpgradeButtons.size() && b < static_cast<size_t>(kPanelButtons); ++b)
      if (const engine::GameObject* button = ui->animalUpgradeButtons[b].get(); button && button->activeInHierarchy())
        anyShown = true;
    if (!anyShown) SetActive(ui->upgradePanel, false);
  }
  // Stored last so that the list also holds the upgradeSkinIndex that CheckSkin may have just
  // picked.
  Store();
}

void SkinManager::CheckSkin(int index) {
  if (!ValidAnimal(index, "CheckSkin")) return;
  SkinData& record = _SkinData[static_cast<size_t>(index)];
  std::vector<int> candidates(kCandidates.begin(), kCandidates.end());
  GameManager* game = GameManager::Instance();
  // A generator of its own, so the race's draws stay those of the run's seed.
  engine::Random rng(PELLORA::RandomExtensions::DeriveSeed(
      world().random().seed(), static_cast<uint64_t>(game ? game->levelCounter : 0), static_cast<uint64_t>(checks_++)));
  PELLORA::RandomExtensions::Shuffle(rng, candidates);
  int pick = 0;
  // There is no early exit, so the last free skin in shuffled order wins. With the order 3, 1, 2
  // and skin 1 unlocked, pick becomes 3 and then 2. Zero can mean "none found" because skin 0 is
  // not a candidate.
  for (int c : candidates)
    if (std::find(record.unlockSkin.begin(), record.unlockSkin.end(), c) == record.unlockSkin.end()) pick = c;
  if (pick == 0) {
    engine::Log::Error("SkinManager: animal " + std::to_string(index) + " has no skin left to offer");
    return;
  }
  // The offer is recorded before the UI is looked up, so it holds even when there is no UIManager
  // to show it.
  record.upgradeSkinIndex = pick;

  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  std::string sprite;
  if (index < static_cast<int>(ui->_UnlockManager.size())) {
    const UnlockManager& previews = ui->_UnlockManager[static_cast<size_t>(index)];
    // Skins on offer count from 1 and sprites from 0, so skin 3 reads _Sprite[2]. If the list is
    // too short the name stays empty, and the picture is still given it.
    if (pick - 1 < static_cast<int>(previews._Sprite.size())) sprite = previews._Sprite[static_cast<size_t>(pick - 1)];
    if (engine::Image* picture = previews._Image.get()) picture->sprite = sprite;
  }
  if (index < static_cast<int>(ui->animalUpgradeButtons.size()))
    SetActive(ui->animalUpgradeButtons[static_cast<size_t>(index)], true);

  // The bonus picture reuses the sprite name found above, so it shows the same skin as the
  // animal's upgrade button.
  if (game && game->isBonusLevel && index == Progress::Of(world()).BonusSkinIndex()) {
    game->isBonusSkinUnlock = true;
    if (engine::Image* bonus = ui->animalSkin.get()) bonus->sprite = sprite;
    SetActive(ui->skinBundle, true);
  }
}

// Most animals have one renderer and one texture per skin, but three indexes differ: the Monkey
// has texture lists of its own, the Duck is drawn by several renderers, and the Gorilla takes its
// skin in material slot 2. A skin without a texture returns early, which leaves the props
// untouched as well.
void SkinManager::ApplySkin(int i, int s) {
  if (i == kMonkeyIndex) {
    ApplyMonkeySkin(s);
  } else if (i >= 0 && i < static_cast<int>(_PlayerSkinManager.size())) {
    const PlayerSkinManager& look = _PlayerSkinManager[static_cast<size_t>(i)];
    if (s < 0 || s >= static_cast<int>(look.textures.size())) {
      engine::Log::Error("SkinManager: no texture for skin " + std::to_string(s) + " of animal " + std::to_string(i) +
                         "; its look stays");
      return;
    }
    const std::shared_ptr<engine::Texture>& texture = look.textures[static_cast<size_t>(s)];
    // The Duck takes its texture from its list entry but its renderers from duckMeshRenderer, so
    // the entry's own skinnedMeshRenderer is not used.
    if (i == kDuckIndex) {
      for (const engine::Ref<engine::MeshRenderer>& part : duckMeshRenderer)
        if (engine::MeshRenderer* renderer = part.get()) MainMaterial(*renderer).SetTexture(kMainTexture, texture);
    } else if (engine::MeshRenderer* renderer = look.skinnedMeshRenderer.get()) {
      if (i == kGorillaIndex) {
        const std::vector<std::shared_ptr<engine::Material>>& own = renderer->materials();
        // Requiring more than 2 materials also covers slots 0 and 1, which are coloured below.
        if (static_cast<int>(own.size()) > kGorillaSkinSlot) {
          own[kGorillaSkinSlot]->SetTexture(kMainTexture, texture);
          own[0]->SetColor(kGorillaColor0);
          own[1]->SetColor(kGorillaColor1);
        } else {
          engine::Log::Error("SkinManager: the Gorilla's model has " + std::to_string(own.size()) +
                             " materials, not 3; its look stays");
        }
      } else {
        MainMaterial(*renderer).SetTexture(kMainTexture, texture);
      }
    }
  }
  // The Monkey's path ends here as well, so its props follow the same rule. Props are only ever
  // switched on: going back to skin 0 would leave them shown.
  if (i >= 0 && i < static_cast<int>(_PlayerSkinManager.size()) && s > 0)
    SetActive(_PlayerSkinManager[static_cast<size_t>(i)].props, true);
}

void SkinManager::ApplyMonkeySkin(int s) {
  // The position in this table is the skin number, and each entry points to the member list with
  // that skin's textures. A further skin needs an entry here, since numbers past the end return
  // without a change.
  static constexpr std::array<std::vector<std::shared_ptr<engine::Texture>> SkinManager::*, 4> kSkins{
      &SkinManager::textureLevel0, &SkinManager::textureLevel1, &SkinManager::textureLevel2,
      &SkinManager::textureLevel3};
  if (s < 0 || s >= static_cast<int>(kSkins.size())) return;
  engine::GameObject* monkey = Monkey.get();
  if (!monkey) return;
  engine::MeshRenderer* renderer = monkey->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  const std::vector<std::shared_ptr<engine::Texture>>& textures = this->*kSkins[static_cast<size_t>(s)];
  // The shared materials: every part of the Monkey drawn with them changes together.
  const std::vector<std::shared_ptr<engine::Material>>& materials = renderer->sharedMaterials();
  // Texture n goes to material n. A missing material or texture skips that slot alone, so the
  // other one still changes.
  for (size_t slot = 0; slot < 2; ++slot)
    if (slot < materials.size() && materials[slot] && slot < textures.size())
      materials[slot]->SetTexture(kMainTexture, textures[slot]);
}

int SkinManager::UnlockedSkins() const {
  int count = 0;
  for (const SkinData& record : _SkinData) {
    // Works on a copy, because sorting the record itself would lose the unlocking order.
    // std::unique only drops neighbouring repeats, hence the sort: 2, 3, 2 becomes 2, 2, 3 and
    // counts as 2 skins.
    std::vector<int> skins = record.unlockSkin;
    std::sort(skins.begin(), skins.end());
    count += static_cast<int>(std::unique(skins.begin(), skins.end()) - skins.begin());
  }
  return count;
}

// Writes the records of all animals each time, not just the one that changed.
void SkinManager::Store() { Progress::Of(world()).SetSkinData(Write(_SkinData)); }
