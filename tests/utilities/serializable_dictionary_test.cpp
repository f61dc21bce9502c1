/*
 * Checks a dictionary that keeps its entries in a list and a map from each key to its position in
 * that list. The list gives the order and is what gets loaded, while the map serves lookups, so
 * most tests change the dictionary and then call ExpectPositionsMatchTheList to see that the two
 * still agree.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "utilities/SerializableDictionary.h"

namespace {

using Dict = PELLORA::SerializableDictionary<std::string, int>;
using Pair = Dict::KeyValuePair;

std::vector<Pair> Enumerate(const Dict& d) {
  std::vector<Pair> out;
  for (const auto& entry : d) out.emplace_back(entry.Key, entry.Value);
  return out;
}

// The invariant: KeyPositions()[list[i].Key] == i, and nothing else in the map.
void ExpectPositionsMatchTheList(const Dict& d) {
  // Equal sizes plus a correct position for each entry leave no room for a stale key. A list with
  // a duplicate key would fail the size check, so this helper does not fit the loading test at the
  // end.
  const auto& positions = d.KeyPositions();
  ASSERT_EQ(positions.size(), d.Entries().size());
  for (uint32_t i = 0; i < d.Entries().size(); ++i) EXPECT_EQ(positions.at(d.Entries()[i].Key), i);
}

Dict Abc() {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  d.Add("c", 3);
  return d;
}

TEST(SerializableDictionaryTest, RemoveMovesLaterEntriesUpAndKeepsTheMapInStep) {
  Dict d = Abc();
  EXPECT_TRUE(d.Remove("b"));
  EXPECT_EQ(d.KeyPositions().at("a"), 0u);
  // c moves from position 2 to 1 when b goes; a position left at 2 would point past the end of the
  // list.
  EXPECT_EQ(d.KeyPositions().at("c"), 1u);
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(Enumerate(d), (std::vector<Pair>{{"a", 1}, {"c", 3}}));
  ExpectPositionsMatchTheList(d);

  EXPECT_FALSE(d.Remove("b"));
  EXPECT_TRUE(d.Remove(Pair{"a", 999})) << "the value is not compared";
  // With b and a both gone, c has moved to position 0 and must still be found through the map.
  EXPECT_EQ(d["c"], 3);
  ExpectPositionsMatchTheList(d);
}

TEST(SerializableDictionaryTest, SettingAnExistingKeyKeepsItsPlaceANewKeyIsAppended) {
  Dict d = Abc();
  d.Set("a", 10);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(d.Get("a"), 10);
  d.Set("z", 26);
  EXPECT_EQ(Enumerate(d), (std::vector<Pair>{{"a", 10}, {"b", 2}, {"c", 3}, {"z", 26}}));
  ExpectPositionsMatchTheList(d);
}

TEST(SerializableDictionaryTest, ClearForgetsEveryKey) {
  Dict d = Abc();
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.ContainsKey("a"));
  // Add throws for a key that is present, so this also shows that the map was emptied along with
  // the list.
  EXPECT_NO_THROW(d.Add("a", 5));
  EXPECT_EQ(Enumerate(d), (std::vector<Pair>{{"a", 5}}));
  ExpectPositionsMatchTheList(d);
}

TEST(SerializableDictionaryTest, FailuresThrowTheirMessagesAndChangeNothing) {
  Dict d = Abc();
  const auto before = Enumerate(d);

  try {
    (void)d.Get("missing");
    ADD_FAILURE() << "no throw for a missing key";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "The given key was not present in the dictionary.");
  }
  EXPECT_THROW((void)d["missing"], std::out_of_range);

  try {
    d.Add("b", 20);
    ADD_FAILURE() << "no throw for a present key";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
  }
  EXPECT_THROW(d.Add(Pair{"c", 30}), std::invalid_argument);

  std::vector<Pair> space(4, Pair{"-", 0});
  // Three entries fit into four slots from index 0 or 1. Index 2 would need five slots, 5 lies
  // past the end, and -1 is below the start.
  for (int arrayIndex : {2, 5, -1}) {
    SCOPED_TRACE(arrayIndex);
    try {
      d.CopyTo(space, arrayIndex);
      ADD_FAILURE() << "no throw for too small a space";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "arrayIndex");
    }
  }
  // The space is unchanged even for index 2, where two entries would have fitted, so the check
  // comes before the first write.
  EXPECT_EQ(space, std::vector<Pair>(4, Pair{"-", 0}));
  EXPECT_EQ(Enumerate(d), before);
  ExpectPositionsMatchTheList(d);
}

TEST(SerializableDictionaryTest, CopyToWritesFromTheIndexInListOrder) {
  Dict d = Abc();
  std::vector<Pair> space(4, Pair{"-", 0});
  d.CopyTo(space, 1);
  EXPECT_EQ(space, (std::vector<Pair>{{"-", 0}, {"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST(SerializableDictionaryTest, LookupsAndSnapshots) {
  Dict d = Abc();
  // Starts at -1 so that both the found value and the reset to 0 can be told apart from an
  // untouched variable.
  int value = -1;
  EXPECT_TRUE(d.TryGetValue("b", value));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(d.TryGetValue("q", value));
  EXPECT_EQ(value, 0) << "the default value when absent";
  EXPECT_TRUE(d.Contains(Pair{"a", -7})) << "the value is not compared";
  EXPECT_FALSE(d.IsReadOnly());

  auto keys = d.Keys();
  auto values = d.Values();
  // Keys and Values returned copies, so the new entry is missing from both.
  d.Set("d", 4);
  EXPECT_EQ(keys.size(), 3u) << "a snapshot does not follow later changes";
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

TEST(SerializableDictionaryTest, LoadedListRebuildsTheMapAndADuplicateKeyPointsAtItsLaterEntry) {
  Dict d = Abc();
  (void)d.KeyPositions();  // a map built before loading must not survive it
  // x stands at positions 0 and 2. The list keeps both entries, so the count is 3, but the map has
  // one position for each key, so it holds two keys and the later x wins with the value 3.
  d.SetEntries({{"x", 1}, {"y", 2}, {"x", 3}});
  EXPECT_FALSE(d.ContainsKey("a"));
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d.KeyPositions().size(), 2u);
  EXPECT_EQ(d.KeyPositions().at("x"), 2u);
  EXPECT_EQ(d["x"], 3);
}

}  // namespace
