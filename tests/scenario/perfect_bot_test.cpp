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
  // Level 3 of sequence 1 introduces the Elephant, whose tutorial prompt presses its button for
  // any bot, and level 4 can still be taken second as that Elephant now that the rivals run the
  // player's speeds; level 5 (after its bonus offer) needs a Shark, which a racer that never
  // changes form cannot get through.
  const support::ScratchFolder dir("idle");
  const auto db = dir / "progress.db";
  auto r = game_run::Run("--headless --autoplay idle --levels 6 --seconds 400 --seed 3 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.reports.empty());
  bool lostOne = false;
  for (const auto& j : r.reports) lostOne |= j["result"] != "win";
  EXPECT_TRUE(lostOne);
}

TEST(IdleBot, AnswersTheTutorialPromptSoAFreshRunDoesNotHangThere) {
  // Level index 2 brings the Elephant in with a hint: the prompt stops the game until its button
  // is pressed, so an idle bot that ignored it would never finish the third attempt.
  const support::ScratchFolder dir("idle_prompt");
  const auto db = dir / "progress.db";
  auto r = game_run::Run("--headless --autoplay idle --levels 3 --seed 5 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);
  EXPECT_EQ(r.reports[2]["levelIndex"], 2);
  EXPECT_EQ(r.reports[2]["result"], "win") << "the asked Elephant passes its stretch";
}

TEST(IdleBot, GivesUpAStuckAttemptSoARunOfLevelsEnds) {
  // Level index 3 has Elephant stretches without a tutorial hint (a hint would make the bot take
  // the asked form): a Leopard halts at a branch for good. The run must still end after the
  // asked number of attempts, each stuck one reported as given up. Seed 4 rolls no hunter variant
  // (which has no branch) for either attempt.
  const support::ScratchFolder scratch("idle_stuck");
  const auto db = scratch / "progress.db";
  ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", 3));
  ASSERT_TRUE(game_run::SeedInt(db, "LevelCounter", 4));
  auto r = game_run::Run("--headless --autoplay idle --levels 2 --seed 4 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& j : r.reports) {
    EXPECT_EQ(j["levelIndex"], 3) << "a given-up attempt does not move the level on";
    EXPECT_EQ(j["result"], "quit");
  }
  EXPECT_EQ(game_run::Stored(db, "LevelManager"), "3");
}

}  // namespace
