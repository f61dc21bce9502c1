/*
 * Gives typed access to the saved progress held in one PrefsStore. Getters built on the Checked
 * helpers look at the stored value first, log what is wrong, and repair or remove it before
 * returning, so even a const read can write to the store. A few getters at the end read the store
 * directly, without such checks. Setters change the store only; writing it out is left to Flush.
 */
#include "flow/Progress.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/StoredForms.h"
#include "utilities/JsonHelper.h"

using K = ProgressKeys;

namespace {

// Only logs; the caller does the storing. The value and its replacement come as text so that an
// int and a whole list of skin levels can share one wording.
void ReportRepaired(std::string_view key, const std::string& value, int lo, int hi, const std::string& sound) {
  engine::Log::Error("Stored progress: \"" + std::string(key) + "\" holds " + value + ", outside " +
                     std::to_string(lo) + " to " + std::to_string(hi) + "; using " + sound + " and storing it");
}

// Compared as text with what KindOf returns, so these must match the store's own kind names
// exactly.
constexpr std::string_view kIntKind = "int";
constexpr std::string_view kStringKind = "string";

// A stored text as an error line shows it: quoted, and cut short when long.
std::string Shown(std::string_view text) {
  // A text of 41 bytes shows its first 40 in quotes, followed by three dots; one of 40 is shown
  // whole.
  constexpr size_t kShown = 40;
  std::string shown = "\"" + std::string(text.substr(0, kShown)) + "\"";
  if (text.size() > kShown) shown += "...";
  return shown;
}

// Why `text` is not a stored JSON list (an object whose "Items" is an array); empty when it is one.
std::string ListProblem(std::string_view text) {
  // The false turns exceptions off: bad text gives a discarded value, tested on the next line.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return "it does not parse as JSON";
  // end() stands for "not found" here, so a root that is not an object, such as [1], gets the same
  // answer as an object without the key. Only the outer shape is checked; the records inside are
  // left to the Records template.
  const auto items = root.is_object() ? root.find(PELLORA::JsonHelper::kItemsKey) : root.end();
  if (items == root.end() || !items->is_array()) return "it has no \"Items\" array";
  return {};
}

}  // namespace

// Must run before the typed read, which then finds no key and gives its default. Gold stored as
// the string "12" is logged as: holds the string "12", not an int. An empty kind name leaves the
// key alone.
void Progress::RemoveWrongKind(std::string_view key, std::string_view kind) const {
  const std::string_view stored = store_->KindOf(key);
  if (stored.empty() || stored == kind) return;
  // Read with the getter of the stored kind, not the wanted one, and before the key is deleted, so
  // that the log can show the lost value. Whatever is neither int nor string is read as a float.
  const std::string value = stored == kIntKind      ? std::to_string(store_->GetInt(key))
                            : stored == kStringKind ? Shown(store_->GetString(key))
                                                    : fmt::format("{:g}", store_->GetFloat(key));
  engine::Log::Error("Stored progress: \"" + std::string(key) + "\" holds the " + std::string(stored) + " " + value +
                     ", not a" + (kind == kIntKind ? "n " : " ") + std::string(kind) +
                     "; using its default and removing it");
  store_->DeleteKey(key);
}

// A bool is expected under the int kind, so a text such as "true" is removed and the default is
// used.
bool Progress::CheckedBool(std::string_view key, bool defaultValue) const {
  RemoveWrongKind(key, kIntKind);
  return StoredForms::GetBool(*store_, key, defaultValue);
}

std::string Progress::CheckedString(std::string_view key, std::string_view defaultValue) const {
  RemoveWrongKind(key, kStringKind);
  return store_->GetString(key, defaultValue);
}

std::string Progress::CheckedList(std::string_view key) const {
  std::string text = CheckedString(key, "");
  // Nothing stored is normal and must return before the parse, which would report an empty text as
  // a broken list.
  if (text.empty()) return text;
  const std::string problem = ListProblem(text);
  if (problem.empty()) return text;
  engine::Log::Error("Stored progress: \"" + std::string(key) + "\" is not a stored list (" + problem +
                     "): " + Shown(text) + "; the scene's records are kept and it is removed");
  store_->DeleteKey(key);
  return {};
}

// The default goes through the same range test, so it must lie within lo to hi, or a missing key
// would be logged and stored as damaged. A level index of 85 with a top of 79 is logged once,
// stored as 79 and returned; the next read is quiet.
int Progress::CheckedInt(std::string_view key, int defaultValue, int lo, int hi) const {
  RemoveWrongKind(key, kIntKind);
  const int value = store_->GetInt(key, defaultValue);
  if (value >= lo && value <= hi) return value;
  const int sound = std::clamp(value, lo, hi);
  ReportRepaired(key, std::to_string(value), lo, hi, std::to_string(sound));
  store_->SetInt(key, sound);
  return sound;
}

