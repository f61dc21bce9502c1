/*
 * Gives typed access to the player's saved values in the world's preference store. Nothing is
 * cached here: a getter reads the store on every call and a setter writes straight to it, so
 * separate Progress objects made from one world see each other's changes. Plain numbers and text
 * go directly to the store, while most flags and the integer lists pass through StoredForms, which
 * must be used for both reading and writing them. Values are not range-checked on the way in or
 * out, which leaves limits and wrapping to the callers.
 */
#include "flow/Progress.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "flow/StoredForms.h"

using K = ProgressKeys;

Progress Progress::Of(engine::World& world) {
  // The store must already be a system of the world; its absence is a setup mistake, so it throws
  // rather than running on without saved progress.
  auto* store = world.GetSystem<engine::PrefsStore>();
  if (!store)
    throw std::logic_error(
        "Progress::Of: the world has no PrefsStore system; add one with world.AddSystem<engine::PrefsStore>() "
        "before the scene is built");
  // The result refers to the world's own store and does not copy it, so it must not be used after
  // that store is gone.
  return Progress(*store);
}

// The defaults here and for the level counter come from ProgressKeys, not a literal 0, so a new
// player's starting point is changed there.
int Progress::LevelManager() const { return store_->GetInt(K::kLevelManager, K::kLevelManagerDefault); }
void Progress::SetLevelManager(int index) { store_->SetInt(K::kLevelManager, index); }
int Progress::LevelCounter() const { return store_->GetInt(K::kLevelCounter, K::kLevelCounterDefault); }
void Progress::SetLevelCounter(int number) { store_->SetInt(K::kLevelCounter, number); }
bool Progress::IsBonusLevel() const { return StoredForms::GetBool(*store_, K::kIsBonusLevel, false); }
void Progress::SetIsBonusLevel(bool value) { StoredForms::SetBool(*store_, K::kIsBonusLevel, value); }
bool Progress::IsBonusComplete() const { return StoredForms::GetBool(*store_, K::kIsBonusComplete, false); }
void Progress::SetIsBonusComplete(bool value) { StoredForms::SetBool(*store_, K::kIsBonusComplete, value); }
// The caller keeps this in range: GameManager::OnBonusLossIt stores (current + 1) % kBonusCourses,
// and wraps the skin index by kBonusSkins in the same way.
int Progress::BonusLevel() const { return store_->GetInt(K::kBonusLevel, 0); }
void Progress::SetBonusLevel(int course) { store_->SetInt(K::kBonusLevel, course); }
int Progress::BonusSkinIndex() const { return store_->GetInt(K::kBonusSkinIndex, 0); }
void Progress::SetBonusSkinIndex(int index) { store_->SetInt(K::kBonusSkinIndex, index); }
int Progress::Gold() const { return store_->GetInt(K::kGold, 0); }
// Reads the same entry as Gold(), but lets the caller choose what an unset entry yields.
int Progress::Gold(int defaultValue) const { return store_->GetInt(K::kGold, defaultValue); }
// Replaces the total and does not add to it; a payout has to add first and store the sum.
void Progress::SetGold(int gold) { store_->SetInt(K::kGold, gold); }
// This and the vibration value are plain ints, unlike the flags above that go through StoredForms,
// so they must be read back as ints.
int Progress::IsMute() const { return store_->GetInt(K::kIsMute, 0); }
void Progress::SetIsMute(int value) { store_->SetInt(K::kIsMute, value); }
int Progress::IsVibration() const { return store_->GetInt(K::kIsVibration, 0); }
void Progress::SetIsVibration(int value) { store_->SetInt(K::kIsVibration, value); }

// The player's list and the two enemy lists lie under separate keys but share one default level.
// The caller supplies the expected length on reading, whereas the setter takes its length from the
// span.
std::vector<int32_t> Progress::AnimalSkinLevel(int size) const {
  return StoredForms::GetIntArray(*store_, K::kAnimalSkinLevel, size, K::kSkinLevelDefault);
}
void Progress::SetAnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kAnimalSkinLevel, levels);
}
std::vector<int32_t> Progress::Enemy1AnimalSkinLevel(int size) const {
  return StoredForms::GetIntArray(*store_, K::kEnemy1AnimalSkinLevel, size, K::kSkinLevelDefault);
}
void Progress::SetEnemy1AnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kEnemy1AnimalSkinLevel, levels);
}
std::vector<int32_t> Progress::Enemy2AnimalSkinLevel(int size) const {
  return StoredForms::GetIntArray(*store_, K::kEnemy2AnimalSkinLevel, size, K::kSkinLevelDefault);
}
void Progress::SetEnemy2AnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kEnemy2AnimalSkinLevel, levels);
}

