// The bonus level in the real scene: its offer, its course, its end panel and the stored bonus
// counters; and the bot taking it all from a fresh store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/RewardedVideoKit.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "tests/scenario/game_run.h"
#include "tests/scenario/reward_scene.h"
#include "tests/support/ScratchFolder.h"
#include "utilities/CoinAnimator.h"

namespace {

using rewardtest::Mode;

class Bonus : public rewardtest::RewardScene {
 protected:
  static constexpr int kStartGold = 70;
  static constexpr int kOfferIndex = 4;

  bool CourseShown(int course) { return game().bonusLevels->transform().GetChild(course).gameObject().activeSelf(); }
  // Loads the bonus course `course` as an accepted offer left it, with the skin index to award.
  void LoadAcceptedBonus(int course, int skinIndex) {
    StoreLevel(kOfferIndex, kStartGold);
    progress().SetIsBonusLevel(true);
    progress().SetBonusLevel(course);
    progress().SetBonusSkinIndex(skinIndex);
    Load();
    Frames(1);
    ASSERT_TRUE(game().isBonusLevel);
  }
  // Taps to play and runs the course to its finish line; the gold collected on the way.
  int RunToTheFinish() {
    WaitFor(hud().tapToPlayButton, 3.0);
    TapButton(hud().tapToPlayButton);
    EXPECT_TRUE(RunUntil([&] { return Shown(hud().bonusLevelPanel); }, 40.0)) << "the course has no end";
    EXPECT_TRUE(game().isLevelComplete);
    EXPECT_EQ(progress().Gold(), hud().gold) << "the course's gold is stored at the finish";
    return hud().gold - kStartGold;
  }
  // After the reload that leaves the panel: the normal level at the same index, no new offer.
  void ExpectTheNormalLevelNext() {
    Frames(2);
    EXPECT_FALSE(game().isBonusLevel);
    EXPECT_EQ(game().levelManager, kOfferIndex);
    EXPECT_FALSE(Shown(hud().bonusLevelPlayPopup));
  }
};

struct OfferCase {
  const char* name;
  Mode mode;
  bool tapNoThanks;  // instead of the play button
  bool bonusNext;    // the scene reloads into the bonus course
};

class BonusOffer : public Bonus, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BonusOffer, OnlyAWatchedVideoReloadsIntoTheBonusCourse) {
  const OfferCase& c = GetParam();
  kit.SetMode(c.mode);
  StoreLevel(kOfferIndex, kStartGold);
  Load();
  Frames(1);
  ASSERT_TRUE(Shown(hud().bonusLevelPlayPopup));
  engine::Transform* button =
      hud().bonusLevelPlayPopup->transform().Find(c.tapNoThanks ? "NoThanksButton" : "PlayButton");
  ASSERT_NE(button, nullptr);
  TapButton(engine::Ref<engine::GameObject>(button->gameObject()));
  Frames(3);

