/*
 * Tests JsonHelper, which writes a vector as a JSON object holding a single "Items" array and
 * reads such text back. Animal, listed field by field in PELLORA_JSON_RECORD, is the record most
 * cases pass through it. The tests pin down the exact text written, the defaults used for absent
 * fields and the limits of numeric fields. Input that cannot be read gives an empty vector and one
 * logged error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "utilities/JsonHelper.h"
#include "utilities/JsonRecord.h"

using engine::LogLevel;
using PELLORA::JsonHelper;

namespace json_fixtures {

// Fields deliberately not in alphabetical order.
struct Animal {
  std::string name;
  // These initialisers are also the values a record keeps for fields the text leaves out.
  int level = 1;
  bool unlocked = false;
  float weight = 0.5f;
  // Compares all four fields, which lets the tests compare whole vectors after a round trip.
  friend bool operator==(const Animal&, const Animal&) = default;
};
// The order of names here is the order in the written text, so reordering them breaks the exact
// comparison in the round-trip test.
PELLORA_JSON_RECORD(Animal, name, level, unlocked, weight)

}  // namespace json_fixtures

namespace {

using json_fixtures::Animal;

class JsonHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
  support::LogCapture log;
};

TEST_F(JsonHelperTest, EmptyArrayIsAnObjectWithAnEmptyItemsArray) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Animal>{}), R"({"Items":[]})");
  EXPECT_TRUE(JsonHelper::FromJson<Animal>(R"({"Items":[]})").empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonHelperTest, RecordsKeepTheirFieldOrderAndRoundTrip) {
  // 4.25 and 0.5 are exact in binary, so they print without rounding digits and the text can be
  // compared literally.
  const std::vector<Animal> animals{{"Cat", 3, true, 4.25f}, {"Frog", 1, false, 0.5f}};
  const std::string text = JsonHelper::ToJson(animals);
  EXPECT_EQ(text, R"({"Items":[{"name":"Cat","level":3,"unlocked":true,"weight":4.25},)"
                  R"({"name":"Frog","level":1,"unlocked":false,"weight":0.5}]})");
  EXPECT_EQ(JsonHelper::FromJson<Animal>(text), animals);
}

TEST_F(JsonHelperTest, PrettyFormHoldsTheSameContentAndReadsBack) {
  const std::vector<Animal> animals{{"Cat", 3, true, 4.25f}};
  const std::string compact = JsonHelper::ToJson(animals);
  const std::string pretty = JsonHelper::ToJson(animals, true);
  EXPECT_NE(pretty, compact);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  // Parsing both forms takes white space out of the comparison.
  EXPECT_EQ(nlohmann::ordered_json::parse(pretty), nlohmann::ordered_json::parse(compact));
  EXPECT_EQ(JsonHelper::ToJson(animals, false), compact);
  EXPECT_EQ(JsonHelper::FromJson<Animal>(pretty), animals);
}

TEST_F(JsonHelperTest, PlainValuesNeedNoRecord) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{3, 1, 2}), R"({"Items":[3,1,2]})");
  EXPECT_EQ(JsonHelper::FromJson<std::string>(R"({"Items":["a","b"]})"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(JsonHelperTest, MissingFieldsKeepTheirDefaults) {
  const auto animals = JsonHelper::FromJson<Animal>(R"({"Items":[{"name":"Owl"}]})");
  ASSERT_EQ(animals.size(), 1u);
  EXPECT_EQ(animals[0], (Animal{"Owl", 1, false, 0.5f}));
}

TEST_F(JsonHelperTest, TextThatIsNotAStoredArrayIsLoggedAndGivesAnEmptyArray) {
  // In order: no text, a cut-off document, a bare array, an object without "Items", "Items" that
  // is not an array, and an element whose name is a number.
  for (const char* text :
       {"", "{\"Items\":[", "[1,2]", "{\"Things\":[]}", "{\"Items\":{}}", "{\"Items\":[{\"name\":5}]}"}) {
    SCOPED_TRACE(text);
    // Cleared on each pass so that the single error belongs to this text alone.
    log.Clear();
    EXPECT_TRUE(JsonHelper::FromJson<Animal>(text).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// Numbers out of a field's range are errors, not conversions (a double past the int range would
// be undefined behaviour to convert).
TEST_F(JsonHelperTest, ANumberOutOfItsFieldsRangeIsAnError) {
  // An int ends at 2147483647 and -2147483648, so 2147483648 and -2147483649 miss by one.
  // 18446744073709551615 is the largest unsigned 64-bit value, which plain narrowing would turn
  // into -1. 2147483648.0 covers the same limit in floating form. A float reaches about 3.4e38, so
  // 1e39 is too large.
  for (const char* text : {R"({"Items":[{"level":1e99}]})", R"({"Items":[{"level":-1e99}]})",
                           R"({"Items":[{"level":2147483648}]})", R"({"Items":[{"level":-2147483649}]})",
                           R"({"Items":[{"level":18446744073709551615}]})", R"({"Items":[{"level":2147483648.0}]})",
                           R"({"Items":[{"weight":1e39}]})", R"({"Items":[{"weight":-1e300}]})"}) {
    SCOPED_TRACE(text);
    log.Clear();
    EXPECT_TRUE(JsonHelper::FromJson<Animal>(text).empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("out of its range")) << log.lines().back().text;
  }
}

TEST_F(JsonHelperTest, NumbersAtTheEdgesOfTheirFieldsRangeAreRead) {
  // The written form of a number does not matter while its value fits: 2.0 is accepted for the int
  // level and the integer -1 for the float weight.
  const auto items = JsonHelper::FromJson<Animal>(
      R"({"Items":[{"level":2147483647,"weight":3.0e38},{"level":-2147483648},{"level":2.0,"weight":-1}]})");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].level, 2147483647);
  EXPECT_FLOAT_EQ(items[0].weight, 3.0e38f);
  // The literal 2147483648 does not fit an int, so the right side has a wider type; the comparison
  // is still exact.
  EXPECT_EQ(items[1].level, -2147483648);
  EXPECT_EQ(items[2].level, 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
