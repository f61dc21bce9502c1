#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "care/PlayerSkinManager.h"
#include "care/SkinData.h"
#include "engine/core/Ref.h"
#include "utilities/Singleton.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Texture;
}  // namespace engine

// The skins of the player's animals: skin 0 and three more, unlocked one at a time in random
// order (gold, a video, the level-complete claim or a bonus level). Holds every animal's state,
// stores it as "SkinData", dresses the player's models and picks the skin each upgrade button
// offers next. An unlock also makes that animal faster, for this load only.
class SkinManager : public PELLORA::Singleton<SkinManager> {
 public:
  static constexpr int kMonkeyIndex = 4;
  static constexpr int kGorillaIndex = 9;
  static constexpr int kDuckIndex = 14;
  // Once an animal's unlock list holds more than this many entries its button is hidden.
  static constexpr int kMaxOfferedUnlocks = 2;
  // The upgrade panel hides when none of the first this many buttons is shown.
  static constexpr int kPanelButtons = 8;
  // An unlock's speed bonus on both of the form's speeds (m/s).
  static constexpr float kSpeedBonus = 1.0f;
  static constexpr std::string_view kLogIndex = "----------------------------------------------> i = ";
  static constexpr std::string_view kLogSkinIndex = "----------------------------------------------> skinIndex = ";

  std::vector<PlayerSkinManager> _PlayerSkinManager;  // by Animals value
  std::vector<SkinData> _SkinData;                    // the scene's records until the store's replace them
  engine::Ref<engine::GameObject> Monkey;
  // The Monkey's textures for its material 0 and material 1, per skin.
  std::vector<std::shared_ptr<engine::Texture>> textureLevel0;
  std::vector<std::shared_ptr<engine::Texture>> textureLevel1;
  std::vector<std::shared_ptr<engine::Texture>> textureLevel2;
  std::vector<std::shared_ptr<engine::Texture>> textureLevel3;
  std::vector<engine::Ref<engine::MeshRenderer>> duckMeshRenderer;  // every renderer of the Duck

  // Loads the stored list when there is one.
  void OnAwake() override;
  // Dresses every animal in its worn skin.
  void Start() override;

  // Unlocks and wears skin `skinIndex` on animal `i`, then offers the next one or hides the
  // button; stores the list.
  void UpgradeSkin(int i, int skinIndex);
  // Picks the next skin of animal `index` among those not unlocked and shows its button.
  void CheckSkin(int index);

  // Reads a stored list over `records`: each stored record that is sound replaces the record of
  // its index; a list that does not parse, and every record that is short or out of range, is
  // reported and leaves the scene's record. Returns how many records were taken.
  // The skins unlocked over all animals: each animal's different skins in its unlock list.
  int UnlockedSkins() const;

  static int ReadStored(std::string_view json, std::vector<SkinData>& records);
  static std::string Write(const std::vector<SkinData>& records);

 private:
  void ApplySkin(int i, int s);
  void ApplyMonkeySkin(int s);
  void Store();
  bool ValidAnimal(int i, std::string_view operation) const;

  int checks_ = 0;  // mixes into each check's seed
};
