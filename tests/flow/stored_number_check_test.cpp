// Stored numbers that only an edited or damaged store can hold are repaired as they are read.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"
#include "flow/StoredForms.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;

// One stored number and the getter that reads it. The expected value serves twice: as what the
// getter returns and as what the store holds afterwards.
struct RangeCase {
  const char* key;
  int stored;
  int expected;
  std::function<int(const Progress&)> read;
};

// The rows step just past a bound (80 gives 79) or go to the ends of int, where careless
// arithmetic would overflow. Lower bounds differ by key: LevelCounter starts at 1, Gold stops at
// 0, and Coins may go negative down to -kCounterMax.
const RangeCase kRangeCases[] = {
    {"LevelManager", -1, 0, [](const Progress& p) { return p.LevelManager(); }},
    {"LevelManager", INT_MAX, 79, [](const Progress& p) { return p.LevelManager(); }},
    {"LevelManager", 80, 79, [](const Progress& p) { return p.LevelManager(); }},
    {"LevelCounter", INT_MAX, ProgressKeys::kCounterMax, [](const Progress& p) { return p.LevelCounter(); }},
    {"LevelCounter", 0, 1, [](const Progress& p) { return p.LevelCounter(); }},
    {"BonusLevel", 3, 2, [](const Progress& p) { return p.BonusLevel(); }},
    {"BonusLevel", INT_MAX, 2, [](const Progress& p) { return p.BonusLevel(); }},
    {"BonusLevel", INT_MIN, 0, [](const Progress& p) { return p.BonusLevel(); }},
    {"BonusSkinIndex", 10, 9, [](const Progress& p) { return p.BonusSkinIndex(); }},
    {"Gold", INT_MAX, ProgressKeys::kGoldMax, [](const Progress& p) { return p.Gold(); }},
    {"Gold", -5, 0, [](const Progress& p) { return p.Gold(); }},
    {"IsMute", 7, 1, [](const Progress& p) { return p.IsMute(); }},
    {"IsVibration", -2, 0, [](const Progress& p) { return p.IsVibration(); }},
    {"Coins", INT_MIN, -ProgressKeys::kCounterMax, [](const Progress& p) { return p.Coins(); }},
};

// The repair happens inside the getter: Progress is const here, yet reading through it changes the
// store it was built on. A second read therefore finds a sound value and logs nothing more.
TEST(StoredNumberCheck, AValueOutOfRangeIsReportedOnceAndTheNearestSoundValueIsWrittenBack) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    support::LogCapture log;
    PrefsStore store;
    store.SetInt(c.key, c.stored);
    const Progress p(store);
    EXPECT_EQ(c.read(p), c.expected);
    // This has to stop the test on failure, because back() on an empty list of lines is undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find(std::string("\"") + c.key + "\""), std::string::npos) << line;
    // The line must quote the number as it was found, not the repaired one.
    EXPECT_NE(line.find(std::to_string(c.stored)), std::string::npos) << line;
    EXPECT_EQ(store.GetInt(c.key), c.expected) << "written back";
    EXPECT_EQ(c.read(p), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the next read is quiet";
    log.Stop();
  }
}

TEST(StoredNumberCheck, ValuesInRangeAreReadAsTheyAre) {
  support::LogCapture log;
  PrefsStore store;
  // These are the upper bounds themselves, which the table above clamps to, so they show that the
  // limits are inclusive.
  store.SetInt("LevelManager", 79);
  store.SetInt("BonusLevel", 2);
  store.SetInt("Gold", ProgressKeys::kGoldMax);
  const Progress p(store);
  EXPECT_EQ(p.LevelManager(), 79);
  EXPECT_EQ(p.BonusLevel(), 2);
  EXPECT_EQ(p.Gold(), ProgressKeys::kGoldMax);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  log.Stop();
}

TEST(StoredNumberCheck, SkinLevelsOutsideZeroToTwoAreClampedAndStored) {
  support::LogCapture log;
  PrefsStore store;
  // Three elements are out of range: 3 and INT_MAX become 2, and -1 becomes 0. They still cost one
  // error line together, as the array is repaired and written back as a whole.
  const std::vector<int32_t> stored{0, 3, -1, 2, INT_MAX, 1, 0, 0};
  StoredForms::SetIntArray(store, "Enemy1AnimalSkinLevel", stored);
  const Progress p(store);
  const std::vector<int32_t> expected{0, 2, 0, 2, 2, 1, 0, 0};
  EXPECT_EQ(p.Enemy1AnimalSkinLevel(8), expected);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("\"Enemy1AnimalSkinLevel\""));
  EXPECT_EQ(StoredForms::GetIntArray(store, "Enemy1AnimalSkinLevel", 8, 0), expected);
  EXPECT_EQ(p.Enemy1AnimalSkinLevel(8), expected);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  log.Stop();
}

TEST(StoredNumberCheck, GoldArithmeticSaturates) {
  EXPECT_EQ(Progress::AddGold(ProgressKeys::kGoldMax, 1), ProgressKeys::kGoldMax);
  // This sum does not fit in an int, so the limit must be applied without first adding in that
  // type.
  EXPECT_EQ(Progress::AddGold(ProgressKeys::kGoldMax, INT_MAX), ProgressKeys::kGoldMax);
  EXPECT_EQ(Progress::AddGold(10, -20), 0);
  EXPECT_EQ(Progress::AddGold(10, 20), 30);
  EXPECT_EQ(Progress::NextCounter(ProgressKeys::kCounterMax), ProgressKeys::kCounterMax);
  EXPECT_EQ(Progress::NextCounter(5), 6);
  PrefsStore store;
  Progress p(store);
  // The setter clamps too, so the store holds the maximum before any getter has run.
  p.SetGold(INT_MAX);
  EXPECT_EQ(store.GetInt("Gold"), ProgressKeys::kGoldMax);
}

}  // namespace
