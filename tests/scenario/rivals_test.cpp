// The rivals racing the real game scene, and the game run by a bot against them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "screens/LevelFinishManager.h"
#include "tests/content/scene_fixture.h"
#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// One change of a rival's shown form, or of its surface.
struct Event {
  double at;  // seconds since the start
  int form;
  SurfaceType surface;
  float z;
};

// The real scene at a stored level index, started, with the player's racer held at the start
// line (so that it neither finishes nor ends the race) while the rivals run.
class RivalRace : public scenetest::SceneFixture {
 protected:
  void Start(int levelIndex) {
    progress().SetLevelManager(levelIndex);
    progress().SetLevelCounter(levelIndex + 1);
    progress().SetIsBonusComplete(true);  // no bonus offer in the way at a multiple of four
    Load();
    Frames(1);
    for (Enemy* e : world.FindObjectsOfType<Enemy>()) rivals[static_cast<size_t>(e->enemyIndex - 1)] = e;
    ASSERT_TRUE(rivals[0] && rivals[1]);
    Tap(*hud().tapToPlayButton);
    ASSERT_TRUE(game().isGameStart);
    Player::Instance()->SetEnabled(false);
  }

  // Runs until both rivals have finished or `seconds` have passed, recording each rival's changes.
  void Race(double seconds) {
    for (int i = 0; i < 2; ++i)
      history[i].push_back({0.0, rivals[i]->activeCreatureIndex, rivals[i]->currentSurface, 0});
    const int frames = static_cast<int>(seconds * 60.0);
    for (int f = 1; f <= frames; ++f) {
      Frames(1);
      for (int i = 0; i < 2; ++i) {
        const Enemy& r = *rivals[i];
        const Event& last = history[i].back();
        if (r.activeCreatureIndex != last.form || r.currentSurface != last.surface)
          history[i].push_back({f * kFrame, r.activeCreatureIndex, r.currentSurface, r.transform().position().z});
      }
      if (rivals[0]->isRaceComplete && rivals[1]->isRaceComplete) return;
    }
  }

  // Seconds from the rival's arrival on `surface` to its switch to `form`; -1 when not seen.
  double ReactionTo(int rival, SurfaceType surface, Animals form) const {
    double arrived = -1.0;
    for (const Event& e : history[rival]) {
      if (arrived < 0.0 && e.surface == surface) arrived = e.at;
      if (arrived >= 0.0 && e.form == AnimalIndex(form)) return e.at - arrived;
    }
    return -1.0;
  }
  std::vector<int> Forms(int rival) const {
    std::vector<int> forms;
    for (const Event& e : history[rival])
      if (forms.empty() || forms.back() != e.form) forms.push_back(e.form);
    return forms;
  }

  std::array<Enemy*, 2> rivals{};
  std::array<std::vector<Event>, 2> history;
};

TEST_F(RivalRace, AtAWaterGateEachRivalBecomesASharkWithinItsReactionDelay) {
  Start(4);  // Leopard, Shark, Elephant: no Duck offered
  Race(60.0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("rival " + std::to_string(i + 1));
    const double reaction = ReactionTo(i, SurfaceType::water, Animals::Shark);
    EXPECT_GE(reaction, 0.75 - kFrame);
    EXPECT_LE(reaction, 2.0 + kFrame);
    EXPECT_TRUE(rivals[i]->isRaceComplete);
  }
}

TEST_F(RivalRace, WhereTheLevelOffersTheDuckTheRivalsSwimAsDucks) {
  Start(28);  // Leopard, Duck, Squirrel, Pig, Camel, Bird
  Race(8.0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("rival " + std::to_string(i + 1));
    const double reaction = ReactionTo(i, SurfaceType::water, Animals::Duck);
    EXPECT_GE(reaction, 0.75 - kFrame);
    EXPECT_LE(reaction, 2.0 + kFrame);
  }
}