// `size` counts only when the key is missing. A stored array comes back at its own length and a
// malformed one as empty, so callers must not take for granted that they get `size` elements.
std::vector<int32_t> Progress::CheckedSkinLevels(std::string_view key, int size) const {
  std::vector<int32_t> levels;
  if (!store_->HasKey(key)) {
    levels = StoredForms::GetIntArray(*store_, key, size, K::kSkinLevelDefault);
  } else {
    // A key stored as a number reads as the empty string, which is a malformed block too.
    std::optional<std::vector<int32_t>> decoded = StoredForms::TryDecodeIntArray(key, store_->GetString(key));
    if (!decoded) {
      // Read as empty, as the stored form says; removed, so that later loads read the default.
      store_->DeleteKey(key);
      return {};
    }
    levels = std::move(*decoded);
  }
  // Gathers every bad level so that one line reports them all: {0, 5, -1, 2} logs "5, -1" and
  // becomes {0, 2, 0, 2}.
  std::string bad;
  for (int32_t& level : levels) {
    if (level >= 0 && level <= K::kSkinLevelMax) continue;
    bad += (bad.empty() ? "" : ", ") + std::to_string(level);
    level = std::clamp(level, 0, K::kSkinLevelMax);
  }
  // Written back once, after the loop, and only if a level changed, so a sound array causes no
  // write.
  if (!bad.empty()) {
    ReportRepaired(key, "the skin level " + bad, 0, K::kSkinLevelMax, "the nearest level");
    StoredForms::SetIntArray(*store_, key, levels);
  }
  return levels;
}

int Progress::AddGold(int gold, int amount) {
  // Summed in 64 bits because two ints can pass the int limit: 999999999 + 2000000000 is
  // 2999999999, which is then cut to kGoldMax. A loss larger than the gold, such as 50 - 80, ends
  // at 0.
  const int64_t sum = static_cast<int64_t>(gold) + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, K::kGoldMax));
}

// Stays at kCounterMax once there, so the stored number remains within what LevelCounter accepts.
int Progress::NextCounter(int counter) { return counter < K::kCounterMax ? counter + 1 : K::kCounterMax; }

Progress Progress::Of(engine::World& world) {
  auto* store = world.GetSystem<engine::PrefsStore>();
  // Tested here because the constructor takes a reference and the class relies on store_ never
  // being null.
  if (!store)
    throw std::logic_error(
        "Progress::Of: the world has no PrefsStore system; add one with world.AddSystem<engine::PrefsStore>() "
        "before the scene is built");
  return Progress(*store);
}

// The range is fixed and knows nothing of the loaded sequence, so an index that passes can still
// lie beyond a shorter level list.
int Progress::LevelManager() const {
  return CheckedInt(K::kLevelManager, K::kLevelManagerDefault, 0, K::kLevelIndexMax);
}
// Stores the index unchecked; an 80 would be logged and cut to 79 by the next LevelManager call.
void Progress::SetLevelManager(int index) { store_->SetInt(K::kLevelManager, index); }
// Level numbers start at 1, so a stored 0 is repaired to 1.
int Progress::LevelCounter() const { return CheckedInt(K::kLevelCounter, K::kLevelCounterDefault, 1, K::kCounterMax); }
void Progress::SetLevelCounter(int number) { store_->SetInt(K::kLevelCounter, number); }
bool Progress::IsBonusLevel() const { return CheckedBool(K::kIsBonusLevel, false); }
void Progress::SetIsBonusLevel(bool value) { StoredForms::SetBool(*store_, K::kIsBonusLevel, value); }
bool Progress::IsBonusComplete() const { return CheckedBool(K::kIsBonusComplete, false); }
void Progress::SetIsBonusComplete(bool value) { StoredForms::SetBool(*store_, K::kIsBonusComplete, value); }
int Progress::BonusLevel() const { return CheckedInt(K::kBonusLevel, 0, 0, K::kBonusCourseMax); }
void Progress::SetBonusLevel(int course) { store_->SetInt(K::kBonusLevel, course); }
int Progress::BonusSkinIndex() const { return CheckedInt(K::kBonusSkinIndex, 0, 0, K::kBonusSkinIndexMax); }
void Progress::SetBonusSkinIndex(int index) { store_->SetInt(K::kBonusSkinIndex, index); }
int Progress::Gold() const { return CheckedInt(K::kGold, 0, 0, K::kGoldMax); }
int Progress::Gold(int defaultValue) const { return CheckedInt(K::kGold, defaultValue, 0, K::kGoldMax); }
// Clamped on the way in, so that the next Gold call has nothing to repair or log.
void Progress::SetGold(int gold) { store_->SetInt(K::kGold, std::clamp(gold, 0, K::kGoldMax)); }
// An int limited to 0 and 1: a stored 5 is repaired to 1, a stored -3 to 0.
int Progress::IsMute() const { return CheckedInt(K::kIsMute, 0, 0, 1); }
void Progress::SetIsMute(int value) { store_->SetInt(K::kIsMute, value); }
int Progress::IsVibration() const { return CheckedInt(K::kIsVibration, 0, 0, 1); }
void Progress::SetIsVibration(int value) { store_->SetInt(K::kIsVibration, value); }

