// A stored value that cannot be read at all is reported at one load and repaired by the next
// commit: the load after it is quiet.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "utilities/JsonRecord.h"

namespace repair_test {

struct Owned {
  std::string name;
  int level = 0;
};
PELLORA_JSON_RECORD(Owned, name, level)

}  // namespace repair_test

namespace {

using engine::LogLevel;
using engine::PrefsStore;

// Renders an array as text so that one table can compare getters of different types. A size above
// 1 means that something already follows the bracket, so {2, 1} gives "[2,1]" and an empty array
// gives "[]".
std::string Shown(const std::vector<int32_t>& values) {
  std::string text = "[";
  for (const int32_t v : values) text += (text.size() > 1 ? "," : "") + std::to_string(v);
  return text + "]";
}

// Keeps an absent list apart from an empty one: the first reads "nothing stored", the second is
// the empty string. Each record ends with a space, as in "Lion:2 ".
std::string Shown(const std::optional<std::vector<repair_test::Owned>>& records) {
  if (!records) return "nothing stored";
  std::string text;
  for (const auto& r : *records) text += r.name + ":" + std::to_string(r.level) + " ";
  return text;
}

// One bad value and what reading it gives before and after the repair. The two reads differ only
// for integer arrays: a damaged block reads as empty, but once its key is removed the getter
// returns an array of the requested size filled with zeros.
struct RepairCase {
  const char* what;
  const char* key;
  std::function<void(PrefsStore&)> seed;
  std::function<std::string(const Progress&)> read;
  std::string firstRead;  // what the load that finds the bad value reads
  std::string error;      // its one error line, or a fragment of it
  bool exactError;        // the line is the stored form's own, word for word
  std::string laterRead;  // what every later load reads
};

// Lets a case spell out its block byte by byte and store it in the text form that the array
// getters decode.
std::string Block(std::vector<uint8_t> bytes) { return engine::Base64::Encode(bytes); }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each seed must write the same key that the case names, because the test later
// checks that this key is gone.
const std::vector<RepairCase>& Cases() {
  static const std::vector<RepairCase> cases = {
      {"an integer array that is no Base64", "Enemy1AnimalSkinLevel",
       [](PrefsStore& s) { s.SetString("Enemy1AnimalSkinLevel", "not base64!"); },
       [](const Progress& p) { return Shown(p.Enemy1AnimalSkinLevel(8)); }, "[]",
       "Corrupt preference file for Enemy1AnimalSkinLevel", true, "[0,0,0,0,0,0,0,0]"},
      {"an integer array of the wrong length", "AnimalSkinLevel",
       [](PrefsStore& s) {
         // The type byte is followed by three bytes, one short of a whole element.
         s.SetString("AnimalSkinLevel", Block({1, 2, 0, 0}));
       },
       [](const Progress& p) { return Shown(p.AnimalSkinLevel(3)); }, "[]",
       "Corrupt preference file for AnimalSkinLevel", true, "[0,0,0]"},
      {"an integer array of another type", "AnimalSkinLevel",
       [](PrefsStore& s) {
         // The length is right for one element, 1 + 4 bytes, so the reader gets as far as the type
         // byte and rejects the 2.
         s.SetString("AnimalSkinLevel", Block({2, 1, 0, 0, 0}));
       },
       [](const Progress& p) { return Shown(p.AnimalSkinLevel(2)); }, "[]", "AnimalSkinLevel is not a Int32 array",
       true, "[0,0]"},
      {"an integer array stored as an integer", "Enemy2AnimalSkinLevel",
       [](PrefsStore& s) { s.SetInt("Enemy2AnimalSkinLevel", 5); },
       [](const Progress& p) { return Shown(p.Enemy2AnimalSkinLevel(2)); }, "[]",
       "Corrupt preference file for Enemy2AnimalSkinLevel", true, "[0,0]"},
      {"a JSON list that does not parse", "SkinData", [](PrefsStore& s) { s.SetString("SkinData", "{\"Items\": [{"); },
       [](const Progress& p) { return p.SkinData(); }, "",
       "\"SkinData\" is not a stored list (it does not parse as JSON)", false, ""},
      {"a JSON list without Items", "FeedAnimals", [](PrefsStore& s) { s.SetString("FeedAnimals", "[1, 2]"); },
       [](const Progress& p) { return p.FeedAnimals(); }, "",
       "\"FeedAnimals\" is not a stored list (it has no \"Items\"", false, ""},
      {"a JSON list whose records are of another form", "SkinData",
       [](PrefsStore& s) { s.SetString("SkinData", R"({"Items":[{"name":"Lion","level":"high"}]})"); },
       [](const Progress& p) { return Shown(p.SkinDataRecords<repair_test::Owned>()); }, "nothing stored",
       "JsonHelper.FromJson: the text is not a stored array", false, "nothing stored"},
      {"a JSON list whose number is out of range", "FeedAnimals",
       [](PrefsStore& s) { s.SetString("FeedAnimals", R"({"Items":[{"name":"Lion","level":1e99}]})"); },
       [](const Progress& p) { return Shown(p.FeedAnimalsRecords<repair_test::Owned>()); }, "nothing stored",
       "out of its range", false, "nothing stored"},
      {"a sequence number stored as an integer", "sequenceNumber", [](PrefsStore& s) { s.SetInt("sequenceNumber", 3); },
       [](const Progress& p) { return p.SequenceNumber(); }, "1", "\"sequenceNumber\" holds the int 3, not a string",
       false, "1"},
      {"a sequence number stored as a float", "sequenceNumber",
       [](PrefsStore& s) { s.SetFloat("sequenceNumber", 2.5f); }, [](const Progress& p) { return p.SequenceNumber(); },
       "1", "\"sequenceNumber\" holds the float 2.5, not a string", false, "1"},
      {"gold stored as text", "Gold", [](PrefsStore& s) { s.SetString("Gold", "lots"); },
       [](const Progress& p) { return std::to_string(p.Gold()); }, "0",
       "\"Gold\" holds the string \"lots\", not an int", false, "0"},
      {"a boolean stored as a float", "IsBonusLevel", [](PrefsStore& s) { s.SetFloat("IsBonusLevel", 1.0f); },
       [](const Progress& p) { return std::string(p.IsBonusLevel() ? "true" : "false"); }, "false",
       "\"IsBonusLevel\" holds the float 1, not an int", false, "false"},
      {"a date stored as an integer", "GetPrevDate", [](PrefsStore& s) { s.SetInt("GetPrevDate", 7); },
       [](const Progress& p) { return p.GetPrevDate(); }, "", "\"GetPrevDate\" holds the int 7, not a string", false,
       ""},
  };
  return cases;
}

// Each case through the file: the load that finds the value logs it once, its commit repairs the
// file, and the next load reads the default without a word.
TEST(StoredValueRepair, AMalformedValueIsLoggedAtOneLoadAndTheNextLoadIsQuiet) {
  for (const RepairCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // The folder belongs to one case and outlives its three stores, which pass the value on only
    // through this file.
    const support::ScratchFolder scratch("repair");
    const std::string file = scratch.File("progress.db");
    {
      PrefsStore seeded;
      ASSERT_TRUE(seeded.Open(file));
      c.seed(seeded);
      ASSERT_TRUE(seeded.Save());
    }
    // Capturing starts after the seeding, so the counts below cover loads alone.
    support::LogCapture log;
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(file));
      const Progress p(store);
      EXPECT_EQ(c.read(p), c.firstRead);
      // Stops here on failure, since the next statement takes the last line of the list.
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      const std::string& line = log.lines().back().text;
      // Errors from the stored form itself are compared in full; for the others the table holds
      // only a telling fragment.
      if (c.exactError)
        EXPECT_EQ(line, c.error);
      else
        EXPECT_NE(line.find(c.error), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
      // The first read has already dropped the key from the store in memory. That is why the
      // second read, still in the same load, takes the default path and adds no error.
      EXPECT_FALSE(store.HasKey(c.key)) << "removed";
      EXPECT_EQ(c.read(p), c.laterRead);
      EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the same load reads the default quietly";
      // Commits the removal to the file, which the next store opens.
      ASSERT_TRUE(store.Save());
    }
    // Drops the first load's error so that the zero expected below speaks for the second load
    // alone.
    log.Clear();
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(file));
      const Progress p(store);
      EXPECT_EQ(c.read(p), c.laterRead);
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the next load is quiet";
    }
    log.Stop();
  }
}

