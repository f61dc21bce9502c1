// A player who takes each stretch's form at its gate against the rivals, who react late.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "flow/SequenceManager.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "screens/LevelFinishManager.h"
#include "tests/content/scene_fixture.h"

namespace {

// A rival's wait at one gate: from the gate to its new form, at the speeds before and after.
struct Wait {
  double from = -1.0;
  double to = -1.0;
  float slow = 0.0f;
  float fast = 0.0f;
  // Seconds it lost next to a racer already in the new form.
  double Lost() const { return fast > 0.0f ? (to - from) * (1.0 - slow / fast) : 0.0; }
};

class RaceLead : public scenetest::SceneFixture {
 protected:
  // Level index 5 of the first sequence: Leopard, Shark, Leopard, Elephant (a branch to break),
  // Leopard, Elephant, Shark, Leopard.
  static constexpr int kLevel = 5;

  void SetUp() override {
    progress().SetLevelManager(kLevel);
    progress().SetLevelCounter(kLevel + 1);
    progress().SetIsBonusComplete(true);
    Load();
    Frames(1);
    for (Enemy* e : world.FindObjectsOfType<Enemy>()) rivals[static_cast<size_t>(e->enemyIndex - 1)] = e;
    ASSERT_TRUE(rivals[0] && rivals[1]);
    Tap(*hud().tapToPlayButton);
    ASSERT_TRUE(game().isGameStart);
  }

  // The player's forms, each taken where it pays: the Elephant before its branch, the Shark on
  // the water, the Leopard once out of it. Runs until the player has crossed the line.
  void RaceAtTheGates() {
    Player& player = *Player::Instance();
    const auto& tracks = game()._SequenceManager->_Levels[kLevel]._Tracks;
    const auto& pieces = game().levels->transform().children();
    for (int f = 0; f < 60 * 60 && !player.isRaceComplete; ++f) {
      const float z = player.transform().position().z;
      for (size_t k = 0; k < tracks.size() && k < pieces.size(); ++k) {
        const Animals want = tracks[k]._Animals;
        const bool reached = z + 2.5f >= pieces[k]->position().z;
        const bool due = want == Animals::Shark     ? player.currentSurface == SurfaceType::water
                         : want == Animals::Leopard ? reached && player.currentSurface == SurfaceType::ground
                                                    : reached;
        if (due && (k + 1 == tracks.size() || z + 2.5f < pieces[k + 1]->position().z) &&
            player.activeCreatureIndex != AnimalIndex(want))
          Tap(hud().animalButtons[static_cast<size_t>(AnimalIndex(want))]->gameObject());
      }
      Frames(1);
      const double now = world.time().time;
      for (int i = 0; i < 2; ++i) {
        Enemy& r = *rivals[i];
        Waits& w = waits[i];
        if (w.branch.from < 0.0 && r.isCollidedBranch) w.branch.from = now;
        if (w.branch.from >= 0.0 && w.branch.to < 0.0 && r.currentAnimal == Animals::Elephant) w.branch.to = now;
        if (w.water.from < 0.0 && r.currentSurface == SurfaceType::water) {
          w.water.from = now;
          w.water.slow = r.speed;
        }
        if (w.water.from >= 0.0 && w.water.to < 0.0 && r.currentAnimal == Animals::Shark) {
          w.water.to = now;
          w.water.fast = r.speed;
        }
      }
    }
  }

  struct Waits {
    Wait branch;  // halted at the branch until the giant breaks it
    Wait water;   // a Leopard swimming until it is a Shark
  };
  std::array<Enemy*, 2> rivals{};
  std::array<Waits, 2> waits;
};

TEST_F(RaceLead, APlayerWhoSwitchesAtEachGateLeadsEachRivalByWhatItsDelaysCostIt) {
  RaceAtTheGates();
  Player& player = *Player::Instance();
  ASSERT_TRUE(player.isRaceComplete) << "z " << player.transform().position().z << " dead " << player.isDead
                                     << " drown " << player.isDrown << " form " << player.activeCreatureIndex
                                     << " surface " << static_cast<int>(player.currentSurface);
  const LevelFinishManager& finish = *LevelFinishManager::Instance();
  EXPECT_EQ(finish.playerPlace, 1);
  ASSERT_TRUE(finish.leadSeconds.has_value());

  double leastLost = 1e9;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("rival " + std::to_string(i + 1));
    const Waits& w = waits[i];
    ASSERT_GE(w.branch.to, 0.0) << "the rival broke the branch";
    EXPECT_GE(w.branch.to - w.branch.from, 0.75 - 2 * kFrame);
    // Halted at the branch for the whole delay; in the water at its slow speed (a rival still
    // that far behind at the player's crossing has lost more).
    double lost = w.branch.to - w.branch.from;
    if (w.water.to >= 0.0) {
      EXPECT_GE(w.water.to - w.water.from, 0.75 - 2 * kFrame);
      EXPECT_LT(w.water.slow, w.water.fast);
      lost += w.water.Lost();
    }
    leastLost = std::min(leastLost, lost);
  }
  // The player's own taps each come a frame or two after its gate; the Elephant is a little
  // slower than the Leopard on the ground.
  EXPECT_GE(*finish.leadSeconds, 0.8 * leastLost) << "the rivals' delays cost them " << leastLost << " s";
  EXPECT_GT(*finish.leadSeconds, 0.5);

  // The report keeps the place given at the crossing, whatever crosses later.
  Frames(120);
  const AttemptRecord r = content::GameScene::Describe(world);
  EXPECT_EQ(r.place, 1);
  EXPECT_EQ(r.result, "win");
  ASSERT_TRUE(r.leadSeconds.has_value());
  EXPECT_DOUBLE_EQ(*r.leadSeconds, *finish.leadSeconds);
}

}  // namespace