// JSON text is handed over unparsed. An unset entry reads as an empty string, so callers must
// handle that before parsing.
std::string Progress::SkinData() const { return store_->GetString(K::kSkinData, ""); }
void Progress::SetSkinData(std::string_view json) { store_->SetString(K::kSkinData, json); }
std::string Progress::FeedAnimals() const { return store_->GetString(K::kFeedAnimals, ""); }
void Progress::SetFeedAnimals(std::string_view json) { store_->SetString(K::kFeedAnimals, json); }

// No default is given here, so an unset entry yields whatever the store itself falls back to.
std::string Progress::GetPrevDate() const { return store_->GetString(K::kGetPrevDate); }
void Progress::SetGetPrevDate(std::string_view dateText) { store_->SetString(K::kGetPrevDate, dateText); }
bool Progress::IsFoodTutorialFinish() const { return StoredForms::GetBool(*store_, K::kIsFoodTutorialFinish); }
void Progress::SetIsFoodTutorialFinish(bool value) { StoredForms::SetBool(*store_, K::kIsFoodTutorialFinish, value); }
// Despite the name this is text, both stored and returned; a caller wanting a number must convert
// it.
std::string Progress::SequenceNumber() const {
  return store_->GetString(K::kSequenceNumber, K::kSequenceNumberDefault);
}
void Progress::SetSequenceNumber(std::string_view number) { store_->SetString(K::kSequenceNumber, number); }
bool Progress::IsABApplied() const { return StoredForms::GetBool(*store_, K::kIsABApplied, K::kIsABAppliedDefault); }
void Progress::SetIsABApplied(bool value) { StoredForms::SetBool(*store_, K::kIsABApplied, value); }

std::string Progress::Sound() const { return store_->GetString(K::kSound); }
// The true text means that sound is paused, the reverse of SetVibrate below, where it means that
// haptics are on. Both are stored as words and their getters return the raw text, so callers
// compare text, not a bool.
void Progress::SetSound(bool soundPaused) { store_->SetString(K::kSound, soundPaused ? K::kTrueText : K::kFalseText); }
std::string Progress::Vibrate() const { return store_->GetString(K::kVibrate); }
void Progress::SetVibrate(bool hapticsOn) { store_->SetString(K::kVibrate, hapticsOn ? K::kTrueText : K::kFalseText); }

int Progress::Coins() const { return store_->GetInt(K::kCoins, 0); }
void Progress::SetCoins(int coins) { store_->SetInt(K::kCoins, coins); }
// The item's name is itself the key, with no prefix, so it must differ from every other key in the
// store.
int Progress::ItemUnlockProgress(std::string_view itemName) const { return store_->GetInt(itemName, 0); }
void Progress::SetItemUnlockProgress(std::string_view itemName, int progress) { store_->SetInt(itemName, progress); }

// Readers and writers of cached remote values both build their key here, so the two always agree.
// The prefix sets these entries apart from the plain keys: a variable "speed" is kept under the
// prefix followed by "speed".
std::string Progress::RemoteCacheKey(std::string_view variableName) {
  std::string key(K::kRemoteCachePrefix);
  key += variableName;
  return key;
}
// The caller's present value doubles as the default, so a variable that was never cached stays as
// it is.
float Progress::CachedRemoteFloat(std::string_view variableName, float currentValue) const {
  return store_->GetFloat(RemoteCacheKey(variableName), currentValue);
}
void Progress::SetCachedRemoteFloat(std::string_view variableName, float value) {
  store_->SetFloat(RemoteCacheKey(variableName), value);
}
// Float and int variables share one key form, so a given name must keep to one type.
int Progress::CachedRemoteInt(std::string_view variableName, int currentValue) const {
  return store_->GetInt(RemoteCacheKey(variableName), currentValue);
}
void Progress::SetCachedRemoteInt(std::string_view variableName, int value) {
  store_->SetInt(RemoteCacheKey(variableName), value);
}
