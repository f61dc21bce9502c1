// The real game scene: each way a wrong form ends the player's race, the game-over panel with its
// countdown, and the revive a rewarded video pays for, by cause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RewardedVideoKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hazards/ElephantObstacles.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "screens/TutorialManager.h"
#include "services/AdManager.h"
#include "tests/content/scene_fixture.h"

namespace {

class Revive : public scenetest::SceneFixture {
 protected:
  Revive() { world.AddSystem<engine::RewardedVideoKit>(); }

  // Level `index` of sequence 1, started; the player stays a Leopard until told otherwise.
  void Start(int index, bool hunters = false) {
    progress().SetLevelManager(index);
    progress().SetLevelCounter(index + 1);
    progress().SetIsBonusComplete(true);  // no bonus offer over the race at every fourth index
    world.random().Seed(3);
    Load();
    // A player who already knows the forms: the tutorial hints would stop the race at the stretch.
    for (TutorialManager* hint : world.FindObjectsOfType<TutorialManager>()) hint->isTriggered = true;
    if (hunters)
      for (ElephantObstacles* slot : world.FindObjectsOfType<ElephantObstacles>()) slot->isHunter = true;
    Frames(2);
    game().OnTapToStart();
    Frames(1);
  }
  Player& player() { return *Player::Instance(); }
  bool PanelUp() { return hud().gameover && hud().gameover->activeSelf(); }
  bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  engine::GameObject& Ring() { return hud().gameover->transform().GetChild(3).gameObject(); }
  std::string Digits() { return hud().countDownText->text; }
  // The player's form by the name of its shown record.
  std::string Form() { return std::string(AnimalName(static_cast<Animals>(player().activeCreatureIndex))); }
  // A step switch to `form` through the HUD's own operation, as an animal button does.
  void Become(Animals form) { hud().OnQuillrun(std::string(AnimalName(form))); }
  // Runs until the game-over panel is up (at most `seconds` of game time, frames of real time).
  bool RunToPanel(double seconds) {
    return RunUntil([&] { return PanelUp(); }, seconds);
  }
  // The reward button's click, with the kit paying out.
  void TakeTheRevive() {
    ASSERT_TRUE(Shown(hud().rewardButton));
    ASSERT_NE(Tap(*hud().rewardButton), nullptr) << "the revive offer is where it is drawn";
    Frames(2);
  }
  int Reported(const std::string& event) { return analytics.Count(engine::AnalyticsKind::Design, event); }
};

TEST_F(Revive, ADrownedLeopardSinksBehindAPanelThatStopsTheWorldAndComesBackAsAShark) {
  Start(4);  // Leopard, Shark, Elephant, …
  ASSERT_TRUE(RunUntil([&] { return player().isDrown; }, 20.0));
  const double drownedAt = world.time().unscaledTime;
  EXPECT_FALSE(PanelUp()) << "the panel waits a second of real time";
  ASSERT_TRUE(RunToPanel(3.0));
  EXPECT_NEAR(world.time().unscaledTime - drownedAt, 1.0, 2 * kFrame);
  Frames(1);
  EXPECT_EQ(world.time().timeScale, 0.0f) << "only the drowning stops the world";
  EXPECT_TRUE(Shown(hud().rewardButton));
  EXPECT_TRUE(Ring().activeSelf());
  EXPECT_FALSE(Shown(hud().tryAgainButton));
  EXPECT_EQ(hud().gameOverSecondaryText->text, "继续?");
  EXPECT_EQ(hud().gameOverPrimaryText->text, "");

  // The model goes down over a second of real time although the world stands still.
  Frames(70);
  EXPECT_NEAR(player()._Creatures[0].animalGameObject->transform().localPosition().y, -3.0f, 1e-3f);
  const float z = player().transform().position().z;

  TakeTheRevive();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_EQ(Form(), "Shark");
  EXPECT_FALSE(player().isDrown);
  EXPECT_FALSE(PanelUp());
  EXPECT_FALSE(Ring().activeSelf());
  EXPECT_TRUE(hud().inGame->activeSelf());
  EXPECT_EQ(Reported("ReviveOnGameOverRV:Shark:5"), 1);
  EXPECT_NEAR(player()._Creatures[0].animalGameObject->transform().localPosition().y, 0.0f, 1e-3f)
      << "the sunk model is raised again";
  Frames(120);
  EXPECT_GT(player().transform().position().z, z + 3.0f) << "the Shark swims on from where it sank";
  EXPECT_FALSE(player().isDrown);
  // The countdown stopped with the revive; the hidden panel is a plain loss's again, with its
  // try-again button, for a third place at the finish.
  const std::string digits = Digits();
  Frames(300);
  EXPECT_EQ(Digits(), digits);
  EXPECT_FALSE(PanelUp());
  EXPECT_TRUE(Shown(hud().tryAgainButton));
}

TEST_F(Revive, ADrowningIsCalledOffByASharkWithinTheSecond) {
  Start(4);
  ASSERT_TRUE(RunUntil([&] { return player().isDrown; }, 20.0));
  Frames(20);
  Become(Animals::Shark);
  Frames(60);
  EXPECT_FALSE(player().isDrown);
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(player().waterTime, 0.0f);
  EXPECT_TRUE(player().enabled());
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(Revive, TheCountdownReadsFiveToZeroInRealTimeAndOnlyThenOffersTryAgain) {
  Start(6);  // Leopard, Bird, Shark, …: a fall, which leaves time running
  ASSERT_TRUE(RunToPanel(30.0));
  EXPECT_TRUE(player().isFall);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  world.SetTimeScale(0.25f);  // the countdown keeps real time whatever the scale
  std::vector<std::string> seen;
  for (int i = 0; i < 5 * 60 + 5; ++i) {
    if (seen.empty() || seen.back() != Digits()) seen.push_back(Digits());
    if (Digits() != "0") {
      EXPECT_FALSE(Shown(hud().tryAgainButton)) << "at " << Digits();
    }
    Frames(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(Shown(hud().tryAgainButton));
  EXPECT_NEAR(hud().countDownFill->fillAmount(), 0.0f, 1e-6f);
  for (Enemy* rival : world.FindObjectsOfType<Enemy>()) EXPECT_FALSE(rival->enabled()) << "every racer stopped";
  // Try again reloads the same level.
  ASSERT_NE(Tap(*hud().tryAgainButton), nullptr);
  Frames(2);
  EXPECT_EQ(game().levelManager, 6);
  EXPECT_FALSE(player().isFall);
}

struct FallCase {
  const char* name;
  int level;
  Animals revivedAs;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class FallRevive : public Revive, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallRevive, AFallBringsThePlayerBackAtTheRespawnPointInTheFirstAirFormTheLevelOffers) {
  const FallCase& c = GetParam();
  Start(c.level);
  ASSERT_TRUE(RunUntil([&] { return player().isFall; }, 30.0));
  const double fellAt = world.time().unscaledTime;
  ASSERT_TRUE(RunToPanel(3.0));
  EXPECT_NEAR(world.time().unscaledTime - fellAt, 1.0, 2 * kFrame);
  ASSERT_TRUE(player().respawn);
  const glm::vec3 respawn = player().respawn->transform().position();
  const float lane = player().transform().position().x;

  TakeTheRevive();
  EXPECT_EQ(Form(), AnimalName(c.revivedAs));
  EXPECT_FALSE(player().isFall);
  EXPECT_NEAR(player().transform().position().z, respawn.z, 0.5f);
  EXPECT_NEAR(player().transform().position().x, lane, 1e-3f);
  EXPECT_EQ(Reported("ReviveOnGameOverRV:" + std::string(AnimalName(c.revivedAs)) + ":" + std::to_string(c.level + 1)),
            1);
  const auto k = static_cast<size_t>(AnimalIndex(c.revivedAs));
  ASSERT_GT(hud()._AnimalButtonManager.size(), static_cast<size_t>(c.level));
  EXPECT_TRUE(hud()._AnimalButtonManager[static_cast<size_t>(c.level)].isActive[k]);
  EXPECT_EQ(hud().currentAnimalButton.get(), hud().animalButtons[k].get());
  // Over the gap this time.
  const float z = player().transform().position().z;
  Frames(300);
  EXPECT_FALSE(player().isFall);
  EXPECT_FALSE(PanelUp());
  EXPECT_GT(player().transform().position().z, z + 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenario, FallRevive,
                         ::testing::Values(FallCase{"BirdOnly", 6, Animals::Bird},
                                           FallCase{"SnakeOffered", 10, Animals::Snake},
                                           FallCase{"SpiderWithoutSnake", 12, Animals::Spider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Revive, ABrokenTrunkBridgeIsRebuiltAndThePlayerComesBackAsASquirrel) {
  Start(24);  // Leopard, Squirrel, …
  // A Leopard halts at the bridge; an Elephant walks on and breaks it.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player().currentTrunk); }, 30.0));
  Frames(5);
  Become(Animals::Elephant);
  ASSERT_TRUE(RunUntil([&] { return player().isTrunkFall && player().isFall; }, 10.0));
  ASSERT_TRUE(RunToPanel(3.0));
  engine::Ref<engine::GameObject> broken = player().currentTrunk;
  const glm::vec3 bridgeAt = broken->transform().position();

  TakeTheRevive();
  EXPECT_EQ(Form(), "Squirrel");
  EXPECT_FALSE(player().isTrunkFall);
  EXPECT_FALSE(player().isFall);
  EXPECT_FALSE(static_cast<bool>(broken)) << "the broken bridge is gone";
  ASSERT_TRUE(static_cast<bool>(player().currentTrunk));
  EXPECT_NEAR(glm::distance(player().currentTrunk->transform().position(), bridgeAt), 0.0f, 1e-4f);
  EXPECT_EQ(Reported("ReviveOnGameOverRV:Squirrel:25"), 1);
  // The Squirrel crosses the new bridge without falling.
  const float z = player().transform().position().z;
  Frames(360);
  EXPECT_FALSE(player().isFall);
  EXPECT_FALSE(PanelUp());
  EXPECT_GT(player().transform().position().z, z + 8.0f);
}

TEST_F(Revive, AClimbFallShowsThePanelAtOnceAndTheMonkeyClimbsAgain) {
  Start(8);  // Leopard, Monkey, Elephant, …
  const float monkeyPiece = game().levels->transform().GetChild(1).position().z;
  ASSERT_TRUE(RunUntil([&] { return player().transform().position().z > monkeyPiece + 1.0f; }, 30.0));
  Become(Animals::Monkey);
  ASSERT_TRUE(RunUntil([&] { return player().isClimbing && player().transform().position().y > 2.0f; }, 10.0));
  Become(Animals::Leopard);
  ASSERT_TRUE(RunUntil([&] { return player().isClimbFall; }, 10.0));
  Frames(1);
  EXPECT_TRUE(PanelUp()) << "a climb fall shows the panel at once";
  EXPECT_EQ(world.time().timeScale, 1.0f);

  TakeTheRevive();
  EXPECT_EQ(Form(), "Monkey");
  EXPECT_FALSE(player().isClimbFall);
  EXPECT_EQ(Reported("ReviveOnGameOverRV:Monkey:9"), 1);
  ASSERT_TRUE(RunUntil([&] { return player().isCollisionExit; }, 20.0)) << "the Monkey climbs to the top";
}

TEST_F(Revive, AJavelinKillComesBackAsTheGiantFreeToMoveAlongYAndZ) {
  Start(2, true);  // Leopard, Elephant, Leopard with the obstacle slot's hunters
  ASSERT_TRUE(RunUntil([&] { return player().isDead; }, 40.0)) << "a Leopard is hit by its hunter's javelin";
  ASSERT_TRUE(RunToPanel(3.0));
  TakeTheRevive();
  EXPECT_EQ(Form(), game().giantAnimal);
  EXPECT_FALSE(player().isDead);
  EXPECT_EQ(player().rb->constraints(),
            engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(Reported("ReviveOnGameOverRV:" + game().giantAnimal + ":3"), 1);
  const float z = player().transform().position().z;
  Frames(120);
  EXPECT_GT(player().transform().position().z, z + 2.0f);
}

TEST_F(Revive, AnAxeKillComesBackAsASpinningTurtleThreeMetresBack) {
  Start(26);  // Leopard, Turtle, … with the sword hunters
  ASSERT_TRUE(RunUntil([&] { return player().isTurtleDead; }, 40.0));
  ASSERT_TRUE(RunToPanel(3.0));
  const float z = player().transform().position().z;
  TakeTheRevive();
  Frames(1);
  EXPECT_EQ(Form(), "Turtle");
  EXPECT_FALSE(player().isDead);
  EXPECT_FALSE(player().isTurtleDead);
  EXPECT_NEAR(player().transform().position().z, z - 3.0f, 0.3f);
  EXPECT_EQ(Reported("ReviveOnGameOverRV:Turtle:27"), 1);
  EXPECT_TRUE(hud()._AnimalButtonManager[26].isActive[static_cast<size_t>(AnimalIndex(Animals::Turtle))]);
}

TEST_F(Revive, ASecondDeathAfterARevivePutsThePanelUpAgainAndStopsEveryRacer) {
  Start(7);  // Leopard, Bird, Shark, Bird, …: over the first gap as a Bird, into the water as a Leopard
  Become(Animals::Bird);
  ASSERT_TRUE(RunUntil([&] { return player().currentSurface == SurfaceType::water; }, 40.0));
  Become(Animals::Leopard);
  ASSERT_TRUE(RunToPanel(30.0));
  ASSERT_TRUE(player().isDrown);
  TakeTheRevive();
  ASSERT_EQ(Form(), "Shark");
  for (Enemy* rival : world.FindObjectsOfType<Enemy>()) EXPECT_TRUE(rival->enabled());
  // The Shark swims out onto the Bird's gap and falls.
  ASSERT_TRUE(RunToPanel(40.0));
  EXPECT_TRUE(player().isFall);
  EXPECT_FALSE(player().enabled());
  for (Enemy* rival : world.FindObjectsOfType<Enemy>()) EXPECT_FALSE(rival->enabled()) << "stopped again";
  EXPECT_FALSE(Shown(hud().tryAgainButton)) << "the first countdown is not the one that ends this one";
}

TEST_F(Revive, AVideoClosedEarlyRevivesNothing) {
  world.GetSystem<engine::RewardedVideoKit>()->SetMode(engine::RewardedVideoKit::Mode::Decline);
  Start(6);
  ASSERT_TRUE(RunToPanel(30.0));
  ASSERT_NE(Tap(*hud().rewardButton), nullptr);
  Frames(2);
  EXPECT_TRUE(PanelUp());
  EXPECT_TRUE(player().isFall);
  EXPECT_FALSE(player().enabled());
  EXPECT_EQ(Reported("ReviveOnGameOverRV:Bird:7"), 0);
}

}  // namespace