  EXPECT_EQ(progress().IsBonusLevel(), c.bonusNext);
  EXPECT_EQ(game().isBonusLevel, c.bonusNext);
  EXPECT_EQ(CourseShown(0), c.bonusNext);
  EXPECT_EQ(game().levelManager, kOfferIndex);
  // A declined offer stays on screen until "no thanks"; a taken one is gone with the reload.
  EXPECT_EQ(Shown(hud().bonusLevelPlayPopup), !c.bonusNext && !c.tapNoThanks);
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusOffer,
                         ::testing::Values(OfferCase{"Watched", Mode::Accept, false, true},
                                           OfferCase{"ClosedEarly", Mode::Decline, false, false},
                                           OfferCase{"NoThanks", Mode::Accept, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bonus, TheClaimPaysThreeThousandAndWrapsBothCounters) {
  LoadAcceptedBonus(2, 9);
  EXPECT_TRUE(CourseShown(2));
  const int collected = RunToTheFinish();
  WaitFor(hud().bonusClaim, 1.0);
  EXPECT_FALSE(Shown(hud().bonusLossIt)) << "the decline comes 3 s later";
  TapButton(hud().bonusClaim);
  Frames(3);

  const int total = kStartGold + collected + GameManager::kBonusReward;
  EXPECT_EQ(hud().gold, total);
  EXPECT_EQ(progress().Gold(), total);
  EXPECT_EQ(progress().BonusLevel(), 0);
  EXPECT_EQ(progress().BonusSkinIndex(), 0);
  EXPECT_TRUE(progress().IsBonusComplete());
  EXPECT_FALSE(progress().IsBonusLevel());
  EXPECT_FALSE(game().isBonusLevel);
  EXPECT_TRUE(Shown(hud().claimText));
  EXPECT_FALSE(Shown(hud().bonusClaim));
  EXPECT_EQ(GoldText(), std::to_string(kStartGold + collected)) << "the counter catches up after 2.25 s";
  Wait(2.3);
  EXPECT_EQ(GoldText(), std::to_string(total));
  EXPECT_FALSE(Shown(hud().bonusLossIt)) << "a claimed reward cannot be declined";

  TapButton(hud().bonusClaimContinue);
  ExpectTheNormalLevelNext();
  EXPECT_EQ(progress().Gold(), total);
}

// The claimed coins start at the spawn area moved beside the coin bundle, and are drawn over the
// bonus panel (the canvas draws its children in hierarchy order).
TEST_F(Bonus, TheClaimedCoinsFlyFromTheSpawnAreaOverThePanel) {
  LoadAcceptedBonus(1, 0);
  hud().bonusLevelPanel->SetActive(true);  // as the course's finish opens it
  game().BonusClaimReward();
  engine::GameObject& area = *hud().coinSpawnArea;
  const glm::vec3 expected =
      hud().coinBundle->transform().position() + glm::vec3(75.0f, 75.0f, 0.0f);  // 75 up, 75 right
  EXPECT_NEAR(glm::length(area.transform().position() - expected), 0.0f, 1e-3f);
  Wait(0.25);  // the flight starts 0.1 s after the claim
  std::vector<engine::GameObject*> coins;
  for (int i = 0; i < area.transform().childCount(); ++i) coins.push_back(&area.transform().GetChild(i).gameObject());
  ASSERT_FALSE(coins.empty()) << "no coin flies from the spawn area";
  const PELLORA::CoinAnimator& flights = *PELLORA::CoinAnimator::Instance();
  for (engine::GameObject* coin : coins) {
    const glm::vec2 at = coin->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_LE(std::abs(at.x), 0.5f * flights.Width + 1e-3f);
    EXPECT_LE(std::abs(at.y), 0.5f * flights.Height + 1e-3f);
  }
  // Drawn after the panel: the area's branch of the canvas comes later than the panel's.
  engine::Transform* canvas = &hud().mainCanvas->transform();
  auto branch = [canvas](engine::Transform* t) {
    while (t->parent() && t->parent() != canvas) t = t->parent();
    return t->GetSiblingIndex();
  };
  EXPECT_GT(branch(&area.transform()), branch(&hud().bonusLevelPanel->transform()));
}

TEST_F(Bonus, TheDeclineThreeSecondsLaterPaysNothingAndAdvancesBothCounters) {
  LoadAcceptedBonus(0, 4);
  const int collected = RunToTheFinish();
  WaitFor(hud().bonusLossIt, 3.2);
  TapButton(hud().bonusLossIt);
  EXPECT_EQ(progress().BonusLevel(), 1);
  EXPECT_EQ(progress().BonusSkinIndex(), 5);
  EXPECT_TRUE(progress().IsBonusComplete());
  EXPECT_FALSE(progress().IsBonusLevel());
  ExpectTheNormalLevelNext();
  EXPECT_EQ(progress().Gold(), kStartGold + collected) << "no bonus gold";
}

// From a fresh store the bot wins levels 1 to 4, takes the offer at index 4, runs the bonus course
// and claims its reward, then plays level 5. The taken offer's load ends before any race and is
// no attempt: it writes no report line.
TEST(BonusBot, AcceptingEveryVideoPlaysAndClaimsTheBonusAfterTheFourthLevel) {
  const support::ScratchFolder scratch("bonus_bot");
  const auto db = scratch / "progress.db";
  auto r =
      game_run::Run("--headless --autoplay perfect --ads accept --levels 6 --seed 5 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.reports[i]["attempt"], i + 1);
    EXPECT_GT(r.reports[i]["raceSeconds"].get<double>(), 0.0) << r.reports[i].dump();
    EXPECT_NE(r.reports[i]["result"], "quit") << r.reports[i].dump();
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.reports[i]["result"], "win") << r.reports[i].dump();

  const auto& bonus = r.reports[4];
  SCOPED_TRACE(bonus.dump());
  EXPECT_EQ(bonus["bonus"], true);
  EXPECT_EQ(bonus["result"], "win");
  EXPECT_EQ(bonus["levelIndex"], 4);
  EXPECT_GE(bonus["gold"].get<int>(), r.reports[3]["gold"].get<int>() + 3000) << "the claim pays 3000";

  EXPECT_EQ(r.reports[5]["bonus"], false);
  EXPECT_EQ(r.reports[5]["levelIndex"], 4);
  EXPECT_EQ(r.reports[5]["levelNumber"], 5);
  EXPECT_EQ(r.reports[5]["result"], "win");
  EXPECT_EQ(game_run::Stored(db, "BonusLevel"), "1");
  EXPECT_EQ(game_run::Stored(db, "BonusSkinIndex"), "1");
  EXPECT_EQ(game_run::Stored(db, "LevelManager"), "5");
}

}  // namespace