TEST_F(RivalRace, ARivalStoppedByABranchBreaksItAsTheGiantAndRunsOnAsALeopard) {
  Start(2);  // Leopard, Elephant, Leopard
  Race(60.0);
  const int leopard = AnimalIndex(Animals::Leopard);
  const int elephant = AnimalIndex(Animals::Elephant);  // the Bull is not offered here
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("rival " + std::to_string(i + 1));
    const std::vector<int> forms = Forms(i);
    ASSERT_GE(forms.size(), 3u);
    EXPECT_EQ(std::vector<int>(forms.begin(), forms.begin() + 3), (std::vector<int>{leopard, elephant, leopard}));
    EXPECT_EQ(forms.back(), leopard);
    EXPECT_TRUE(rivals[i]->isRaceComplete) << "past the broken branch to the finish";
  }
  EXPECT_EQ(LevelFinishManager::Instance()->positionCounter, 2);
}

TEST_F(RivalRace, AtATrunkBridgeARivalHaltsUntilItIsASquirrel) {
  Start(24);  // Leopard, Squirrel, ...
  const int squirrel = AnimalIndex(Animals::Squirrel);
  bool halted = false;
  for (int f = 0; f < 60 * 8 && rivals[0]->activeCreatureIndex != squirrel; ++f) {
    Frames(1);
    if (rivals[0]->currentSurface == SurfaceType::trunk && rivals[0]->speed == 0.0f) halted = true;
  }
  EXPECT_TRUE(halted);
  ASSERT_EQ(rivals[0]->activeCreatureIndex, squirrel);
  const float z = rivals[0]->transform().position().z;
  Frames(60);
  EXPECT_GT(rivals[0]->transform().position().z, z + 5.0f) << "runs over the bridge";
  EXPECT_FALSE(rivals[0]->isFall);
}

TEST_F(RivalRace, WithBothRivalsAcrossFirstThePlayersFinishIsALoss) {
  Start(0);
  Race(30.0);
  ASSERT_EQ(LevelFinishManager::Instance()->positionCounter, 2);
  Player& player = *Player::Instance();
  player.SetEnabled(true);
  for (int f = 0; f < 60 * 30 && !player.isRaceComplete; ++f) Frames(1);
  ASSERT_TRUE(player.isRaceComplete);
  Frames(1);
  EXPECT_EQ(LevelFinishManager::Instance()->positionCounter, 3);
  EXPECT_TRUE(hud().gameover->activeSelf());
  EXPECT_FALSE(hud().levelComplete->activeSelf());
  const AttemptRecord r = content::GameScene::Describe(world);
  EXPECT_EQ(r.result, "loss");
  EXPECT_EQ(r.place, 3);
  EXPECT_EQ(progress().LevelManager(), 0) << "a loss replays the level";
}

TEST(RivalsAgainstTheBots, ThePerfectBotPlacesFirstOrSecondInEveryLevelFromAFreshStore) {
  const support::ScratchFolder scratch("rivals_perfect");
  const auto db = scratch / "progress.db";
  // Offers declined: the bonus level takes no attempt of its own.
  auto r = game_run::Run("--headless --autoplay perfect --ads decline --levels 10 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.reports.size(), 10u);
  for (const auto& j : r.reports) {
    SCOPED_TRACE(j.dump());
    EXPECT_EQ(j["result"], "win");
    EXPECT_GE(j["place"].get<int>(), 1);
    EXPECT_LE(j["place"].get<int>(), 2);
  }
}

TEST(RivalsAgainstTheBots, TheRandomBotLosesSomeRacesToTheRivals) {
  // Level index 22 (Leopard, Pig, Bull, Penguin, Camel, Gorilla, Camel, Monkey, Gorilla): a wrong
  // form in mud, on ice, sand or in the trees only slows down, so a random racer that guesses the
  // Bull and the Monkey gets there, but late (seed 8 does on its third attempt). No revive videos:
  // a revived racer is the revive tests' case.
  const support::ScratchFolder scratch("rivals_random");
  const auto db = scratch / "progress.db";
  ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", 22));
  ASSERT_TRUE(game_run::SeedInt(db, "LevelCounter", 23));
  auto r =
      game_run::Run("--headless --autoplay random --ads decline --levels 4 --seed 8 --prefs '" + db.string() + "'");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.reports.empty());
  int beaten = 0;
  for (const auto& j : r.reports) beaten += j["result"] == "loss" && j["place"] == 3;
  EXPECT_GT(beaten, 0);
}

}  // namespace
