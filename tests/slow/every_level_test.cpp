#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, ThePerfectBotWinsEachIndexOfTheSequence) {
  const std::string sequence = GetParam();
  const support::ScratchFolder dir("every" + sequence);
  const auto db = dir / "progress.db";
  ASSERT_TRUE(game_run::SeedString(db, "sequenceNumber", sequence));
  // Offers declined: one attempt for each level index, none for the bonus levels. The remote
  // test copies its value into the stored sequence at start, so it must name the same one.
  auto r = game_run::Run("--headless --autoplay perfect --ads decline --levels 80 --seed 5 --remote newanimal_sequence=" +
                         sequence + " --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 80u);
  for (int i = 0; i < 80; ++i) {
    EXPECT_EQ(r.reports[i]["sequence"], sequence);
    EXPECT_EQ(r.reports[i]["levelIndex"], i) << "attempt " << i + 1;
    EXPECT_EQ(r.reports[i]["result"], "win") << "level index " << i << " of sequence " << sequence;
    // With every offer declined a fall of the player's own ends the attempt, so a first place
    // without a revive is flawless whatever the rivals did.
    if (r.reports[i]["result"] == "win" && r.reports[i]["place"] == 1 && r.reports[i]["revives"] == 0) {
      EXPECT_EQ(r.reports[i]["stars"], 3) << "level index " << i << " of sequence " << sequence;
    }
  }
  EXPECT_EQ(game_run::Stored(db, "LevelManager"), "6") << "after index 79 the sequence goes on at 6";
  EXPECT_EQ(game_run::Stored(db, "LevelCounter"), "81");
}

INSTANTIATE_TEST_SUITE_P(Sequences, EveryLevel, ::testing::Values("1", "2", "3", "4"));

}  // namespace
