#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "utilities/CoinManager.h"
#include "utilities/GameSettings.h"
#include "utilities/JsonHelper.h"

namespace engine {
class World;
}

// Every key of the stored progress, in one place. The comments give the kind and the value a
// read of a missing key returns.
struct ProgressKeys {
  static constexpr std::string_view kLevelManager = "LevelManager";                    // int, 0
  static constexpr std::string_view kLevelCounter = "LevelCounter";                    // int, 1
  static constexpr std::string_view kIsBonusLevel = "IsBonusLevel";                    // bool, false
  static constexpr std::string_view kIsBonusComplete = "IsBonusComplete";              // bool, false
  static constexpr std::string_view kBonusLevel = "BonusLevel";                        // int, 0
  static constexpr std::string_view kBonusSkinIndex = "BonusSkinIndex";                // int, 0
  static constexpr std::string_view kGold = "Gold";                                    // int, 0
  static constexpr std::string_view kIsMute = "IsMute";                                // int, 0
  static constexpr std::string_view kIsVibration = "IsVibration";                      // int, 0
  static constexpr std::string_view kAnimalSkinLevel = "AnimalSkinLevel";              // int array, 0s
  static constexpr std::string_view kEnemy1AnimalSkinLevel = "Enemy1AnimalSkinLevel";  // int array, 0s
  static constexpr std::string_view kEnemy2AnimalSkinLevel = "Enemy2AnimalSkinLevel";  // int array, 0s
  static constexpr std::string_view kSkinData = "SkinData";                            // JSON list, ""
  static constexpr std::string_view kFeedAnimals = "FeedAnimals";                      // JSON list, ""
  static constexpr std::string_view kGetPrevDate = "GetPrevDate";                      // string, "" (no default)
  static constexpr std::string_view kIsFoodTutorialFinish = "IsFoodTutorialFinish";    // bool, false (no default)
  static constexpr std::string_view kSequenceNumber = "sequenceNumber";                // string, "1"
  static constexpr std::string_view kIsABApplied = "IsABApplied";                      // bool, true
  static constexpr std::string_view kSound = PELLORA::GameSettings::kSoundKey;         // string, never read
  static constexpr std::string_view kVibrate = PELLORA::GameSettings::kVibrateKey;     // string, never read
  // Keys of the maker's library.
  static constexpr std::string_view kCoins = PELLORA::CoinManager::kCoinsKey;  // int, 0
  // An unlockable item's progress is stored under the item's own name (int, 0); a cached remote
  // value under this prefix followed by the variable's name (float or int, the current value).
  static constexpr std::string_view kRemoteCachePrefix = "max";

  static constexpr int kLevelManagerDefault = 0;
  static constexpr int kLevelCounterDefault = 1;
  static constexpr bool kIsABAppliedDefault = true;
  static constexpr std::string_view kSequenceNumberDefault = "1";
  static constexpr int32_t kSkinLevelDefault = 0;  // every element of a missing skin-level array

  // The values a stored number may hold; anything else only an edited or damaged store holds.
  static constexpr int kLevelIndexMax = 79;
  // Far below the 32-bit limit, so that a counter or a sum of two amounts never wraps.
  static constexpr int kCounterMax = 999'999'999;
  static constexpr int kGoldMax = kCounterMax;
  static constexpr int kBonusCourseMax = 2;
  static constexpr int kBonusSkinIndexMax = 9;
  static constexpr int32_t kSkinLevelMax = 2;
  // The texts of the never-read "Sound" and "Vibrate" keys.
  static constexpr std::string_view kTrueText = PELLORA::GameSettings::kTrueText;
  static constexpr std::string_view kFalseText = PELLORA::GameSettings::kFalseText;
};

// Typed access to the stored progress, so that no caller spells a key or a default. Every stored
// number is checked against its range as it is read: a value outside gets one error line naming
// the key and the value, and the nearest sound value is used and written back. A value that
// cannot be read at all (a key stored under another kind, a malformed integer array, a JSON list
// that is no list) gets one error line too and is removed, so that the next commit leaves the
// key's default in the file and the next load is quiet. A light view of the world's store:
// copy it freely, keep it no longer than the store.
class Progress {
 public:
  explicit Progress(engine::PrefsStore& store) : store_(&store) {}
  // The store of the world; throws std::logic_error when the world has none.
  static Progress Of(engine::World& world);

  engine::PrefsStore& store() const { return *store_; }
  // The explicit flush.
  bool Flush() { return store_->Save(); }