std::vector<int32_t> Progress::AnimalSkinLevel(int size) const { return CheckedSkinLevels(K::kAnimalSkinLevel, size); }
// Levels are stored as given; one outside 0 to kSkinLevelMax is repaired at the next read.
void Progress::SetAnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kAnimalSkinLevel, levels);
}
std::vector<int32_t> Progress::Enemy1AnimalSkinLevel(int size) const {
  return CheckedSkinLevels(K::kEnemy1AnimalSkinLevel, size);
}
void Progress::SetEnemy1AnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kEnemy1AnimalSkinLevel, levels);
}
std::vector<int32_t> Progress::Enemy2AnimalSkinLevel(int size) const {
  return CheckedSkinLevels(K::kEnemy2AnimalSkinLevel, size);
}
void Progress::SetEnemy2AnimalSkinLevel(std::span<const int32_t> levels) {
  StoredForms::SetIntArray(*store_, K::kEnemy2AnimalSkinLevel, levels);
}

std::string Progress::SkinData() const { return CheckedList(K::kSkinData); }
void Progress::SetSkinData(std::string_view json) { store_->SetString(K::kSkinData, json); }
std::string Progress::FeedAnimals() const { return CheckedList(K::kFeedAnimals); }
void Progress::SetFeedAnimals(std::string_view json) { store_->SetString(K::kFeedAnimals, json); }

// Only the kind is checked; whether the text is a usable date is for the caller to find out.
std::string Progress::GetPrevDate() const { return CheckedString(K::kGetPrevDate, ""); }
void Progress::SetGetPrevDate(std::string_view dateText) { store_->SetString(K::kGetPrevDate, dateText); }
bool Progress::IsFoodTutorialFinish() const { return CheckedBool(K::kIsFoodTutorialFinish, false); }
void Progress::SetIsFoodTutorialFinish(bool value) { StoredForms::SetBool(*store_, K::kIsFoodTutorialFinish, value); }
// Missing or of the wrong kind reads as "1", but any stored text passes unchanged, even one that
// names no sequence.
std::string Progress::SequenceNumber() const { return CheckedString(K::kSequenceNumber, K::kSequenceNumberDefault); }
void Progress::SetSequenceNumber(std::string_view number) { store_->SetString(K::kSequenceNumber, number); }
bool Progress::IsABApplied() const { return CheckedBool(K::kIsABApplied, K::kIsABAppliedDefault); }
void Progress::SetIsABApplied(bool value) { StoredForms::SetBool(*store_, K::kIsABApplied, value); }

// Read without the kind check, so nothing is logged or removed here.
std::string Progress::Sound() const { return store_->GetString(K::kSound); }
// True means silence here, while in SetVibrate it means that haptics are on.
void Progress::SetSound(bool soundPaused) { store_->SetString(K::kSound, soundPaused ? K::kTrueText : K::kFalseText); }
std::string Progress::Vibrate() const { return store_->GetString(K::kVibrate); }
void Progress::SetVibrate(bool hapticsOn) { store_->SetString(K::kVibrate, hapticsOn ? K::kTrueText : K::kFalseText); }

// The lower bound is negative, so a total of -5 is kept as it is and not raised to 0.
int Progress::Coins() const { return CheckedInt(K::kCoins, 0, -K::kCounterMax, K::kCounterMax); }
void Progress::SetCoins(int coins) { store_->SetInt(K::kCoins, coins); }
// The item's name is the whole key, with no prefix, so it must not equal a key in ProgressKeys. No
// range is applied.
int Progress::ItemUnlockProgress(std::string_view itemName) const { return store_->GetInt(itemName, 0); }
void Progress::SetItemUnlockProgress(std::string_view itemName, int progress) { store_->SetInt(itemName, progress); }

// Shared by the cached getters and setters so that both build the same key: "Speed" gives
// "maxSpeed".
std::string Progress::RemoteCacheKey(std::string_view variableName) {
  std::string key(K::kRemoteCachePrefix);
  key += variableName;
  return key;
}
// Float and int values share one key per name, so a variable must be read as the kind it was
// written. Neither kind nor range is checked.
float Progress::CachedRemoteFloat(std::string_view variableName, float currentValue) const {
  return store_->GetFloat(RemoteCacheKey(variableName), currentValue);
}
void Progress::SetCachedRemoteFloat(std::string_view variableName, float value) {
  store_->SetFloat(RemoteCacheKey(variableName), value);
}
int Progress::CachedRemoteInt(std::string_view variableName, int currentValue) const {
  return store_->GetInt(RemoteCacheKey(variableName), currentValue);
}
void Progress::SetCachedRemoteInt(std::string_view variableName, int value) {
  store_->SetInt(RemoteCacheKey(variableName), value);
}
