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
  // The rivals contest the race: now and then a close finish goes to them and the level is played
  // again. Offers declined: one attempt for each try, none for the bonus levels. The remote test
  // copies its value into the stored sequence at start, so it must name the same one.
  constexpr int kLevels = 80;
  constexpr int kAttempts = 88;  // a tenth more than the levels
  auto r = game_run::Run("--headless --autoplay perfect --ads decline --levels " + std::to_string(kAttempts) +
                         " --seed 5 --remote newanimal_sequence=" + sequence + " --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), static_cast<size_t>(kAttempts));
  int won = 0;
  int firsts = 0;
  int raced = 0;
  for (size_t a = 0; a < r.reports.size(); ++a) {
    const auto& j = r.reports[a];
    // A win moves on (after index 79 the sequence goes on at 6), anything else plays it again.
    const int expected = won < kLevels ? won : 6 + (won - kLevels);
    EXPECT_EQ(j["sequence"], sequence);
    ASSERT_EQ(j["levelIndex"], expected) << "attempt " << a + 1;
    EXPECT_NE(j["result"], "gameover") << "level index " << expected << " of sequence " << sequence;
    EXPECT_NE(j["result"], "quit") << "level index " << expected << " of sequence " << sequence;
    if (won < kLevels) {
      ++raced;
      firsts += j["result"] == "win" && j["place"] == 1;
    }
    if (j["result"] != "win") continue;
    ++won;
    // With every offer declined a fall of the player's own ends the attempt, so a first place
    // without a revive is flawless whatever the rivals did.
    if (j["place"] == 1 && j["revives"] == 0) {
      EXPECT_EQ(j["stars"], 3) << "level index " << expected;
    }
  }
  EXPECT_GE(won, kLevels) << "every level index won within " << kAttempts << " attempts";
  EXPECT_GE(firsts * 10, raced * 9) << "first place in at least 90 % of the attempts";
  EXPECT_EQ(game_run::Stored(db, "LevelCounter"), std::to_string(won + 1));
}

INSTANTIATE_TEST_SUITE_P(Sequences, EveryLevel, ::testing::Values("1", "2", "3", "4"));

}  // namespace