  // Index of the current level in the sequence's level list.
  int LevelManager() const;
  void SetLevelManager(int index);
  // Level number shown to the player.
  int LevelCounter() const;
  void SetLevelCounter(int number);
  bool IsBonusLevel() const;
  void SetIsBonusLevel(bool value);
  bool IsBonusComplete() const;
  void SetIsBonusComplete(bool value);
  // Bonus course played next: 0, 1 or 2.
  int BonusLevel() const;
  void SetBonusLevel(int course);
  // Animal index whose skin a bonus level can award: 0 to 9.
  int BonusSkinIndex() const;
  void SetBonusSkinIndex(int index);
  int Gold() const;
  // For the one read that has another default (the remote test's debug mode).
  int Gold(int defaultValue) const;
  // Kept within 0 to kGoldMax.
  void SetGold(int gold);
  // `gold` + `amount`, saturated to 0 .. kGoldMax: no payout makes gold wrap.
  static int AddGold(int gold, int amount);
  // The next level number, never past kCounterMax.
  static int NextCounter(int counter);
  // 1: sound muted.
  int IsMute() const;
  void SetIsMute(int value);
  // 1: haptics switched off.
  int IsVibration() const;
  void SetIsVibration(int value);

  // Skin level per animal index; a missing key reads as `size` zeros.
  std::vector<int32_t> AnimalSkinLevel(int size) const;
  void SetAnimalSkinLevel(std::span<const int32_t> levels);
  std::vector<int32_t> Enemy1AnimalSkinLevel(int size) const;
  void SetEnemy1AnimalSkinLevel(std::span<const int32_t> levels);
  std::vector<int32_t> Enemy2AnimalSkinLevel(int size) const;
  void SetEnemy2AnimalSkinLevel(std::span<const int32_t> levels);

  // JSON lists, stored as text; empty when nothing is stored (or what was stored is no list).
  std::string SkinData() const;
  void SetSkinData(std::string_view json);
  std::string FeedAnimals() const;
  void SetFeedAnimals(std::string_view json);
  // The records of a JSON list; empty when nothing is stored, so that the reader keeps the
  // records the scene gave it. A list whose records are not T's is logged once and removed.
  template <class T>
  std::optional<std::vector<T>> SkinDataRecords() const {
    return Records<T>(ProgressKeys::kSkinData);
  }
  template <class T>
  std::optional<std::vector<T>> FeedAnimalsRecords() const {
    return Records<T>(ProgressKeys::kFeedAnimals);
  }

  // Decimal text of a date-time; empty when missing.
  std::string GetPrevDate() const;
  void SetGetPrevDate(std::string_view dateText);
  bool IsFoodTutorialFinish() const;
  void SetIsFoodTutorialFinish(bool value);
  // Number of the level-sequence asset, normally "1" to "4".
  std::string SequenceNumber() const;
  void SetSequenceNumber(std::string_view number);
  bool IsABApplied() const;
  void SetIsABApplied(bool value);

  // Written for the record only: "True" while sound is paused / while haptics are on.
  std::string Sound() const;
  void SetSound(bool soundPaused);
  std::string Vibrate() const;
  void SetVibrate(bool hapticsOn);

  // The maker's coin total.
  int Coins() const;
  void SetCoins(int coins);
  // Unlock progress of an unlockable item, under the item's name.
  int ItemUnlockProgress(std::string_view itemName) const;
  void SetItemUnlockProgress(std::string_view itemName, int progress);
  // Cached remote values; a missing one reads as the variable's current value.
  float CachedRemoteFloat(std::string_view variableName, float currentValue) const;
  void SetCachedRemoteFloat(std::string_view variableName, float value);
  int CachedRemoteInt(std::string_view variableName, int currentValue) const;
  void SetCachedRemoteInt(std::string_view variableName, int value);

 private:
  static std::string RemoteCacheKey(std::string_view variableName);
  // Reports and removes `key` when it is stored under another kind than `kind`.
  void RemoveWrongKind(std::string_view key, std::string_view kind) const;
  bool CheckedBool(std::string_view key, bool defaultValue) const;
  std::string CheckedString(std::string_view key, std::string_view defaultValue) const;
  std::string CheckedList(std::string_view key) const;
  template <class T>
  std::optional<std::vector<T>> Records(std::string_view key) const {
    const std::string text = CheckedList(key);
    if (text.empty()) return std::nullopt;
    std::optional<std::vector<T>> records = PELLORA::JsonHelper::TryFromJson<T>(text);
    if (!records) store_->DeleteKey(key);  // FromJson has said why
    return records;
  }
  int CheckedInt(std::string_view key, int defaultValue, int lo, int hi) const;
  std::vector<int32_t> CheckedSkinLevels(std::string_view key, int size) const;

  engine::PrefsStore* store_;  // never null
};
