// The bots on the feeding screen, through the built game: the food tutorial of level 4 and the
// spending bot's feeding before each race.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Each test runs the built game to its exit on a progress store in its own scratch folder, then
// judges it by the report lines, the values left in the store and, for the spending bot, the
// analytics file. ReadAll gives that file as one text; one that cannot be opened reads as empty,
// so the search in it fails. Where a test needs a certain level, it seeds the store before the
// game first opens it.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FeedingRun, TheSpendingBotFeedsItsAnimalsAndTakesTheMysteryFood) {
  const support::ScratchFolder scratch("feeding_spend");
  const auto db = scratch / "progress.db";
  const auto analytics = scratch / "analytics.jsonl";
  auto r = game_run::Run("--headless --autoplay perfect --spend all --levels 12 --seed 5 --seconds 900 --prefs '" +
                         db.string() + "' --analytics '" + analytics.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 12u);
  EXPECT_EQ(game_run::Stored(db, "IsFoodTutorialFinish"), "1");
  const auto stored = game_run::Stored(db, "FeedAnimals");
  ASSERT_TRUE(stored);
  const auto list = nlohmann::json::parse(*stored).at("Items");
  ASSERT_EQ(list.size(), 15u);
  int fed = 0;
  // Adding the comparison counts the animals whose slider is above zero; the check below needs at
  // least two.
  for (const auto& animal : list) fed += animal.at("levelSliderValue").get<double>() > 0.0;
  EXPECT_GT(fed, 1) << *stored;
  EXPECT_NE(ReadAll(analytics).find("\"RV_Complete:MysteryFood:"), std::string::npos);
}

TEST(FeedingRun, TheIdleBotPassesTheFoodTutorialAndPlaysOn) {
  const support::ScratchFolder scratch("feeding_idle");
  const auto db = scratch / "progress.db";
  // The stored level is a zero-based index, so 3 here pairs with counter 4 and is reported as
  // levelNumber 4.
  ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", 3));
  ASSERT_TRUE(game_run::SeedInt(db, "LevelCounter", 4));
  auto r = game_run::Run("--headless --autoplay idle --ads decline --levels 2 --seed 5 --seconds 300 --prefs '" +
                         db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 2u) << "both attempts raced";
  EXPECT_EQ(r.reports[0]["levelNumber"], 4);
  EXPECT_GT(r.reports[0]["raceSeconds"].get<double>(), 0.0);
  EXPECT_EQ(game_run::Stored(db, "IsFoodTutorialFinish"), "1");
}

}  // namespace
