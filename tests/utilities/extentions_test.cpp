/*
 * Tests small helpers for arrays, scene objects and random numbers. The array operations return a
 * new array, and an index out of range costs one logged error and gives back an unchanged copy.
 * The random helpers are checked against a twin: a second source with the same seed has to be
 * asked for the same draws in the same order, so a single extra or missing draw shows up as a
 * difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "utilities/Extensions.h"
#include "utilities/Extentions.h"
#include "utilities/Helper.h"
#include "utilities/RandomExtensions.h"

using engine::LogLevel;
using PELLORA::Extentions;
using Strings = std::vector<std::string>;

namespace extentions_fixtures {
// An empty component that only serves as a handle to its game object.
class Marker : public engine::Component {};
}  // namespace extentions_fixtures

namespace {

using extentions_fixtures::Marker;

class ExtentionsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
  support::LogCapture log;
};

TEST_F(ExtentionsTest, IndexedOperationsReturnNewArraysAndLeaveTheSourceAlone) {
  const Strings xy{"x", "y"};
  struct Case {
    const char* what;
    Strings result;
    Strings expected;
  };
  // AddAt shifts the later elements and accepts an index equal to the size, which appends. Insert
  // overwrites the element at its index, so the size stays at two.
  const Case cases[] = {
      {"Add", Extentions::Add(xy, std::string("z")), {"x", "y", "z"}},
      {"AddAt 0", Extentions::AddAt(xy, std::string("z"), 0), {"z", "x", "y"}},
      {"AddAt 1", Extentions::AddAt(xy, std::string("z"), 1), {"x", "z", "y"}},
      {"AddAt 2", Extentions::AddAt(xy, std::string("z"), 2), {"x", "y", "z"}},
      {"Insert 0", Extentions::Insert(xy, std::string("z"), 0), {"z", "y"}},
      {"Insert 1", Extentions::Insert(xy, std::string("z"), 1), {"x", "z"}},
      {"RemoveAt 0", Extentions::RemoveAt(xy, 0), {"y"}},
      {"RemoveAt 1", Extentions::RemoveAt(xy, 1), {"x"}},
      {"Remove y", Extentions::Remove(xy, std::string("y")), {"x"}},
      {"Clear", Extentions::Clear(xy), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  // Checked after the whole table has been built, so a change to the source by one of the calls
  // would show here.
  EXPECT_EQ(xy, (Strings{"x", "y"}));
  EXPECT_EQ(Extentions::Add(Strings{}, std::string("a")), Strings{"a"});
  EXPECT_TRUE(log.lines().empty());
}

// For two elements AddAt takes 0 to 2, while Insert and RemoveAt take 0 to 1. An empty array has
// no index that can be removed. Each of the five calls logs one error.
TEST_F(ExtentionsTest, IndexOutsideTheRangeIsLoggedAndGivesAnUnchangedCopy) {
  const Strings xy{"x", "y"};
  EXPECT_EQ(Extentions::AddAt(xy, std::string("z"), 3), xy);
  EXPECT_EQ(Extentions::AddAt(xy, std::string("z"), -1), xy);
  EXPECT_EQ(Extentions::Insert(xy, std::string("z"), 2), xy);
  EXPECT_EQ(Extentions::RemoveAt(xy, 2), xy);
  EXPECT_EQ(Extentions::RemoveAt(Strings{}, 0), Strings{});
  EXPECT_EQ(log.Count(LogLevel::Error), 5);
  EXPECT_EQ(log.lines().front().text, "Extentions.AddAt: index 3 is outside 0..2; the array is returned unchanged.");
}

TEST_F(ExtentionsTest, ContainsAndFindIndexUseTheFirstEqualElement) {
  const std::vector<int> values{4, 7, 7, 9};
  EXPECT_TRUE(Extentions::Contains(values, 7));
  EXPECT_FALSE(Extentions::Contains(values, 5));
  // 7 stands at 1 and 2, and the first place wins; a value that isn't there gives -1.
  EXPECT_EQ(PELLORA::Extensions::findIndex(values, 7), 1);
  EXPECT_EQ(PELLORA::Extensions::findIndex(values, 4), 0);
  EXPECT_EQ(PELLORA::Extensions::findIndex(values, 5), -1);
  EXPECT_EQ(PELLORA::Extensions::findIndex(std::vector<int>{}, 5), -1);
}

TEST_F(ExtentionsTest, SceneObjectHelpers) {
  engine::World world(1);
  Marker& a = world.CreateObject("A").AddComponent<Marker>();
  Marker& b = world.CreateObject("B").AddComponent<Marker>();

  Extentions::SetActive(std::vector<Marker*>{&a, &b}, false);
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  // The empty entry sits between two valid ones to show that the loop skips it and still reaches
  // the last.
  Extentions::SetActive(std::vector<engine::Ref<Marker>>{&a, nullptr, &b}, true);
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error, "Extentions.SetActive: entry 1 is empty; skipped."), 1);

  Extentions::Hide(a);
  EXPECT_FALSE(a.gameObject().activeSelf());
  Extentions::Show(a.gameObject());
  EXPECT_TRUE(a.gameObject().activeSelf());
  Extentions::Hide(b.gameObject());
  Extentions::Show(b);
  EXPECT_TRUE(b.gameObject().activeSelf());

  a.transform().SetPosition({1, 2, 3});
  b.transform().SetPosition({1, 2, 7});
  // The difference is (0, 0, 4), which has length 4 and becomes (0, 0, 1).
  EXPECT_TRUE(engine::ApproximatelyEqual(Extentions::DirectionTo(a.transform(), b.transform()), {0, 0, 1}));
  b.transform().SetPosition({4, 6, 3});
  // From (4, 6, 3) to (1, 2, 3) is (-3, -4, 0) with length 5, hence (-0.6, -0.8, 0).
  EXPECT_TRUE(engine::ApproximatelyEqual(Extentions::DirectionTo(b.transform(), a.transform()), {-0.6f, -0.8f, 0}));
  b.transform().SetPosition({1, 2, 3});
  // With both at the same point there is no direction; the result is zero and not the NaN of a
  // division by zero length.
  EXPECT_EQ(Extentions::DirectionTo(a.transform(), b.transform()), glm::vec3(0));
}

// Fisher–Yates from the end, written out with the draws of a second source of the same seed.
std::vector<int> ShuffledByHand(std::vector<int> values, uint64_t seed) {
  engine::Random rng(seed);
  // n is the number of elements still open: the last open one swaps with a drawn index below n,
  // possibly its own. The loop ends at n = 1, where nothing is left to choose.
  for (int n = static_cast<int>(values.size()); n > 1; --n) std::swap(values[n - 1], values[rng.Next(n)]);
  return values;
}

TEST_F(ExtentionsTest, ShuffleOfNoneOrOneElementDrawsNothing) {
  for (std::vector<int> values : {std::vector<int>{}, std::vector<int>{42}}) {
    engine::Random used(77);
    engine::Random fresh(77);
    PELLORA::RandomExtensions::Shuffle(used, values);
    // Both sources started from the same seed, so equal next numbers prove that the shuffle took
    // none.
    EXPECT_EQ(used.NextU32(), fresh.NextU32()) << values.size() << " elements";
    EXPECT_LE(values.size(), 1u);
  }
}

TEST_F(ExtentionsTest, ShuffleIsTheFromTheEndFisherYatesOfTheGivenSource) {
  const std::vector<int> source{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (uint64_t seed : {1u, 2u, 12345u}) {
    SCOPED_TRACE(seed);
    std::vector<int> shuffled = source;
    engine::Random rng(seed);
    PELLORA::RandomExtensions::Shuffle(rng, shuffled);
    EXPECT_EQ(shuffled, ShuffledByHand(source, seed));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin()));

    std::vector<int> again = source;
    engine::Random same(seed);
    PELLORA::RandomExtensions::Shuffle(same, again);
    EXPECT_EQ(again, shuffled) << "reproducible for a seed";
    engine::Random counted(seed);
    // Ten elements need nine draws, with bounds 10 down to 2. After the same draws both sources
    // must give the same next number.
    for (int draw = 0; draw < 9; ++draw) counted.Next(10 - draw);
    EXPECT_EQ(same.NextU32(), counted.NextU32()) << "exactly one draw per position from the last down to 1";
  }
}

TEST_F(ExtentionsTest, HelperDrawsFromTheActiveWorldsSource) {
  {
    engine::World world(5);
    // The twin has the seed of the world and must alternate whole numbers and floats just as the
    // loop does, or the two sequences drift apart.
    engine::Random twin(5);
    for (int i = 0; i < 200; ++i) {
      const int r = PELLORA::Helper::RandomInt(0, 2);
      EXPECT_EQ(r, twin.Range(0, 2));
      EXPECT_TRUE(r == 0 || r == 1) << "the upper bound is excluded";
      const float f = PELLORA::Helper::RandomFloat(-1.5f, 1.5f);
      EXPECT_EQ(f, twin.Range(-1.5f, 1.5f));
      EXPECT_GE(f, -1.5f);
      EXPECT_LE(f, 1.5f);
    }
    // Equal bounds give the bound itself.
    EXPECT_EQ(PELLORA::Helper::RandomInt(3, 3), 3);
  }
  // The block above ended the world, so the helpers have no source to draw from and must throw.
  ASSERT_EQ(engine::World::Active(), nullptr);
  EXPECT_THROW(PELLORA::Helper::RandomInt(0, 2), std::logic_error);
  EXPECT_THROW(PELLORA::Helper::RandomFloat(0, 1), std::logic_error);
}

}  // namespace
