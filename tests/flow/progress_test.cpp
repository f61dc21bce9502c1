/*
 * Checks the Progress accessors against a PrefsStore in both directions: what an empty store reads
 * as, which key and stored form a setter writes, and how planted raw values read back. Progress is
 * handed a store that the test owns, so the raw keys behind it stay visible. The last two tests go
 * through Progress::Of, which looks the store up among a world's systems.
 */
#include "flow/Progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "flow/StoredForms.h"
#include "tests/engine/platform/prefs_test_db.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::PrefsStore;

TEST(Progress, AFreshInstallReadsTheDefaults) {
  PrefsStore store;
  const Progress p(store);
  EXPECT_EQ(p.LevelManager(), 0);
  EXPECT_EQ(p.LevelCounter(), 1);
  EXPECT_EQ(p.Gold(), 0);
  // The argument is what comes back when nothing is stored, so the same missing key reads as 0
  // above and as 9999999 here.
  EXPECT_EQ(p.Gold(9999999), 9999999);
  EXPECT_FALSE(p.IsBonusLevel());
  EXPECT_FALSE(p.IsBonusComplete());
  EXPECT_EQ(p.BonusLevel(), 0);
  EXPECT_EQ(p.BonusSkinIndex(), 0);
  EXPECT_EQ(p.IsMute(), 0) << "sound on";
  EXPECT_EQ(p.IsVibration(), 0) << "haptics on";
  EXPECT_EQ(p.SequenceNumber(), "1");
  EXPECT_TRUE(p.IsABApplied());
  EXPECT_EQ(p.GetPrevDate(), "");
  EXPECT_FALSE(p.IsFoodTutorialFinish());
  EXPECT_EQ(p.SkinData(), "");
  EXPECT_EQ(p.FeedAnimals(), "");
  EXPECT_EQ(p.AnimalSkinLevel(8), std::vector<int32_t>(8, 0));
  EXPECT_EQ(p.Enemy1AnimalSkinLevel(10), std::vector<int32_t>(10, 0));
  EXPECT_EQ(p.Enemy2AnimalSkinLevel(8), std::vector<int32_t>(8, 0));
  EXPECT_EQ(p.Coins(), 0);
  EXPECT_EQ(p.ItemUnlockProgress("Elephant"), 0);
  EXPECT_EQ(p.CachedRemoteFloat("speed", 2.5f), 2.5f);
  EXPECT_EQ(p.CachedRemoteInt("count", 3), 3);
  // Catches a getter that saves its default on the way out.
  EXPECT_EQ(store.size(), 0u) << "reads write nothing";
}

