#include <gtest/gtest.h>

#include "tests/scenario/game_run.h"

namespace {

// Each won level pays 200 gold a star on its level-complete screen, before the bot goes on.
TEST(LevelCompleteReport, EachWinReportsItsStarsAndTheStoredGoldGrowsByThePayout) {
  const auto dir = game_run::FreshDir("complete_report");
  const auto db = dir / "progress.db";
  auto r = game_run::Run("--headless --autoplay perfect --levels 3 --seed 4 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);
  int gold = 0;
  for (const auto& line : r.reports) {
    SCOPED_TRACE(line.dump());
    ASSERT_EQ(line["result"], "win");
    const int stars = line["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    gold += 200 * stars;
    EXPECT_EQ(line["gold"].get<int>(), gold);
  }
  EXPECT_EQ(game_run::Stored(db, "Gold"), std::to_string(gold));
}

}  // namespace
