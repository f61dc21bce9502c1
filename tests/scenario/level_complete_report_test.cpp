#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Each won level pays 200 gold a star on its level-complete screen (the payout's log line). When
// the bot declines the videos that payout is the last change of the stored gold before it goes
// on; when it takes them, the double-coins video pays the same twice more after it. Either way
// the report's gold is what is stored when the bot leaves.
struct ReportCase {
  const char* ads;
  int timesPaid;  // the screen's payout, counted this many times in all
};

class LevelCompleteReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(LevelCompleteReport, EachWinReportsItsStarsAndTheStoredGoldEndsWithThePayouts) {
  const ReportCase& c = GetParam();
  const support::ScratchFolder dir(std::string("complete_report_") + c.ads);
  const auto db = dir / "progress.db";
  const auto log = dir / "debug.log";
  auto r = game_run::Run("--headless --autoplay perfect --ads " + std::string(c.ads) +
                         " --levels 3 --seed 4 --prefs '" + db.string() + "' --log '" + log.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 3u);

  struct Payout {
    int paid, total;
  };
  std::vector<Payout> payouts;
  std::ifstream lines(log);
  const std::regex payout("LevelComplete: paid (\\d+) gold, stored gold (\\d+)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, payout)) payouts.push_back({std::stoi(m[1]), std::stoi(m[2])});
  }
  ASSERT_EQ(payouts.size(), 3u) << "one payout a win";

  int before = 0;
  for (size_t i = 0; i < 3; ++i) {
    const auto& line = r.reports[i];
    SCOPED_TRACE(line.dump());
    ASSERT_EQ(line["result"], "win");
    const int stars = line["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    EXPECT_EQ(payouts[i].paid, 200 * stars);
    const int extra = (c.timesPaid - 1) * payouts[i].paid;
    EXPECT_EQ(line["gold"].get<int>(), payouts[i].total + extra);
    EXPECT_GE(payouts[i].total, before + payouts[i].paid) << "course coins only add to it";
    before = payouts[i].total + extra;
  }
  EXPECT_EQ(game_run::Stored(db, "Gold"), std::to_string(before));
}

INSTANTIATE_TEST_SUITE_P(Scenario, LevelCompleteReport,
                         ::testing::Values(ReportCase{"decline", 1}, ReportCase{"accept", 3}),
                         [](const auto& info) { return std::string(info.param.ads); });

}  // namespace
