#include <gtest/gtest.h>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(PerfectBot, WinsThreeLevelsInARowFromAFreshStore) {
  const support::ScratchFolder dir("perfect3");
  const auto db = dir / "progress.db";
  auto r = game_run::Run("--headless --autoplay perfect --levels 3 --seed 11 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("attempt " + std::to_string(i + 1));
    EXPECT_EQ(r.reports[i]["attempt"], i + 1);
    EXPECT_EQ(r.reports[i]["result"], "win");
    EXPECT_EQ(r.reports[i]["levelIndex"], i);
    EXPECT_EQ(r.reports[i]["levelNumber"], i + 1);
    EXPECT_GE(r.reports[i]["place"].get<int>(), 1);
    EXPECT_LE(r.reports[i]["place"].get<int>(), 2);
    EXPECT_GT(r.reports[i]["raceSeconds"].get<double>(), 0.0);
  }
  EXPECT_EQ(game_run::Stored(db, "LevelManager"), "3");
  EXPECT_EQ(game_run::Stored(db, "LevelCounter"), "4");
}

TEST(IdleBot, NeverWinsALevelThatNeedsAnotherForm) {
  // Level 3 of sequence 1 is the first that introduces a new animal; a racer that never changes
  // form cannot get through it.
  const support::ScratchFolder dir("idle");
  const auto db = dir / "progress.db";
  auto r = game_run::Run("--headless --autoplay idle --levels 4 --seconds 400 --seed 3 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.reports.empty());
  bool lostOne = false;
  for (const auto& j : r.reports) lostOne |= j["result"] != "win";
  EXPECT_TRUE(lostOne);
}

TEST(IdleBot, GivesUpAStuckAttemptSoARunOfLevelsEnds) {
  // Level index 2 has an Elephant stretch: a Leopard halts at its branch for good. The run must
  // still end after the asked number of attempts, each stuck one reported as given up.
  const support::ScratchFolder scratch("idle_stuck");
  const auto db = scratch / "progress.db";
  ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", 2));
  ASSERT_TRUE(game_run::SeedInt(db, "LevelCounter", 3));
  auto r = game_run::Run("--headless --autoplay idle --levels 2 --seed 3 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& j : r.reports) {
    EXPECT_EQ(j["levelIndex"], 2) << "a given-up attempt does not move the level on";
    EXPECT_EQ(j["result"], "quit");
  }
  EXPECT_EQ(game_run::Stored(db, "LevelManager"), "2");
}

}  // namespace
