// Which loads the report counts as attempts, and what it names for a stored sequence that no
// asset has.
#include <gtest/gtest.h>

#include <string>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "tests/scenario/game_run.h"
#include "tests/scenario/reward_scene.h"
#include "tests/support/ScratchFolder.h"

namespace {

class UnknownSequence : public rewardtest::RewardScene {
 protected:
  int SequenceErrors() const {
    int n = 0;
    for (const auto& e : log.lines())
      if (e.level == engine::LogLevel::Error && e.text.find("Sequence 9") != std::string::npos) ++n;
    return n;
  }
};

// Sequence "9" is stored: sequence "1" is played, and the report says so; the problem is logged
// once however often the load asks for its sequence, and "1" is stored in its place, so that the
// next load is quiet.
TEST_F(UnknownSequence, TheReportNamesTheSequencePlayedAndTheErrorComesOnce) {
  progress().SetSequenceNumber("9");
  Load();
  Frames(2);
  EXPECT_EQ(SequenceErrors(), 1);
  EXPECT_TRUE(log.Contains("and storing \"1\""));
  ASSERT_TRUE(game()._SequenceManager) << "sequence 1 stands in";
  game().OnTapToStart();
  Frames(30);
  EXPECT_EQ(content::GameScene::Describe(world).sequence, "1");

  log.Clear();
  game().OnRestartGame();
  Frames(2);
  EXPECT_EQ(SequenceErrors(), 0) << "the next load reads the repaired number";
  EXPECT_EQ(progress().SequenceNumber(), "1");
}

// Only loads that raced are attempts: the load that the taken bonus offer replaces is none, and
// the attempts are numbered without a gap.
TEST(AttemptReport, ALoadLeftBeforeItsRaceWritesNoLine) {
  const support::ScratchFolder scratch("offer_report");
  const auto db = scratch / "progress.db";
  ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", 4));
  ASSERT_TRUE(game_run::SeedInt(db, "LevelCounter", 5));
  auto r =
      game_run::Run("--headless --autoplay perfect --ads accept --levels 2 --seed 5 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(r.reports[0]["bonus"], true) << "the offer's own load is not reported";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(r.reports[i].dump());
    EXPECT_EQ(r.reports[i]["attempt"], i + 1);
    EXPECT_GT(r.reports[i]["raceSeconds"].get<double>(), 0.0);
  }
}

}  // namespace
