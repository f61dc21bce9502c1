/*
 * Checks what a racer and the object it meets do to each other at bridges, branches, weapons,
 * gaps, surface gates and the finish. A test builds the obstacle, picks the racer's form with
 * OnChangeCreatrue, then hands the collider to the racer's trigger or collision callback itself,
 * directly or by a scene helper; the last test instead lets world frames deliver the exits. The
 * form has to be chosen before the contact, because the outcome depends on it. Delayed effects are
 * checked by moving the clock with Seconds to just before and just after they are due. Player and
 * rivals take the same callbacks, and several tests pin down where their results differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "tests/racers/RacerScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::RacerScene;
using racer_test::Rival;

// Counts the trigger volumes its object leaves, as the engine delivers them to the racer.
class ExitProbe : public engine::Component {
 public:
  // Tags in the order the exits arrived, repeats included, so a gate left twice shows up as two
  // entries.
  std::vector<std::string> left;
  void OnTriggerExit(engine::Collider& other) override { left.push_back(other.gameObject().tag()); }
};

// Builds the two obstacles made of several objects. The child order set here is part of the
// contract, because the racer finds the respawn point, the logs and the path by their place in the
// hierarchy.
class ZonesTest : public RacerScene {
 protected:
  // A trunk bridge as the course lays it: the walkable path is the first child of the bridge,
  // the tagged trigger holds the respawn point (child 0) and, from child 4 on, the logs.
  struct Bridge {
    engine::BoxCollider* path;
    engine::BoxCollider* trigger;
    engine::GameObject* respawnPoint;
    std::vector<engine::Rigidbody*> logs;
  };
  // Children must be created in this order: Path first under the bridge, RespawnPoint first under
  // the trigger, then the fillers, then the logs. The pointers returned belong to components of
  // the world's objects, so they are good only while those objects live.
  Bridge MakeBridge() {
    engine::GameObject& bridge = world.CreateObject("Bridge");
    bridge.transform().SetPosition(kAway);
    Bridge b;
    b.path = &Child("Path", bridge).AddComponent<engine::BoxCollider>();
    engine::GameObject& trigger = Child("TrunkTrigger", bridge);
    trigger.SetTag(std::string(racer_tags::kTrunk));
    b.trigger = &trigger.AddComponent<engine::BoxCollider>();
    b.trigger->SetTrigger(true);
    b.respawnPoint = &Child("RespawnPoint", trigger);
    // Three fillers take child places 1 to 3, so that Log0, Log1 and Log2 land on 4, 5 and 6. With
    // one fewer, the first log would sit at 3 and be missed.
    for (int i = 1; i < 4; ++i) Child("Deco" + std::to_string(i), trigger);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& log = Child("Log" + std::to_string(i), trigger);
      log.AddComponent<engine::BoxCollider>();
      engine::Rigidbody& body = log.AddComponent<engine::Rigidbody>();
      // Logs start kinematic, so a broken bridge can be told by this flag turning false.
      body.SetKinematic(true);
      b.logs.push_back(&body);
    }
    return b;
  }

  // A branch obstacle: a solid box whose pieces wait frozen, their mesh colliders off.
  engine::GameObject& MakeBranch(const std::string& name) {
    engine::BoxCollider& box = Zone(racer_tags::kBranch, false);
    engine::GameObject& branch = box.gameObject();
    branch.SetName(name);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& piece = Child(name + "Piece" + std::to_string(i), branch);
      piece.AddComponent<engine::MeshCollider>().SetEnabled(false);
      piece.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    return branch;
  }
  // Asks for both halves of a break: the solid box is off and the piece's own collider is on. The
  // first piece stands for the others.
  static bool Broken(engine::GameObject& branch) {
    return !branch.GetComponent<engine::BoxCollider>()->enabled() &&
           branch.transform().GetChild(0).gameObject().GetComponent<engine::MeshCollider>()->enabled();
  }
};

TEST_F(ZonesTest, ASquirrelCrossesATrunkBridgeAndALeopardHaltsAtIt) {
  Bridge bridge = MakeBridge();
  player->OnChangeCreatrue("Squirrel");
  // Read after the change of form, since each form brings its own speed; the bridge must leave
  // this value alone.
  const float running = player->speed;
  player->OnTriggerEnter(*bridge.trigger);
  EXPECT_EQ(player->speed, running) << "a Squirrel keeps running";
  EXPECT_EQ(player->currentTrunk.get(), &bridge.trigger->gameObject());
  EXPECT_EQ(player->trunkPath.get(), bridge.path);
  EXPECT_EQ(player->respawn.get(), bridge.respawnPoint);
  // Three entries, and Log0 first, show that the fillers at places 1 to 3 were passed over.
  ASSERT_EQ(player->trunksRB.size(), 3u);
  EXPECT_EQ(player->trunksRB[0].get(), bridge.logs[0]);

  // Leaving is what sets the surface to trunk and runs the trunk rules; entering only gathered the
  // bridge's parts.
  player->OnTriggerExit(*bridge.trigger);
  EXPECT_EQ(player->currentSurface, SurfaceType::trunk);
  EXPECT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Squirrel)));
  EXPECT_FLOAT_EQ(player->trunkMaterial->color().w, 0.3f) << "bridges turn see-through";
  EXPECT_FALSE(player->isTrunkFall);
  EXPECT_TRUE(bridge.path->enabled());
  for (engine::Rigidbody* log : bridge.logs) EXPECT_TRUE(log->isKinematic());

  // A Leopard at the next bridge halts; leaving it in any other form but the Squirrel breaks it.
  Bridge next = MakeBridge();
  player->OnChangeCreatrue("Leopard");
  player->OnTriggerEnter(*next.trigger);
  EXPECT_EQ(player->speed, 0.0f);
  // Entering appends and does not replace: 3 logs of the first bridge plus 3 of this one.
  EXPECT_EQ(player->trunksRB.size(), 6u) << "the logs of every bridge entered";
  // No exit is sent for the second bridge. The surface is still trunk from leaving the first one,
  // so the change of form alone is enough to bring the bridge down.
  player->OnChangeCreatrue("Bull");
  EXPECT_TRUE(player->isTrunkFall) << "the trunk rules ran after the switch";
  EXPECT_FALSE(player->trunkPath->enabled()) << "the path vanishes under the player";
  for (engine::Rigidbody* log : next.logs) EXPECT_FALSE(log->isKinematic());
}

TEST_F(ZonesTest, ARivalHaltsAtABridgeButNeverBreaksItNorTakesItsRespawn) {
  Bridge bridge = MakeBridge();
  Rival& rival = AddRival("Rival");
  rival.OnTriggerEnter(*bridge.trigger);
  EXPECT_EQ(rival.speed, 0.0f);
  EXPECT_FALSE(rival.trunkPath);
  EXPECT_FALSE(rival.respawn);
  // The logs are gathered for a rival as well; only the path and the respawn point are kept from
  // it.
  EXPECT_EQ(rival.trunksRB.size(), 3u);
  // Set by hand to put the rival in the state in which the same switch to Bull breaks the bridge
  // for the player.
  rival.currentSurface = SurfaceType::trunk;
  rival.OnChangeCreatrue("Bull");
  EXPECT_FALSE(rival.isTrunkFall);
  EXPECT_TRUE(bridge.logs[0]->isKinematic());
}

TEST_F(ZonesTest, ABullBreaksABranchOnceASecondAndItsPiecesFallAway) {
  engine::GameObject& first = MakeBranch("First");
  engine::GameObject& second = MakeBranch("Second");
  player->OnChangeCreatrue("Bull");

  player->OnCollisionEnter(Touch(*first.GetComponent<engine::BoxCollider>()));
  EXPECT_TRUE(Broken(first));
  // This flag bars further smashes while it is set, and clears itself after a second.
  EXPECT_TRUE(player->isBranchCollided);
  engine::Rigidbody& piece = *first.transform().GetChild(0).gameObject().GetComponent<engine::Rigidbody>();
  EXPECT_EQ(piece.constraints(), engine::RigidbodyConstraints::None);

  Seconds(0.5);
  player->OnCollisionEnter(Touch(*second.GetComponent<engine::BoxCollider>()));
  EXPECT_FALSE(Broken(second)) << "a second hit within the second breaks nothing";

  // 0.5 + 0.6 = 1.1 s after the first smash, so the bar has just lifted and the same touch on the
  // second branch now counts.
  Seconds(0.6);
  EXPECT_FALSE(player->isBranchCollided);
  player->OnCollisionEnter(Touch(*second.GetComponent<engine::BoxCollider>()));
  EXPECT_TRUE(Broken(second));

  Seconds(3.0);  // 4.1 s after the first smash
  engine::GameObject& pieceObject = piece.gameObject();
  EXPECT_FALSE(pieceObject.GetComponent<engine::MeshCollider>()->enabled()) << "falls through the ground";
  EXPECT_TRUE(pieceObject.activeSelf());
  // 5.1 s after the first smash. The piece is switched off and not destroyed, which is why the
  // references to it can still be used here.
  Seconds(1.0);
  EXPECT_FALSE(pieceObject.activeSelf());
}

TEST_F(ZonesTest, AnyOtherFormIsStoppedByABranchWithoutBreakingIt) {
  engine::GameObject& branch = MakeBranch("Branch");
  // One branch serves all three forms, which works because none of them may change it.
  for (const char* form : {"Leopard", "Gorilla", "Squirrel"}) {
    player->OnChangeCreatrue(form);
    player->OnCollisionEnter(Touch(*branch.GetComponent<engine::BoxCollider>()));
    EXPECT_FALSE(Broken(branch)) << form;
    EXPECT_FALSE(player->isBranchCollided) << form;
  }
}

TEST_F(ZonesTest, AJavelinSparesAGiantButIsDroppedAllTheSame) {
  player->OnChangeCreatrue("Elephant");
  const float running = player->speed;
  engine::BoxCollider& javelin = Zone(racer_tags::kJavelin, false);
  engine::Rigidbody& body = javelin.gameObject().AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  // A Ref turns false once its object is destroyed, so the end of the javelin can be tested; a
  // plain reference would dangle by then.
  engine::Ref<engine::GameObject> javelinObject = javelin.gameObject();

  player->OnCollisionEnter(Touch(javelin));
  EXPECT_FALSE(javelin.enabled());
  EXPECT_FALSE(body.isKinematic()) << "it drops";
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(player->speed, running);
  EXPECT_TRUE(player->enabled()) << "no game over";
  Seconds(4.9);
  EXPECT_TRUE(javelinObject);
  // 4.9 + 0.2 = 5.1 s, just past the limit of 5 s.
  Seconds(0.2);
  EXPECT_FALSE(javelinObject) << "gone 5 s after the hit";
}

TEST_F(ZonesTest, AJavelinKillsAnyOtherFormAndEndsThePlayersRace) {
  player->OnChangeCreatrue("Camel");
  // This javelin has no Rigidbody, unlike the one in the giant's test, so the hit also has to work
  // without a body to drop.
  engine::BoxCollider& javelin = Zone(racer_tags::kJavelin, false);
  player->OnCollisionEnter(Touch(javelin));
  EXPECT_TRUE(player->isDead);
  EXPECT_EQ(player->speed, 0.0f);
  EXPECT_TRUE(ModelBool(*player, Animals::Camel, racer_anim::kDead));
  EXPECT_EQ(player->rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(ui->gameover->activeSelf());

  Seconds(1.1);
  EXPECT_TRUE(ui->gameover->activeSelf()) << "a second later the game-over popup offers another try";
  EXPECT_FALSE(player->enabled()) << "the game finish stopped the racer with the panel";
  // The two texts tell the endings apart: a death asks a question in the secondary one and leaves
  // the primary empty, while a lost finish fills both.
  EXPECT_EQ(ui->gameOverSecondaryText->text, "继续?");
  EXPECT_EQ(ui->gameOverPrimaryText->text, "");

  // Already dead: a second javelin only drops.
  engine::BoxCollider& another = Zone(racer_tags::kJavelin, false);
  player->OnCollisionEnter(Touch(another));
  EXPECT_FALSE(another.enabled());
}

TEST_F(ZonesTest, AKilledRivalComesBackAsTheGiantTwoSecondsLater) {
  Rival& rival = AddRival("Rival");
  rival.OnChangeCreatrue("Spider");
  // The form a killed rival returns in is read from the game, so it is named before the hit and
  // differs from the Spider that dies.
  game->giantAnimal = "Bull";
  rival.OnCollisionEnter(Touch(Zone(racer_tags::kJavelin, false)));
  engine::GameObject& spider = ModelOf(rival, Animals::Spider);
  EXPECT_TRUE(spider.transform().GetChild(0).gameObject().GetComponent<engine::Animator>()->GetBool(racer_anim::kDead))
      << "the Spider's pose is on its first child";
  EXPECT_TRUE(player->enabled()) << "a rival's death does not end the race";
  // The player's body is frozen by the same hit; a rival's stays free.
  EXPECT_EQ(rival.rb->constraints(), engine::RigidbodyConstraints::None);

  Seconds(1.9);
  EXPECT_TRUE(rival.isDead);
  // 1.9 + 0.2 = 2.1 s after the hit, just past the two seconds. The revival clears the death,
  // changes the form and gives back that form's full speed.
  Seconds(0.2);
  EXPECT_FALSE(rival.isDead);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Bull));
  EXPECT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Bull)));
}

TEST_F(ZonesTest, AnAxeIgnoresATurtleAndKillsAnyOtherForm) {
  engine::BoxCollider& axe = Zone(racer_tags::kAxe, true);
  player->OnChangeCreatrue("Turtle");
  player->OnTriggerEnter(axe);
  EXPECT_FALSE(player->isDead);
  EXPECT_TRUE(axe.enabled()) << "stays armed";

  // The same axe is used again, which is possible only because the Turtle left its collider on.
  player->OnChangeCreatrue("Pig");
  player->OnTriggerEnter(axe);
  EXPECT_FALSE(axe.enabled());
  EXPECT_TRUE(player->isDead);
  // Despite its name, this flag is set by an axe death in a form that is not the Turtle, here a
  // Pig.
  EXPECT_TRUE(player->isTurtleDead);
  EXPECT_EQ(player->speed, 0.0f);
  EXPECT_TRUE(ModelBool(*player, Animals::Pig, racer_anim::kDead));
  EXPECT_EQ(player->rb->constraints(), engine::RigidbodyConstraints::None) << "an axe does not freeze the body";
  Seconds(1.1);
  EXPECT_FALSE(player->enabled()) << "stopped with the panel";
}

TEST_F(ZonesTest, LandingOnAGapFloorEndsTheRaceCostsAStarAndReArmsTheFloor) {
  engine::BoxCollider& floor = Zone(racer_tags::kAir, false);
  player->OnCollisionEnter(Touch(floor));
  EXPECT_FALSE(floor.enabled());
  // The fall is counted at the moment of contact, before any delay, and the floor goes off at once
  // so that the same landing is not counted twice.
  EXPECT_EQ(player->fallTime, 1);
  EXPECT_TRUE(player->isFall);
  EXPECT_EQ(player->deadCounter, 1);
  EXPECT_TRUE(player->enabled()) << "the panel and the stop come a second of real time later";
  Seconds(1.1);
  EXPECT_FALSE(player->enabled());
  // 1.1 + 1.0 = 2.1 s after the landing. The floor comes back although the racer itself has been
  // disabled in the meantime.
  Seconds(1.0);
  EXPECT_TRUE(floor.enabled());
  EXPECT_TRUE(player->isFall) << "until a revive";
}

TEST_F(ZonesTest, ARivalsFallCostsThePlayerNothingThePlayersOwnCostsAStar) {
  Rival& rival = AddRival("Rival");
  engine::BoxCollider& gap = Zone(racer_tags::kAir, false);
  rival.OnCollisionEnter(Touch(gap));
  EXPECT_EQ(rival.fallTime, 1);
  EXPECT_TRUE(rival.isFall);
  EXPECT_EQ(player->deadCounter, 0) << "the star is the player's, lost only by the player's fall";
  EXPECT_EQ(player->fallTime, 0);
  EXPECT_FALSE(player->isFall);
  // Long enough to outlast both the one-second wait for the panel and the re-arming of the floor,
  // so a late effect on the player would show.
  Seconds(2.5);
  EXPECT_TRUE(player->enabled());
  EXPECT_FALSE(ui->gameover->activeSelf());
  EXPECT_EQ(player->deadCounter, 0);

  ASSERT_TRUE(gap.enabled()) << "re-armed";
  player->OnCollisionEnter(Touch(gap));
  EXPECT_EQ(player->deadCounter, 1);
  EXPECT_EQ(rival.fallTime, 1) << "the player's fall is the player's alone";
}

TEST_F(ZonesTest, TheFinishPlaceDecidesWinAndStars) {
  struct Case {
    int rivalsAcross;
    bool win;
    int deadCounter;  // with 2 before the crossing
  };
  // Places first, second and third. The first wins and keeps the counter at 2, the second wins but
  // drops it to 1, the third loses and leaves it at 2.
  for (const Case c : {Case{0, true, 2}, Case{1, true, 1}, Case{2, false, 2}}) {
    SCOPED_TRACE(c.rivalsAcross);
    // All cases share one scene, so everything a crossing changes is put back. With isRaceComplete
    // left true, the next crossing would only be counted and posed.
    player->isRaceComplete = false;
    player->deadCounter = 2;
    player->playerTag->SetActive(true);
    game->isLevelComplete = false;
    ui->levelComplete->SetActive(false);
    ui->gameover->SetActive(false);
    finish->positionCounter = c.rivalsAcross;
    // Starts as something other than a Leopard, so that the change of form at the line can be
    // seen.
    player->OnChangeCreatrue("Bird");

    LeaveGate(*player, racer_tags::kFinishLine);
    EXPECT_EQ(finish->positionCounter, c.rivalsAcross + 1);
    EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Leopard)) << "crosses as a Leopard";
    EXPECT_TRUE(player->_Animator->GetBool(racer_anim::kIdle));
    EXPECT_TRUE(player->isRaceComplete);
    EXPECT_FALSE(player->playerTag->activeSelf());
    EXPECT_TRUE(game->isLevelComplete);
    EXPECT_EQ(player->deadCounter, c.deadCounter);
    EXPECT_EQ(ui->levelComplete->activeSelf(), c.win);
    EXPECT_EQ(ui->gameover->activeSelf(), !c.win);
    if (!c.win) {
      EXPECT_EQ(ui->gameOverPrimaryText->text, "YOU LOSE");
      EXPECT_EQ(ui->gameOverSecondaryText->text, "LEVEL FAILED");
    }
  }
}

TEST_F(ZonesTest, ASecondFinishCrossingOnlyCountsAndPosesTheRacer) {
  LeaveGate(*player, racer_tags::kFinishLine);
  ASSERT_TRUE(ui->levelComplete->activeSelf());
  // Panel and counter are reset by hand to reveal a second run of the finish rules. The counter
  // would show it too: this crossing is place 2, which would take it from 0 to -1.
  ui->levelComplete->SetActive(false);
  player->deadCounter = 0;
  LeaveGate(*player, racer_tags::kFinishLine);
  EXPECT_EQ(finish->positionCounter, 2);
  EXPECT_FALSE(ui->levelComplete->activeSelf());
  EXPECT_EQ(player->deadCounter, 0);
}

TEST_F(ZonesTest, InABonusLevelLeavingTriggersDoesNothing) {
  game->isBonusLevel = true;
  // A running timer with a nonzero time, since outside a bonus level a desert gate would stop it.
  player->startWaterTime = true;
  player->waterTime = 0.4f;
  for (std::string_view tag : {racer_tags::kDesert, racer_tags::kWater, racer_tags::kFinishLine})
    LeaveGate(*player, tag);
  EXPECT_EQ(player->currentSurface, SurfaceType::ground);
  EXPECT_TRUE(player->startWaterTime);
  EXPECT_FLOAT_EQ(player->waterTime, 0.4f);
  EXPECT_EQ(finish->positionCounter, 0);
  EXPECT_FALSE(player->isRaceComplete);
}

TEST_F(ZonesTest, LeavingAHunterVolumeStopsTheWaterTimerAndRunsNoRules) {
  LeaveGate(*player, racer_tags::kWater);
  ASSERT_TRUE(player->startWaterTime);
  player->waterTime = 0.3f;
  // A marker value: had the surface rules run, they would have overwritten it with a speed of the
  // current form, as the last step of this test shows.
  player->speed = 42.0f;
  LeaveGate(*player, racer_tags::kHunter);
  EXPECT_FALSE(player->startWaterTime);
  EXPECT_EQ(player->waterTime, 0.0f);
  EXPECT_EQ(player->speed, 42.0f);

  // A gate that names no surface keeps it; the rules run again and restart the timer.
  LeaveGate(*player, "Untagged");
  EXPECT_EQ(player->currentSurface, SurfaceType::water);
  EXPECT_TRUE(player->startWaterTime);
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Leopard)));
}

TEST_F(ZonesTest, TheAirGateSetsTheSnakesPathWhichItWindsAroundUntilBackOnGround) {
  engine::BoxCollider& gate = Zone(racer_tags::kAir, true, glm::vec3(0.0f, 6.0f, 4.0f));
  // The gate's first child, which the racer takes as the path to wind around.
  engine::GameObject& pivot = Child("Pivot", gate.gameObject());
  player->transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
  player->OnChangeCreatrue("Snake");
  player->OnTriggerExit(gate);
  EXPECT_EQ(player->snakeAirPath.get(), &pivot);
  EXPECT_TRUE(player->isSnakeOnPath);
  EXPECT_FLOAT_EQ(player->distY, 5.0f);
  EXPECT_FALSE(player->rb->useGravity());
  engine::GameObject& snake = ModelOf(*player, Animals::Snake);
  EXPECT_EQ(snake.transform().localPosition(), glm::vec3(0.0f, -0.13f, 0.84f)) << "sits on the path";

  const float before = glm::distance(snake.transform().position(), pivot.transform().position());
  const glm::quat turnedFrom = snake.transform().rotation();
  player->Update();
  // Turning about a point keeps the distance to it. A snake that stood still would pass this too,
  // so the angle below is needed as well.
  EXPECT_NEAR(glm::distance(snake.transform().position(), pivot.transform().position()), before, 1e-3f);
  // The new rotation times the inverse of the old one leaves just the turn made in this single
  // Update, whatever way the snake faced before.
  EXPECT_NEAR(glm::degrees(glm::angle(snake.transform().rotation() * glm::inverse(turnedFrom))), 10.0f, 1e-2f)
      << "10 degrees per frame about the path";

  LeaveGate(*player, racer_tags::kGround);
  EXPECT_FALSE(player->isSnakeOnPath);
  EXPECT_TRUE(engine::Tween::IsTweening(snake)) << "swinging again";
  EXPECT_FLOAT_EQ(player->pos[AnimalIndex(Animals::Gorilla)], 2.1f);
}

TEST_F(ZonesTest, ARacerLeavesEachThinGateOnceAsItRunsThroughThem) {
  // Sits on the player's own object, so it receives the same exits as the racer does.
  ExitProbe& probe = player->gameObject().AddComponent<ExitProbe>();
  Zone(racer_tags::kWater, true, glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(6.0f, 6.0f, 0.1f));
  Zone(racer_tags::kDesert, true, glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(6.0f, 6.0f, 0.1f));
  game->isGameStart = true;
  Frames(1);
  player->speed = 10.0f;

  bool timerRan = false;
  for (int i = 0; i < 60; ++i) {
    world.Frame(racer_test::kFrame);
    // Sampled after every frame, because the desert gate stops the timer again and the final state
    // could not show that it had run.
    timerRan = timerRan || player->startWaterTime;
  }
  // Beyond the far face of the desert gate at 3.05, so both gates lie behind the racer.
  EXPECT_GT(player->transform().position().z, 3.6f);
  // The exact list rules out a missed gate, a doubled exit and a wrong order at once.
  EXPECT_EQ(probe.left, (std::vector<std::string>{"Water", "Desert"}));
  EXPECT_TRUE(timerRan) << "the water stretch started the timer";
  EXPECT_EQ(player->currentSurface, SurfaceType::desert);
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Leopard)));
  EXPECT_FALSE(player->startWaterTime);
  EXPECT_FALSE(player->isDrown) << "a third of a second in the water is not enough to drown";
}

}  // namespace
