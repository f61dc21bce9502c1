/*
 * Checks the tuning tables for forms, track pieces and environments as they are loaded from the
 * assets. Most checks concern relations between values, such as speed margins, race times and
 * colour distances, so the numbers can be retuned within those limits. The fixture loads all three
 * tables afresh for each test and expects a silent log. The last tests go the other way: they
 * break a table's JSON with one edit, or name a table that does not exist, and check the problem
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "flow/EnvironmentTuningTable.h"
#include "flow/SequenceLoader.h"
#include "flow/TrackTuningTable.h"
#include "racers/AnimalNames.h"
#include "racers/FormTuningTable.h"
#include "tests/support/LogCapture.h"

using PELLORA::EnvironmentType;

namespace {

// The surface each animal's stretch is made of: where that animal runs at its default speed
// (the Monkey, fast nowhere, gets a climbing wall on ground).
const SurfaceType kHomeSurface[kAnimalCount] = {
    SurfaceType::ground, SurfaceType::ground, SurfaceType::water,  SurfaceType::air,    SurfaceType::ground,
    SurfaceType::air,    SurfaceType::air,    SurfaceType::ground, SurfaceType::ice,    SurfaceType::tree,
    SurfaceType::desert, SurfaceType::mud,    SurfaceType::trunk,  SurfaceType::turtle, SurfaceType::water,
};

// Height of the wall a Monkey climbs: its piece stands this much above the previous one.
constexpr float kMonkeyLift = 8.558f;

class Tuning : public ::testing::Test {
 protected:
  void SetUp() override {
    // This switch is global to the process, so TearDown turns it on again. GoogleTest runs
    // TearDown even when an assertion in SetUp has failed.
    engine::Log::SetStderrEnabled(false);
    forms_ = FormTuningTable::Load();
    tracks_ = TrackTuningTable::Load();
    environments_ = EnvironmentTuningTable::Load();
    // A failure here skips the test body, which dereferences these optionals without checking
    // them.
    ASSERT_TRUE(forms_ && tracks_ && environments_);
    // The message is evaluated only when the expectation fails, so lines()[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(capture_.lines().empty()) << capture_.lines()[0].text;
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
  // Reads the raw JSON for tests that edit it. The path is relative, so the tests must run from
  // the folder that holds assets; if the file cannot be opened, parse throws.
  static nlohmann::json Document(const std::string& file) {
    std::ifstream in("assets/tuning/" + file + ".json");
    return nlohmann::json::parse(in);
  }

  support::LogCapture capture_;
  std::optional<FormTuningTable> forms_;
  std::optional<TrackTuningTable> tracks_;
  std::optional<EnvironmentTuningTable> environments_;
};

TEST_F(Tuning, HoldsAllFifteenFormsAndPiecesByAnimalValue) {
  // The tables are indexed by animal value, so each entry must name the very animal it is found
  // under. kHomeSurface relies on the same order.
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    EXPECT_EQ((*forms_)[animal].animal, animal);
    EXPECT_EQ((*forms_)[animal].name, AnimalName(animal));
    EXPECT_EQ((*tracks_)[animal].animal, animal);
    EXPECT_EQ((*tracks_)[animal].surface, kHomeSurface[i]) << AnimalName(animal);
    EXPECT_GT((*tracks_)[animal].zPos, 10.0f) << AnimalName(animal);
  }
}

TEST_F(Tuning, TheSuitingFormIsClearlyFasterThanAnyWrongOne) {
  float fastestWrong = 0;
  // The best speed that any form reaches where it does not suit, the Monkey's included. If it were
  // 6, every other form would need a default speed of at least 9 to keep the margin of 3 below.
  for (const FormTuning& form : forms_->forms()) fastestWrong = std::max(fastestWrong, form.decreaseSpeed);
  for (const FormTuning& form : forms_->forms()) {
    EXPECT_GT(form.decreaseSpeed, 0.0f) << form.name << " must still crawl where it does not suit";
    if (form.animal == Animals::Monkey) continue;  // suits no surface; it climbs at its decreased speed
    EXPECT_GE(form.defaultSpeed - form.decreaseSpeed, 5.0f) << form.name;
    EXPECT_GE(form.defaultSpeed - fastestWrong, 3.0f) << form.name << " on its own surface against any wrong form";
  }
  // Climbing time is height over speed, so the Monkey's decreased speed has to stay above 8.558 /
  // 2 = 4.279.
  EXPECT_LT(kMonkeyLift / (*forms_)[Animals::Monkey].decreaseSpeed, 2.0f) << "the Monkey climbs its wall in < 2 s";
}

TEST_F(Tuning, MarkerHeightsAndRacersAgreeWithTheRunTimeValues) {
  const std::array<float, kAnimalCount> heights = forms_->MarkerHeights();
  for (int i = 0; i < kAnimalCount; ++i) EXPECT_GT(heights[static_cast<size_t>(i)], 1.0f);
  // The Gorilla's marker is reset to 2.1 on every ground gate; the scene value matches it.
  EXPECT_FLOAT_EQ(heights[AnimalIndex(Animals::Gorilla)], 2.1f);

  // Collected in table order, so the rivals must be listed as 1 and then 2; the same two the other
  // way round would fail.
  std::vector<int> rivals;
  for (const RacerTuning& racer : forms_->racers()) {
    if (racer.type == CharacterType::enemy) rivals.push_back(racer.enemyIndex);
    // Racers start as Leopards on ground.
    EXPECT_FLOAT_EQ(racer.startSpeed, (*forms_)[Animals::Leopard].defaultSpeed) << racer.name;
  }
  EXPECT_EQ(rivals, (std::vector<int>{1, 2}));
  const auto& r = forms_->racers();
  // Compares each pair of racers once. Tints closer than 0.5 in colour space would make two racers
  // hard to tell apart.
  for (size_t a = 0; a < r.size(); ++a)
    for (size_t b = a + 1; b < r.size(); ++b) EXPECT_GT(glm::distance(r[a].tint, r[b].tint), 0.5f);
}

TEST_F(Tuning, EveryLevelIsARaceOfSensibleLength) {
  // At the suiting speeds (the Monkey at its only one) a course takes between 5 s and a minute.
  for (const std::string number : {"1", "2", "3", "4"}) {
    const std::optional<PELLORA::SequenceManager> sequence = SequenceLoader::Load(number);
    ASSERT_TRUE(sequence);
    for (size_t i = 0; i < sequence->_Levels.size(); ++i) {
      float seconds = 0;
      // Each piece adds its length over the speed of the animal it is made for: a zPos of 40 at
      // speed 10 adds 4 seconds. A level without pieces adds up to 0 and fails the lower limit.
      for (const PELLORA::Tracks& t : sequence->_Levels[i]._Tracks) {
        const FormTuning& form = (*forms_)[t._Animals];
        seconds +=
            (*tracks_)[t._Animals].zPos / (t._Animals == Animals::Monkey ? form.decreaseSpeed : form.defaultSpeed);
      }
      EXPECT_GT(seconds, 5.0f) << "sequence " << number << ", level index " << i;
      EXPECT_LT(seconds, 60.0f) << "sequence " << number << ", level index " << i;
    }
  }
}

TEST_F(Tuning, TwelveBrightEnvironmentsThatAreClearlyDistinct) {
  const auto& all = environments_->environments();
  for (int i = 0; i < PELLORA::kEnvironmentTypeCount; ++i) {
    const EnvironmentTuning& e = all[static_cast<size_t>(i)];
    // Entries must lie in the order of the enum, since the index is taken as the type.
    EXPECT_EQ(e.type, static_cast<EnvironmentType>(i));
    EXPECT_EQ(e.name, PELLORA::EnvironmentTypeName(e.type));
    for (const glm::vec4& c : {e.trackColor, e.sideTrackColors, e.skyColor}) {
      // Brightness is judged by the strongest channel, so a saturated colour such as (0.1, 0.1,
      // 0.7) passes although its average is low.
      EXPECT_GE(std::max({c.x, c.y, c.z}), 0.6f) << e.name << " is too dark";
      EXPECT_FLOAT_EQ(c.w, 1.0f) << e.name;
    }
    // Side tracks stand out from the track they line.
    EXPECT_GT(glm::distance(glm::vec3(e.trackColor), glm::vec3(e.sideTrackColors)), 0.2f) << e.name;
  }
  // Leaves out alpha, which the loop above requires to be 1 for these colours anyway.
  const auto squaredDistance = [](const glm::vec4& p, const glm::vec4& q) {
    const glm::vec3 d = glm::vec3(p) - glm::vec3(q);
    return glm::dot(d, d);
  };
  for (size_t a = 0; a < all.size(); ++a) {
    for (size_t b = a + 1; b < all.size(); ++b) {
      // Adds the three squared distances before taking the root, so small differences count
      // together. Colours that each differ by 0.2 give sqrt(0.12), about 0.35, and pass although
      // no single one reaches 0.3.
      const float squared = squaredDistance(all[a].trackColor, all[b].trackColor) +
                            squaredDistance(all[a].sideTrackColors, all[b].sideTrackColors) +
                            squaredDistance(all[a].skyColor, all[b].skyColor);
      EXPECT_GT(std::sqrt(squared), 0.3f) << all[a].name << " and " << all[b].name << " look alike";
    }
  }
}

// Each case makes one edit to a valid document and expects the complete message, including the
// zero-based path of the entry at fault.
TEST_F(Tuning, ABrokenTableNamesItsProblem) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    std::string file;
    Edit edit;
    std::string problem;
  };
  // Entry 14 of the forms is the Duck. Renaming it to Bird both repeats Bird and leaves Duck
  // missing, and the expected message shows that the repetition is reported first.
  const std::vector<Case> cases = {
      {"forms", [](auto& j) { j["forms"].erase(14); }, "forms: Duck is missing; every animal needs a form"},
      {"forms", [](auto& j) { j["forms"][14]["name"] = "Bird"; }, "forms[14]: Bird appears twice"},
      {"forms", [](auto& j) { j["forms"][2]["defaultSpeed"] = -1; }, "forms[2].defaultSpeed: -1 is outside 0 to 100"},
      {"forms", [](auto& j) { j["forms"][0]["bodyColor"][1] = 1.5; },
       "forms[0].bodyColor[1]: 1.5 is not a colour component from 0 to 1"},
      {"forms", [](auto& j) { j["forms"][0].erase("pos"); }, "forms[0].pos: is missing"},
      {"forms", [](auto& j) { j["racers"][1]["type"] = "player"; }, "racers: has 2 players; there must be exactly one"},
      {"forms", [](auto& j) { j["racers"][2]["enemyIndex"] = 1.5; }, "racers[2].enemyIndex: 1.5 is not a whole number"},
      {"tracks", [](auto& j) { j["tracks"][4]["surface"] = "lava"; },
       "tracks[4].surface: \"lava\" is not a surface (\"ground\" … \"turtle\")"},
      {"tracks", [](auto& j) { j["tracks"][4]["zPos"] = 0; }, "tracks[4].zPos: 0 is outside 0.5 to 1000"},
      {"environments", [](auto& j) { j["environments"].erase(0); },
       "environments: PlainSnowWhite is missing; every environment type needs a look"},
      {"environments", [](auto& j) { j["environments"][3]["decoration"] = "castles"; },
       "environments[3].decoration: \"castles\" is not one of plain, pyramids, mountains, trees, plants, hills"},
      {"environments",
       [](auto& j) {
         // Two components are neither an RGB nor an RGBA colour.
         j["environments"][3]["skyColor"] = {1, 1};
       },
       "environments[3].skyColor: is not a colour [r, g, b] or [r, g, b, a]"},
  };
  for (const Case& c : cases) {
    // Read again for each case, so that the edits do not pile up.
    nlohmann::json document = Document(c.file);
    c.edit(document);
    std::string problem;
    // Starts as false, so it is the comparison of the message that proves a parser ran and refused
    // the document.
    bool parsed = false;
    if (c.file == "forms") parsed = FormTuningTable::Parse(document, problem).has_value();
    if (c.file == "tracks") parsed = TrackTuningTable::Parse(document, problem).has_value();
    if (c.file == "environments") parsed = EnvironmentTuningTable::Parse(document, problem).has_value();
    EXPECT_FALSE(parsed) << c.problem;
    EXPECT_EQ(problem, c.problem);
  }
}

TEST_F(Tuning, AMissingTableIsReported) {
  EXPECT_FALSE(FormTuningTable::Load("tuning/none"));
  // SetUp expects an empty capture, so the one error counted here comes from this load.
  EXPECT_EQ(capture_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture_.Contains("tuning/none"));
}

}  // namespace