// The counterpart to the repairs: values written by the setters come back unchanged, and reading
// them must neither log an error nor remove a key.
TEST(StoredValueRepair, SoundValuesOfEveryKindAreReadWithoutAWord) {
  support::LogCapture log;
  PrefsStore store;
  Progress p(store);
  p.SetSequenceNumber("3");
  p.SetGold(40);
  p.SetIsBonusLevel(true);
  p.SetSkinData(R"({"Items":[{"name":"Lion","level":2}]})");
  p.SetFeedAnimals(R"({"Items":[]})");
  // The levels stay within 0 to 2, since anything else would be clamped and reported when read.
  const std::vector<int32_t> levels{2, 1, 0};
  p.SetAnimalSkinLevel(levels);
  EXPECT_EQ(p.SequenceNumber(), "3");
  EXPECT_EQ(p.Gold(), 40);
  EXPECT_TRUE(p.IsBonusLevel());
  EXPECT_EQ(Shown(p.SkinDataRecords<repair_test::Owned>()), "Lion:2 ");
  // An empty Items list is a sound value, so it reads as an empty list and not as "nothing
  // stored".
  EXPECT_EQ(Shown(p.FeedAnimalsRecords<repair_test::Owned>()), "");
  // Eight levels are asked for but three are stored, and the stored length wins without padding.
  EXPECT_EQ(p.AnimalSkinLevel(8), levels);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // One key for each of the six setters called above.
  EXPECT_EQ(store.size(), 6u) << "nothing removed";
  log.Stop();
}

}  // namespace
