#include <gtest/gtest.h>

#include <string>

#include "tests/content/scene_fixture.h"

namespace {

using engine::AnalyticsKind;
using engine::LogLevel;
using scenetest::SceneFixture;

// The real game scene: the rewards are sent from the controller it wires.
class RewardAnalytics : public SceneFixture {
 protected:
  int Designs(const std::string& text) const { return analytics.Count(AnalyticsKind::Design, text); }
  int DesignCount() const {
    int n = 0;
    for (const auto& e : analytics.entries()) n += e.kind == AnalyticsKind::Design;
    return n;
  }
};

TEST_F(RewardAnalytics, AVideoUpgradeNamesTheAnimalAndItsSkinLevel) {
  Store(3, 4);
  Load();
  game().UpgradeAnimal("Bull", 2);
  EXPECT_EQ(log.Count(LogLevel::Log, "Upgrade Animal Event"), 1);
  EXPECT_EQ(Designs("UpgradeAnimalRV:Bull:2"), 1);
}

// Index 0 has no level before it: nothing names the animal, so no event is made up.
TEST_F(RewardAnalytics, AClaimWithNoLevelJustWonIsAnErrorAndSendsNothing) {
  Store(0, 1);
  Load();
  log.Clear();
  game().ClaimAnimal();
  game().LoseClaimAnimal();
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(DesignCount(), 0);
}

}  // namespace
