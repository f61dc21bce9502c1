/*
 * Holds the four level sequence assets to their rules and checks how the loader treats bad ones.
 * The SequenceAsset tests run once per sequence and look at offer order, tutorials, unlock
 * targets, course length and scenery. The SequenceFallback tests edit copies of sequence 1, write
 * them to a scratch resource root and compare what loads, and the error lines logged, with a
 * reference taken before the root is switched. Asset paths are relative, so the tests depend on
 * the working directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"
#include "flow/SequenceCache.h"
#include "flow/SequenceLoader.h"
#include "racers/AnimalNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

using PELLORA::EnvironmentType;
using PELLORA::Levels;
using PELLORA::SequenceManager;
using PELLORA::Tracks;

namespace {

const std::vector<std::string> kSequenceNumbers = {"1", "2", "3", "4"};

// The level-complete screen's unlock bar is in use while the new level number is below 28, i.e.
// after winning level indexes 0 to 25.
constexpr int kLastIndexWithUnlockBar = 25;

// The sequence as loaded, with no log line of any kind.
SequenceManager LoadQuietly(const std::string& number) {
  support::LogCapture capture;
  std::optional<SequenceManager> sequence = SequenceLoader::Load(number);
  EXPECT_EQ(capture.lines().size(), 0u) << "sequence " << number << ": "
                                        << (capture.lines().empty() ? "" : capture.lines()[0].text);
  capture.Stop();
  // ASSERT macros need a function returning void, so the failure is recorded here and an empty
  // sequence is returned. The size checks in SetUp then stop a SequenceAsset test from indexing
  // into it.
  if (!sequence) ADD_FAILURE() << "sequence " << number << " did not load";
  return sequence.value_or(SequenceManager{});
}

// Level index of each animal's first stretch; absent for an animal that never appears.
std::map<Animals, int> FirstAppearances(const SequenceManager& sequence) {
  // Levels are scanned in ascending order and emplace leaves an existing entry alone, so the
  // lowest index wins.
  std::map<Animals, int> first;
  for (size_t i = 0; i < sequence._Levels.size(); ++i)
    for (const Tracks& t : sequence._Levels[i]._Tracks) first.emplace(t._Animals, static_cast<int>(i));
  return first;
}

// True for a level with no stretches as well, since all_of holds on an empty range; the caller
// asserts that there are some first.
bool OnlyLeopards(const Levels& level) {
  return std::all_of(level._Tracks.begin(), level._Tracks.end(),
                     [](const Tracks& t) { return t._Animals == Animals::Leopard; });
}

// The range is half open and must not be empty, because its size is the divisor: 60 and 80 average
// levels 60 to 79 and divide by 20.
double MeanLength(const SequenceManager& sequence, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(sequence._Levels[i]._Tracks.size());
  return sum / static_cast<double>(to - from);
}

class SequenceAsset : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    sequence_ = LoadQuietly(GetParam());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may index 80 levels
    // and 15 animals without checking again. TearDown still runs and turns stderr back on.
    ASSERT_EQ(sequence_._Levels.size(), 80u);
    ASSERT_EQ(sequence_.animalOrder.size(), 15u);
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
  SequenceManager sequence_;
};

TEST_P(SequenceAsset, OffersAllFifteenAnimalsStartingWithTheLeopard) {
  // A set drops duplicates, so 15 distinct values out of 15 entries means no animal is offered
  // twice.
  const std::set<Animals> distinct(sequence_.animalOrder.begin(), sequence_.animalOrder.end());
  EXPECT_EQ(distinct.size(), 15u);
  EXPECT_EQ(sequence_.animalOrder.front(), Animals::Leopard);
}

TEST_P(SequenceAsset, IntroducesAnimalsInOfferOrderWithATutorialOnTheFirstStretchOnly) {
  const std::map<Animals, int> first = FirstAppearances(sequence_);
  // Fatal, because the lookups below use at(), which throws for an animal that has no first
  // appearance.
  ASSERT_EQ(first.size(), 15u) << "every animal must appear in some level";
  // The Leopard runs from the first level on; the first newcomer may join it there.
  EXPECT_EQ(first.at(Animals::Leopard), 0);
  for (size_t k = 2; k < sequence_.animalOrder.size(); ++k)
    EXPECT_LT(first.at(sequence_.animalOrder[k - 1]), first.at(sequence_.animalOrder[k]))
        << AnimalName(sequence_.animalOrder[k]) << " comes before " << AnimalName(sequence_.animalOrder[k - 1]);

  // The set is carried across levels, so a newcomer is new once in the whole sequence and not once
  // per level. The Leopard is put in beforehand because its first stretch must not be a tutorial.
  // A course of Leopard, Elephant, Leopard, Elephant that introduces the Elephant therefore
  // expects false, true, false, false.
  std::set<Animals> met = {Animals::Leopard};
  for (size_t i = 0; i < sequence_._Levels.size(); ++i) {
    const std::vector<Tracks>& tracks = sequence_._Levels[i]._Tracks;
    for (size_t j = 0; j < tracks.size(); ++j) {
      const bool newcomer = met.insert(tracks[j]._Animals).second;
      EXPECT_EQ(tracks[j].isTutorial, newcomer)
          << "level index " << i << ", stretch " << j << " (" << AnimalName(tracks[j]._Animals) << ")";
    }
  }
}

TEST_P(SequenceAsset, BringsOneNewcomerEveryTwoLevelsInStepWithTheUnlockBar) {
  // Fourteen newcomers follow the Leopard with 13 gaps of two levels between them, so the last
  // arrives 26 levels after the first: a first newcomer at index 2 puts the last at index 28.
  const std::map<Animals, int> first = FirstAppearances(sequence_);
  for (size_t k = 2; k < sequence_.animalOrder.size(); ++k)
    EXPECT_EQ(first.at(sequence_.animalOrder[k]) - first.at(sequence_.animalOrder[k - 1]), 2)
        << AnimalName(sequence_.animalOrder[k]);
  // The bar fills over two won levels (an even and the odd index after it) towards one animal,
  // which then appears on the very next level.
  for (int i = 0; i + 1 <= kLastIndexWithUnlockBar; i += 2) {
    // The pairs start at 0, 2 and so on up to 24, which makes 24 and 25 the last pair checked.
    // Levels 0 and 1 must share a target that first appears at index 2, and levels 24 and 25 one
    // that first appears at index 26.
    const Animals target = sequence_._Levels[static_cast<size_t>(i)].animalToUnlock;
    EXPECT_EQ(sequence_._Levels[static_cast<size_t>(i + 1)].animalToUnlock, target) << "level index " << i + 1;
    EXPECT_EQ(first.at(target), i + 2) << AnimalName(target);
  }
}

TEST_P(SequenceAsset, UnlocksTheNextAnimalToComeThenKeepsTheLast) {
  const std::map<Animals, int> first = FirstAppearances(sequence_);
  for (size_t i = 0; i < sequence_._Levels.size(); ++i) {
    // Stays in force once no animal is left to come, which is how the last one is kept to the end.
    Animals expected = sequence_.animalOrder.back();
    for (Animals a : sequence_.animalOrder) {
      // The comparison is strict, so an animal that first appears on this very level no longer
      // counts as to come. With newcomers at 2 and 4, level 1 expects the first of them and level
      // 2 already expects the second.
      if (first.at(a) > static_cast<int>(i)) {
        expected = a;
        break;
      }
    }
    EXPECT_EQ(sequence_._Levels[i].animalToUnlock, expected) << "level index " << i;
  }
}

TEST_P(SequenceAsset, EveryCourseOpensOnGroundAndNeverRepeatsAStretch) {
  int hunterChances = 0;
  for (size_t i = 0; i < sequence_._Levels.size(); ++i) {
    const Levels& level = sequence_._Levels[i];
    ASSERT_FALSE(level._Tracks.empty());
    EXPECT_EQ(level._Tracks.front()._Animals, Animals::Leopard) << "level index " << i;
    for (size_t j = 1; j < level._Tracks.size(); ++j) {
      const Animals previous = level._Tracks[j - 1]._Animals, current = level._Tracks[j]._Animals;
      // Before the first newcomer there is nothing but the Leopard to run.
      if (!OnlyLeopards(level)) {
        // The exemption is for a level as a whole: as soon as one other animal is in the course,
        // two Leopard stretches in a row fail too.
        EXPECT_NE(previous, current) << "level index " << i << ", stretch " << j;
      }
      // The condition counts as 0 or 1, so this totals the matching neighbour pairs over the whole
      // sequence, not per level.
      hunterChances += previous == Animals::Leopard && (current == Animals::Elephant || current == Animals::Bull);
    }
  }
  EXPECT_GE(hunterChances, 5) << "an Elephant or Bull right after a Leopard is what shows the hunter variant";
}

TEST_P(SequenceAsset, CoursesGrowLongerAndMixMoreAnimals) {
  EXPECT_LE(sequence_._Levels.front()._Tracks.size(), 5u);
  double previous = 0;
  // Four blocks of 20 levels are compared by their means, so single levels may be shorter than the
  // one before. A block may equal the previous mean but not fall below it.
  for (size_t block = 0; block < 80; block += 20) {
    const double mean = MeanLength(sequence_, block, block + 20);
    EXPECT_GE(mean, previous) << "levels " << block << " to " << block + 19;
    previous = mean;
  }
  EXPECT_GE(MeanLength(sequence_, 60, 80), 7.5);
  size_t longest = 0;
  for (const Levels& level : sequence_._Levels) longest = std::max(longest, level._Tracks.size());
  EXPECT_LE(longest, 14u);

  const auto distinctIn = [&](size_t i) {
    std::set<Animals> animals;
    for (const Tracks& t : sequence_._Levels[i]._Tracks) animals.insert(t._Animals);
    return animals.size();
  };
  // Both sums cover ten levels, so comparing them is the same as comparing means: 15 early animals
  // in total would call for at least 30 late ones.
  double early = 0, late = 0;
  for (size_t i = 0; i < 10; ++i) early += static_cast<double>(distinctIn(i));
  for (size_t i = 70; i < 80; ++i) late += static_cast<double>(distinctIn(i));
  EXPECT_GE(late, early * 2) << "late levels mix at least twice as many animals";
}

TEST_P(SequenceAsset, UsesEveryEnvironmentAndNeighbouringLevelsLookDifferent) {
  std::set<EnvironmentType> used;
  for (size_t i = 0; i < sequence_._Levels.size(); ++i) {
    used.insert(sequence_._Levels[i]._EnvironmentType);
    if (i > 0) {
      // Compares direct neighbours, so an environment may return after one level of something
      // else.
      EXPECT_NE(sequence_._Levels[i]._EnvironmentType, sequence_._Levels[i - 1]._EnvironmentType) << i;
    }
  }
  EXPECT_EQ(used.size(), static_cast<size_t>(PELLORA::kEnvironmentTypeCount));
}

// The generator gives the suffix of the test name, such as Sequence1. Gtest requires these
// suffixes to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(AllFour, SequenceAsset, ::testing::ValuesIn(kSequenceNumbers),
                         [](const auto& info) { return "Sequence" + info.param; });

TEST(SequenceAssets, TheFourDifferInOrderPaceAndLength) {
  engine::Log::SetStderrEnabled(false);
  std::vector<SequenceManager> all;
  // Sequence n ends up at index n - 1, so all[3] below is sequence 4.
  for (const std::string& number : kSequenceNumbers) all.push_back(LoadQuietly(number));
  engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(all.size(), 4u);
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b)
      EXPECT_NE(all[a].animalOrder, all[b].animalOrder) << "sequences " << a + 1 << " and " << b + 1;

  // Entry 0 of the offer order is the Leopard, so entry 1 is the first animal to join it.
  const auto firstNewcomer = [](const SequenceManager& s) { return FirstAppearances(s).at(s.animalOrder[1]); };
  EXPECT_LT(firstNewcomer(all[1]), firstNewcomer(all[0])) << "sequence 2 introduces sooner";
  // Over the whole sequence: the early levels all sit on the same floor of stretches.
  EXPECT_GT(MeanLength(all[1], 0, 80), MeanLength(all[0], 0, 80)) << "sequence 2 grows faster";
  EXPECT_LT(MeanLength(all[3], 0, 80), MeanLength(all[0], 0, 80)) << "sequence 4 grows slower";
}

// ---------------------------------------------------------------- fallback and bad assets

class SequenceFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    // This silences the stderr output; LogCapture still receives the lines, which the counts in
    // these tests rely on.
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(root_ / "Sequence");
    std::ifstream in("assets/Sequence/Sequence 1.json");
    good_ = nlohmann::json::parse(in);
    // Loaded while the default root is still in use. Tests that call SetRoot do so later, so this
    // copy stays independent of what they write.
    reference_ = SequenceLoader::Load("1");
    ASSERT_TRUE(reference_);
  }
  void TearDown() override {
    // The root is set through a static call and outlasts the fixture; left alone, later tests
    // would look for their assets in the scratch folder.
    engine::Resources::UseDefaultRoot();
    engine::Log::SetStderrEnabled(true);
  }
  // Replaces an earlier file of the same number. The stream is a temporary that closes at the end
  // of the statement, so the text is on disk before the next load. It has no effect on loading
  // until the root points at the scratch folder.
  void Write(const std::string& number, const std::string& text) {
    std::ofstream(root_ / "Sequence" / ("Sequence " + number + ".json")) << text;
  }

  support::ScratchFolder root_{"sequences"};
  nlohmann::json good_;
  std::optional<SequenceManager> reference_;
};

TEST_F(SequenceFallback, AMissingNumberFallsBackToSequenceOne) {
  for (const std::string number : {"7", "", "05"}) {
    support::LogCapture capture;
    const std::optional<SequenceManager> loaded = SequenceLoader::Load(number);
    ASSERT_TRUE(loaded) << number;
    EXPECT_EQ(*loaded, *reference_);
    // The number is used as text and quoted as given: 05 is reported as 05 and not turned into 5.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Level sequence 'Sequence/Sequence " + number +
                                                         "' could not be loaded; using 'Sequence/Sequence 1'."),
              1)
        << number;
  }
}

TEST_F(SequenceFallback, ABrokenAssetIsReportedAndSequenceOneIsUsed) {
  // The fallback is looked up under the same root, so the scratch folder needs a good sequence 1
  // as well.
  Write("1", good_.dump());
  nlohmann::json short79 = good_;
  short79["_Levels"].erase(79);
  nlohmann::json badAnimal = good_;
  badAnimal["_Levels"][4]["_Tracks"][1]["_Animals"] = "Lion";
  struct Case {
    std::string number, text, line;
  };
  // Two kinds of report are told apart. Text that is not valid JSON could not be loaded, while
  // JSON that parses but breaks a rule is not well formed, and the line then gives the place and
  // the reason in brackets.
  const std::vector<Case> cases = {
      {"5", "{ \"_Levels\": [",
       "Level sequence 'Sequence/Sequence 5' could not be loaded; using 'Sequence/Sequence 1'."},
      {"6", short79.dump(),
       "Level sequence 'Sequence/Sequence 6' is not a well-formed sequence (_Levels: has 79 levels; a sequence needs "
       "at least 80); using 'Sequence/Sequence 1'."},
      {"8", badAnimal.dump(),
       "Level sequence 'Sequence/Sequence 8' is not a well-formed sequence (_Levels[4]._Tracks[1]._Animals: \"Lion\" "
       "is not an animal (a name such as \"Leopard\" or a value 0 to 14)); using 'Sequence/Sequence 1'."},
      {"9", "[1, 2, 3]",
       "Level sequence 'Sequence/Sequence 9' is not a well-formed sequence (the document is not a JSON object); "
       "using 'Sequence/Sequence 1'."},
  };
  engine::Resources::SetRoot(root_.path());
  for (const Case& c : cases) {
    Write(c.number, c.text);
    support::LogCapture capture;
    const std::optional<SequenceManager> loaded = SequenceLoader::Load(c.number);
    ASSERT_TRUE(loaded) << c.number;
    EXPECT_EQ(*loaded, *reference_);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.line), 1) << c.number;
  }
}

TEST_F(SequenceFallback, WhenSequenceOneIsBrokenTooNothingIsBuilt) {
  nlohmann::json noOrder = good_;
  noOrder.erase("animalOrder");
  // Sequence 3 is never written here, so Load fails twice, first on the absent asset and then on
  // the broken fallback, and logs one line for each.
  Write("1", noOrder.dump());
  engine::Resources::SetRoot(root_.path());
  support::LogCapture capture;
  EXPECT_FALSE(SequenceLoader::Load("3"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Level sequence 'Sequence/Sequence 3' could not be loaded; using 'Sequence/Sequence 1'."),
            1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Level sequence 'Sequence/Sequence 1' is not a well-formed sequence (animalOrder: is "
                          "missing); no level can be built."),
            1);
  // Drops the lines of the first load, so the count below belongs to LoadPath alone.
  capture.Clear();
  // LoadPath has no fallback, so its line ends after the reason and says nothing about using
  // another sequence.
  EXPECT_FALSE(SequenceLoader::LoadPath("Sequence/Sequence 1"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                          "Level sequence 'Sequence/Sequence 1' is not a well-formed sequence (animalOrder: is "
                          "missing)."),
            1);
}

TEST_F(SequenceFallback, AWorldsCachedLoadsFollowTheAssetAsItChanges) {
  Write("1", good_.dump());
  engine::Resources::SetRoot(root_.path());
  engine::World world{1};
  SequenceCache& cache = SequenceCache::Of(world);
  // Asking the same world twice must give the same object, otherwise nothing would be remembered
  // between loads.
  EXPECT_EQ(&SequenceCache::Of(world), &cache);
  nlohmann::json renamed = good_;
  nlohmann::json short79 = good_;
  short79["_Levels"].erase(79);
  const std::string broken =
      "Level sequence 'Sequence/Sequence 2' is not a well-formed sequence (_Levels: has 79 levels; a sequence needs "
      "at least 80); using 'Sequence/Sequence 1'.";
  // Each step rewrites sequence 2 (a new size each time) and loads it twice through the cache.
  const struct {
    const char* step;
    std::string levelName;  // of the first level; empty for the broken asset
  } kSteps[] = {{"first", "Warm-up"}, {"renamed", "A longer first name"}, {"broken", ""}, {"mended", "Again"}};
  // The order of the steps matters: the broken asset follows good ones, so a stale good copy would
  // show, and the mended one follows the broken, so a remembered failure would show.
  for (const auto& k : kSteps) {
    if (k.levelName.empty()) {
      Write("2", short79.dump());
    } else {
      renamed["_Levels"][0]["name"] = k.levelName;
      Write("2", renamed.dump());
    }
    for (int load = 0; load < 2; ++load) {
      support::LogCapture capture;
      const std::optional<SequenceManager> cached = SequenceLoader::Load("2", cache);
      // Taken before the uncached load, which logs into the same capture and would otherwise be
      // counted too.
      const int cachedErrors = capture.Count(engine::LogLevel::Error);
      const std::optional<SequenceManager> fresh = SequenceLoader::Load("2");
      ASSERT_TRUE(cached && fresh) << k.step;
      EXPECT_EQ(*cached, *fresh) << k.step << " load " << load;
      EXPECT_EQ(cached->_Levels[0].name, k.levelName.empty() ? reference_->_Levels[0].name : k.levelName) << k.step;
      // A broken asset is reported at every load without the cache; through it, once per scene
      // load (this world loads none, so once per step).
      const bool reported = k.levelName.empty() && load == 0;
      EXPECT_EQ(cachedErrors, reported ? 1 : 0) << k.step << " load " << load;
      // In the broken step the first pass sees two lines, one from each load, and the second pass
      // sees one, from the uncached load alone. The good steps see none.
      EXPECT_EQ(capture.Count(engine::LogLevel::Error, broken), k.levelName.empty() ? (reported ? 2 : 1) : 0) << k.step;
      capture.Stop();
    }
  }
}

// ---------------------------------------------------------------- the JSON form

TEST_F(SequenceFallback, ParseNamesTheFirstProblemAndWhereItIs) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    Edit edit;
    std::string problem;
  };
  // Each edit breaks one thing in a good document, and the expected text starts with the path to
  // it, counting from 0. Several values sit just outside the range: 12 where 11 is the last
  // environment, 15 where 14 is the last animal. A duplicate animal is reported at its second
  // place, here index 3, not at the first.
  const std::vector<Case> cases = {
      {[](auto& j) { j["animalOrder"].erase(14); }, "animalOrder: has 14 animals; it needs all fifteen, each once"},
      {[](auto& j) { j["animalOrder"][3] = "Leopard"; },
       "animalOrder[3]: Leopard appears twice; every animal must appear once"},
      {[](auto& j) { j["_Levels"][5]["_Tracks"] = nlohmann::json::array(); },
       "_Levels[5]._Tracks: is empty; a level needs at least one stretch"},
      {[](auto& j) { j["_Levels"][2]["_EnvironmentType"] = 12; },
       "_Levels[2]._EnvironmentType: 12 is not an environment type (a name such as \"PlainSnowWhite\" or a value 0 "
       "to 11)"},
      {[](auto& j) { j["_Levels"][2]["_EnvironmentType"] = "Moon"; },
       "_Levels[2]._EnvironmentType: \"Moon\" is not an environment type (a name such as \"PlainSnowWhite\" or a "
       "value 0 to 11)"},
      {[](auto& j) { j["_Levels"][0]["_Tracks"][1]["_Animals"] = 15; },
       "_Levels[0]._Tracks[1]._Animals: 15 is not an animal (a name such as \"Leopard\" or a value 0 to 14)"},
      {[](auto& j) { j["_Levels"][1]["animalToUnlock"] = "elephant"; },
       "_Levels[1].animalToUnlock: \"elephant\" is not an animal (a name such as \"Leopard\" or a value 0 to 14)"},
      {[](auto& j) { j["_Levels"][3].erase("animalToUnlock"); }, "_Levels[3].animalToUnlock: is missing"},
      {[](auto& j) { j["_Levels"][7]["_Tracks"][0]["isTutorial"] = "yes"; },
       "_Levels[7]._Tracks[0].isTutorial: is not true or false"},
      {[](auto& j) { j["_Levels"][7]["_Tracks"] = "Leopard"; }, "_Levels[7]._Tracks: is not an array"},
      {[](auto& j) { j.erase("_Levels"); }, "_Levels: is missing"},
  };
  for (const Case& c : cases) {
    // A new copy per case keeps one edit from showing up in the next.
    nlohmann::json document = good_;
    c.edit(document);
    std::string problem;
    EXPECT_FALSE(SequenceLoader::Parse(document, problem)) << c.problem;
    EXPECT_EQ(problem, c.problem);
  }
}

TEST_F(SequenceFallback, ParseTakesValuesForNamesAndDefaultsTheOptionalMembers) {
  nlohmann::json document = good_;
  for (auto& level : document["_Levels"]) {
    level.erase("name");
    // The dereference needs a name that is known, which holds because the document is a copy of a
    // sequence that loads.
    level["_EnvironmentType"] =
        PELLORA::EnvironmentTypeIndex(*PELLORA::EnvironmentTypeFromName(level["_EnvironmentType"].get<std::string>()));
    level["animalToUnlock"] = AnimalIndex(*AnimalFromName(level["animalToUnlock"].get<std::string>()));
    for (auto& track : level["_Tracks"]) {
      track["_Animals"] = AnimalIndex(*AnimalFromName(track["_Animals"].get<std::string>()));
      // An absent isTutorial reads as false, so it may be removed only where it is false; removing
      // a true would change the sequence.
      if (!track["isTutorial"].get<bool>()) track.erase("isTutorial");
    }
  }
  for (auto& animal : document["animalOrder"]) animal = AnimalIndex(*AnimalFromName(animal.get<std::string>()));

  std::string problem;
  std::optional<SequenceManager> parsed = SequenceLoader::Parse(document, problem);
  ASSERT_TRUE(parsed) << problem;
  EXPECT_TRUE(problem.empty());
  SequenceManager expected = *reference_;
  // The names were erased from the document and default to empty, so they are cleared here to
  // leave the rest comparable.
  for (Levels& level : expected._Levels) level.name.clear();
  EXPECT_EQ(*parsed, expected);
}

TEST(AnimalNames, NamesAreExactAndValuesMustBeInRange) {
  EXPECT_EQ(AnimalFromJson("Duck"), Animals::Duck);
  EXPECT_EQ(AnimalFromJson(14), Animals::Duck);
  EXPECT_EQ(AnimalFromJson(0), Animals::Leopard);
  // A different case, a leading space, a value just past either end, a fraction and null are all
  // refused, not trimmed or rounded.
  for (const nlohmann::json& bad : {nlohmann::json("duck"), nlohmann::json(" Duck"), nlohmann::json(15),
                                    nlohmann::json(-1), nlohmann::json(1.5), nlohmann::json(nullptr)})
    EXPECT_FALSE(AnimalFromJson(bad)) << bad.dump();
  // Goes from value to name and back for the whole range, so two animals sharing a name would fail
  // here.
  for (int i = 0; i < kAnimalCount; ++i)
    EXPECT_EQ(AnimalFromName(AnimalName(static_cast<Animals>(i))), static_cast<Animals>(i));
  EXPECT_EQ(AnimalName(Animals::Squirrel), "Squirrel");
  // Surface names are matched by exact case too, but this one is written in lower case, unlike the
  // animal names.
  EXPECT_EQ(SurfaceTypeFromName("turtle"), SurfaceType::turtle);
  EXPECT_FALSE(SurfaceTypeFromName("Turtle"));
  EXPECT_EQ(CharacterTypeName(CharacterType::enemy), "enemy");
}

}  // namespace
