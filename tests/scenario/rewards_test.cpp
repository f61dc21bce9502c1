// The level-complete screen's video offers in the real scene, paid (or not) by the video kit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "screens/LevelComplete.h"
#include "tests/scenario/reward_scene.h"

namespace {

using rewardtest::Mode;

class LevelRewards : public rewardtest::RewardScene {
 protected:
  static constexpr int kStartGold = 50;

  // Wins the level at `index` at once, without a fall: three stars.
  void WinWithThreeStars(int index) {
    StoreLevel(index, kStartGold);
    Load();
    Frames(1);
    hud().OnRaceComplete(true, "", "");
    ASSERT_NE(LevelComplete::Instance(), nullptr);
  }
  LevelComplete& screen() { return *LevelComplete::Instance(); }
  // The animal the level just won unlocks, by name.
  std::string UnlockedAnimal() {
    return std::string(
        AnimalName(game()._SequenceManager->_Levels[static_cast<size_t>(game().levelManager - 1)].animalToUnlock));
  }
};

struct DoubleCoinsCase {
  const char* name;
  Mode mode;
  const char* coinText;  // after the video
  int goldAfter;         // 50 + 600 from the screen, + 1200 when paid
  bool buttonStays;
  int completions;  // "RV_Complete:DoubleCoins:…" events
};

class DoubleCoins : public LevelRewards, public ::testing::WithParamInterface<DoubleCoinsCase> {};

TEST_P(DoubleCoins, TheVideoPaysTheLevelsGoldTwiceMoreOnlyWhenWatchedToTheEnd) {
  const DoubleCoinsCase& c = GetParam();
  kit.SetMode(c.mode);
  WinWithThreeStars(6);  // level number 8 after the win: even, no animal unlock
  ASSERT_EQ(screen().coinAddPerStar, 100);
  WaitFor(screen().doubleCoinButton, 6.0);
  ASSERT_EQ(hud().gold, kStartGold + 600) << "the screen has paid its own gold";
  EXPECT_EQ(screen().doublecoinText->text, "1800");
  const int coinSounds = sound.PlayCount("CoinSpawn");
  const int incCoins = sound.PlayCount("IncCoin");

  TapButton(screen().doubleCoinButton);
  Frames(3);  // displayed, then the reward (or the close)
  EXPECT_EQ(screen().coinText->text, c.coinText);
  EXPECT_EQ(Shown(screen().doubleCoinButton), c.buttonStays);
  EXPECT_EQ(DesignEvents("RV_Complete:DoubleCoins:LevelSquence_1:8"), c.completions);

  EXPECT_EQ(hud().gold, c.goldAfter) << "paid with the reward";
  EXPECT_EQ(progress().Gold(), c.goldAfter) << "and stored at once";
  Wait(2.1);
  EXPECT_EQ(GoldText(), std::to_string(kStartGold + 600)) << "the counter waits for the coins to land";
  Wait(0.2);
  EXPECT_EQ(hud().gold, c.goldAfter);
  EXPECT_EQ(progress().Gold(), c.goldAfter);
  EXPECT_EQ(GoldText(), std::to_string(c.goldAfter));
  const bool paid = c.completions > 0;
  EXPECT_EQ(sound.PlayCount("IncCoin") - incCoins, paid ? 1 : 0);
  EXPECT_EQ(sound.PlayCount("CoinSpawn") - coinSounds, paid ? 10 : 0);
}

// Continue tapped while the doubled coins are still flying: the reload must not lose them.
TEST_F(LevelRewards, DoubledGoldIsKeptWhenContinueIsTappedBeforeTheCoinsLand) {
  kit.SetMode(Mode::Accept);
  WinWithThreeStars(6);
  WaitFor(screen().doubleCoinButton, 6.0);
  WaitFor(screen().continueButton, 6.0);
  TapButton(screen().doubleCoinButton);
  Frames(3);
  ASSERT_EQ(DesignEvents("RV_Complete:DoubleCoins:LevelSquence_1:8"), 1);
  Wait(0.5);
  TapButton(screen().continueButton);
  Frames(3);  // the reload
  EXPECT_EQ(progress().Gold(), kStartGold + 600 + 1200);
  EXPECT_EQ(hud().gold, kStartGold + 600 + 1200) << "the next load shows the doubled gold";
  Wait(3.0);
  EXPECT_EQ(progress().Gold(), kStartGold + 600 + 1200) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Rewards, DoubleCoins,
                         ::testing::Values(DoubleCoinsCase{"Watched", Mode::Accept, "+1800", 50 + 600 + 1200, false, 1},
                                           DoubleCoinsCase{"ClosedEarly", Mode::Decline, "+600", 50 + 600, true, 0},
                                           DoubleCoinsCase{"NoVideo", Mode::Fail, "+600", 50 + 600, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClaimCase {
  const char* name;
  Mode mode;
  bool tapDecline;          // the "no thanks" option instead of the claim button
  const char* logPrefix;    // the debug line; empty: none
  const char* eventPrefix;  // the design event, followed by the animal; empty: none
  bool celebrationStays;
};

class AnimalClaim : public LevelRewards, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(AnimalClaim, TheClaimOrItsDeclineClosesTheCelebrationAndReportsTheAnimalJustUnlocked) {
  const ClaimCase& c = GetParam();
  kit.SetMode(c.mode);
  WinWithThreeStars(5);  // level number 7 after the win: odd, the bar fills up
  const std::string animal = UnlockedAnimal();
  WaitFor(screen().claimButton, 7.0);
  if (c.tapDecline) {
    WaitFor(screen().loseText, 3.5);
    TapButton(screen().loseText);
  } else {
    TapButton(screen().claimButton);
  }
  Frames(3);

  EXPECT_EQ(Shown(screen().claimButton), c.celebrationStays);
  EXPECT_EQ(Shown(screen().doubleCoinButton), !c.celebrationStays);
  const std::string claimed = std::string(GameManager::kLogClaim) + animal;
  EXPECT_EQ(log.Contains(claimed), std::string(c.logPrefix) == GameManager::kLogClaim);
  EXPECT_EQ(log.Contains(GameManager::kLogLoseClaim), std::string(c.logPrefix) == GameManager::kLogLoseClaim);
  for (const char* prefix : {"AnimalClaimedRV:", "LoseAnimalClaimed:"})
    EXPECT_EQ(DesignEvents(prefix + animal), std::string(c.eventPrefix) == prefix ? 1 : 0) << prefix;
  EXPECT_EQ(progress().LevelManager(), 6) << "a claim stores nothing";
}

INSTANTIATE_TEST_SUITE_P(Rewards, AnimalClaim,
                         ::testing::Values(ClaimCase{"Watched", Mode::Accept, false, GameManager::kLogClaim.data(),
                                                     "AnimalClaimedRV:", false},
                                           ClaimCase{"ClosedEarly", Mode::Decline, false, "", "", true},
                                           ClaimCase{"Declined", Mode::Accept, true, GameManager::kLogLoseClaim.data(),
                                                     "LoseAnimalClaimed:", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot on a game over with the revive offer: with videos accepted it takes the offer once
// before it tries again; otherwise it only tries again.
struct BotGameOverCase {
  const char* name;
  app::AdsMode ads;
  std::vector<std::string> taps;
};

class BotGameOver : public ::testing::TestWithParam<BotGameOverCase> {};

TEST_P(BotGameOver, TakesTheReviveOfferOnlyWhenAcceptingAndThenTriesAgain) {
  const BotGameOverCase& c = GetParam();
  engine::Log::SetStderrEnabled(false);
  engine::World world(3);
  app::GameWorldOptions options;
  options.autoplay = app::AutoplayMode::Perfect;
  options.ads = c.ads;
  app::GameWorld::Start(world, options);
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);

  UIManager& hud = *UIManager::Instance();
  std::vector<std::string> taps;
  for (engine::GameObject* button : {hud.rewardButton.get(), hud.tryAgainButton.get()})
    button->GetComponent<engine::Button>()->onClick.Add(*button, [&taps, button] { taps.push_back(button->name()); });
  hud.gameover->transform().SetLocalScale(glm::vec3(1.0f));
  hud.gameover->SetActive(true);
  hud.rewardButton->SetActive(true);
  for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);

  EXPECT_EQ(taps, c.taps);
  EXPECT_FALSE(UIManager::Instance()->gameover->activeSelf()) << "trying again reloads the scene";
  world.Quit();
  engine::Log::SetStderrEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, BotGameOver,
    ::testing::Values(BotGameOverCase{"Accept", app::AdsMode::Accept, {"rewardButton", "tryAgainButton"}},
                      BotGameOverCase{"Decline", app::AdsMode::Decline, {"tryAgainButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