// Each accessor writes under its own key, in its stored form: what other code (and older files)
// find under the key names.
TEST(Progress, EveryAccessorWritesItsKeyInItsStoredForm) {
  PrefsStore store;
  Progress p(store);
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<bool()> storedRight;
  };
  // The fallback passed to GetInt is v + 1, so a missing key cannot pass for a match: for 79 an
  // absent key reads as 80. The inner lambda copies key and v because it runs after isInt has
  // returned.
  auto isInt = [&](const char* key, int32_t v) { return [&store, key, v] { return store.GetInt(key, v + 1) == v; }; };
  auto isText = [&](const char* key, const char* v) { return [&store, key, v] { return store.GetString(key) == v; }; };
  const std::vector<int32_t> levels{2, 1, 0};
  auto isArray = [&](const char* key) {
    return [&store, key, levels] { return store.GetString(key) == StoredForms::EncodeIntArray(levels); };
  };
  // Flags are stored as the ints 1 and 0, except Sound and Vibrate, which are stored as the texts
  // True and False. The cached remote setters put max before the given name, so LevelCount lands
  // under maxLevelCount, while an item's progress uses the bare item name as its key.
  const Case cases[] = {
      {"LevelManager", [&] { p.SetLevelManager(79); }, isInt("LevelManager", 79)},
      {"LevelCounter", [&] { p.SetLevelCounter(81); }, isInt("LevelCounter", 81)},
      {"IsBonusLevel", [&] { p.SetIsBonusLevel(true); }, isInt("IsBonusLevel", 1)},
      {"IsBonusComplete", [&] { p.SetIsBonusComplete(true); }, isInt("IsBonusComplete", 1)},
      {"BonusLevel", [&] { p.SetBonusLevel(2); }, isInt("BonusLevel", 2)},
      {"BonusSkinIndex", [&] { p.SetBonusSkinIndex(9); }, isInt("BonusSkinIndex", 9)},
      {"Gold", [&] { p.SetGold(600); }, isInt("Gold", 600)},
      {"IsMute", [&] { p.SetIsMute(1); }, isInt("IsMute", 1)},
      {"IsVibration", [&] { p.SetIsVibration(1); }, isInt("IsVibration", 1)},
      {"AnimalSkinLevel", [&] { p.SetAnimalSkinLevel(levels); }, isArray("AnimalSkinLevel")},
      {"Enemy1AnimalSkinLevel", [&] { p.SetEnemy1AnimalSkinLevel(levels); }, isArray("Enemy1AnimalSkinLevel")},
      {"Enemy2AnimalSkinLevel", [&] { p.SetEnemy2AnimalSkinLevel(levels); }, isArray("Enemy2AnimalSkinLevel")},
      {"SkinData", [&] { p.SetSkinData("{\"Items\": []}"); }, isText("SkinData", "{\"Items\": []}")},
      {"FeedAnimals", [&] { p.SetFeedAnimals("{\"Items\": []}"); }, isText("FeedAnimals", "{\"Items\": []}")},
      {"GetPrevDate", [&] { p.SetGetPrevDate("5249258716410000000"); }, isText("GetPrevDate", "5249258716410000000")},
      {"IsFoodTutorialFinish", [&] { p.SetIsFoodTutorialFinish(true); }, isInt("IsFoodTutorialFinish", 1)},
      {"sequenceNumber", [&] { p.SetSequenceNumber("3"); }, isText("sequenceNumber", "3")},
      {"IsABApplied", [&] { p.SetIsABApplied(false); }, isInt("IsABApplied", 0)},
      {"Sound", [&] { p.SetSound(true); }, isText("Sound", "True")},
      {"Vibrate", [&] { p.SetVibrate(false); }, isText("Vibrate", "False")},
      {"Coins", [&] { p.SetCoins(40); }, isInt("Coins", 40)},
      {"Panda", [&] { p.SetItemUnlockProgress("Panda", 3); }, isInt("Panda", 3)},
      {"maxLevelCount", [&] { p.SetCachedRemoteInt("LevelCount", 80); }, isInt("maxLevelCount", 80)},
      {"maxSpeed", [&] { p.SetCachedRemoteFloat("Speed", 1.5f); },
       [&store] { return store.GetFloat("maxSpeed", 0.0f) == 1.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starts the case from an empty store, so a size of 1 afterwards proves the setter wrote one
    // key and no other; without this the second case would already count 2.
    store.DeleteAll();
    c.write();
    EXPECT_EQ(store.size(), 1u);
    EXPECT_TRUE(store.HasKey(c.key));
    EXPECT_TRUE(c.storedRight());
  }
}

TEST(Progress, StoredValuesReadBackThroughTheAccessors) {
  PrefsStore store;
  Progress p(store);
  store.SetInt("IsABApplied", 2);  // not 1: false
  store.SetString("sequenceNumber", "3");
  StoredForms::SetIntArray(store, "AnimalSkinLevel", std::vector<int32_t>{0, 2, 1});
  store.SetFloat("maxSpeed", 1.5f);
  EXPECT_FALSE(p.IsABApplied());
  EXPECT_EQ(p.SequenceNumber(), "3");
  // Three stored entries come back as three: the 8 shapes the default and does not pad a shorter
  // stored array.
  EXPECT_EQ(p.AnimalSkinLevel(8), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(p.CachedRemoteFloat("Speed", 9.0f), 1.5f);
}

TEST(Progress, OfFindsTheWorldsStoreAndWritesReachTheFileAtTheFramesEnd) {
  support::ScratchFolder dir{"prefs"};
  const std::string path = dir.File("progress.db");
  {
    engine::World world;
    auto& store = world.AddSystem<PrefsStore>();
    ASSERT_TRUE(store.Open(path));
    Progress::Of(world).SetGold(600);
    Progress::Of(world).SetIsBonusLevel(true);
    // The frame is what saves the two writes. The world then goes out of scope, so the values read
    // below come from the file and not from memory.
    world.Frame(1.0 / 60);
    EXPECT_FALSE(store.hasUnsavedChanges());
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(path));
  const Progress p(reopened);
  EXPECT_EQ(p.Gold(), 600);
  EXPECT_TRUE(p.IsBonusLevel());
}

TEST(Progress, OfAWorldWithoutAStoreIsAnError) {
  engine::World world;
  // The store has to be added to the world before Of is called, as in the test above; Of throws
  // rather than adding one.
  EXPECT_THROW(Progress::Of(world), std::logic_error);
}

}  // namespace
