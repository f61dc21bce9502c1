// The built game with the idle bot: a racer that never changes form dies, and --ads decides
// whether a video revives it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Level index 3 of the third sequence is Leopard, Shark, Leopard, Shark, Leopard, with no tutorial
// hint (a hint would make the bot take the asked form): a Leopard drowns in the first water. The
// remote setting names the sequence too, or the start would set it back to the first.
std::filesystem::path StoreAtTheWater(const support::ScratchFolder& scratch) {
  const auto db = scratch / "progress.db";
  EXPECT_TRUE(game_run::SeedString(db, "sequenceNumber", "3"));
  EXPECT_TRUE(game_run::SeedInt(db, "LevelManager", 3));
  EXPECT_TRUE(game_run::SeedInt(db, "LevelCounter", 4));
  return db;
}

TEST(ReviveReport, WithoutVideosEveryAttemptOfTheIdleBotEndsInAGameOver) {
  const support::ScratchFolder scratch("revive_decline");
  const auto db = StoreAtTheWater(scratch);
  auto r = game_run::Run("--headless --remote newanimal_sequence=3 --autoplay idle --ads decline --levels 3 --prefs '" +
                         db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);
  for (const auto& j : r.reports) {
    EXPECT_EQ(j["result"], "gameover") << j.dump();
    EXPECT_EQ(j["revives"], 0);
    EXPECT_EQ(j["levelIndex"], 3) << "a game over plays the same level again";
  }
}

TEST(ReviveReport, WithVideosTheIdleBotIsRevivedAndTheRevivesAreReportedAndSent) {
  const support::ScratchFolder dir("revive_accept");
  const auto db = StoreAtTheWater(dir);
  const auto analytics = dir / "analytics.jsonl";
  auto r = game_run::Run("--headless --remote newanimal_sequence=3 --autoplay idle --ads accept --levels 2 --prefs '" +
                         db.string() + "' --analytics '" + analytics.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& j : r.reports) {
    EXPECT_EQ(j["revives"], 1) << j.dump();
    EXPECT_NE(j["result"], "gameover") << "the Shark the revive gives swims the rest of the water";
  }
  std::ifstream lines(analytics);
  std::string line;
  int revives = 0;
  while (std::getline(lines, line)) revives += line.find("\"ReviveOnGameOverRV:Shark:4\"") != std::string::npos;
  EXPECT_EQ(revives, 2);
}

}  // namespace
