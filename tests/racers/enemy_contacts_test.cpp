// A rival at branches, climbing walls, trunk bridges and the finish; its run; its skin-level
// speed bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Progress.h"
#include "tests/racers/EnemyScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::EnemyScene;
using racer_test::kFrame;

// A branch obstacle with two pieces, as the course builds it.
engine::BoxCollider& Branch(EnemyScene& scene, engine::World& world) {
  (void)scene;
  // The object's tag marks it as a branch to the rival's collision handler. The pieces are added
  // as children in loop order, so GetChild(0) in the test reaches the first one.
  engine::GameObject& branch = world.CreateObject("Branch");
  branch.SetTag("Branch");
  // The test delivers the contact itself by calling OnCollisionEnter, so the branch need not stand
  // anywhere near the rival.
  branch.transform().SetPosition(glm::vec3(500.0f, 0.0f, 0.0f));
  engine::BoxCollider& box = branch.AddComponent<engine::BoxCollider>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& piece = world.CreateObject("piece", &branch.transform());
    // The mesh collider starts off, so finding it on later shows that the break switched it on.
    piece.AddComponent<engine::MeshCollider>().SetEnabled(false);
    piece.AddComponent<engine::Rigidbody>().SetKinematic(true);
  }
  // The returned box is the unbroken obstacle. It is on while the branch holds and off once it is
  // broken.
  return box;
}

// The giant is looked up by the name in giantAnimal, here "Bull". Two delayed switches follow one
// contact: first to the giant, which breaks the branch, then to the Leopard. The test times both.
TEST_F(EnemyScene, ARivalStoppedByABranchBecomesTheGiantBreaksItThenTurnsLeopard) {
  game->giantAnimal = "Bull";
  Enemy& rival = AddEnemy();
  log.Clear();                      // the fixture's bare controller has its own complaints
  rival.OnChangeCreatrue("Camel");  // any form
  engine::BoxCollider& branch = Branch(*this, world);
  rival.OnCollisionEnter(Touch(branch));
  EXPECT_TRUE(rival.isCollidedBranch);
  rival.OnCollisionEnter(Touch(branch));  // still pressing: no second reaction

  // The 200-frame cap keeps a rival that does not switch from hanging the test; the bounds below
  // then fail instead.
  int frames = 0;
  while (rival.activeCreatureIndex != AnimalIndex(Animals::Bull) && frames < 200) {
    EXPECT_TRUE(branch.enabled()) << "the branch holds until the giant is there";
    world.Frame(kFrame);
    ++frames;
  }
  // The reaction may take from 0.75 to 2.0 seconds. One frame of slack on both sides is needed
  // because the loop can only measure whole frames.
  EXPECT_GE(frames * kFrame, 0.75 - kFrame);
  EXPECT_LE(frames * kFrame, 2.0 + kFrame);
  EXPECT_FALSE(branch.enabled()) << "broken at the switch";
  EXPECT_TRUE(branch.transform().GetChild(0).gameObject().GetComponent<engine::MeshCollider>()->enabled());
  // The flag is cleared at the break, so a later branch can get a reaction again.
  EXPECT_FALSE(rival.isCollidedBranch);

  // Timing restarts here, with the rival already a Bull, so second[0] is the delay of the second
  // switch alone.
  const std::vector<double> second = SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_GE(second[0], 0.75 - kFrame);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));
  // The log was cleared after AddEnemy, so this covers the switches and the contact but not the
  // fixture's own messages.
  for (const auto& e : log.lines()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(EnemyScene, AClimbingWallMakesAMonkeyThatClimbsUntilTheTopTurnsItLeopard) {
  // A rival does not move before the race starts, so the height gain measured below depends on
  // this flag.
  game->isGameStart = true;
  Enemy& rival = AddEnemy();
  // The second argument of Zone chooses a solid collider (false), used with OnCollisionEnter, or a
  // trigger (true), used with OnTriggerEnter. A climbing wall is solid, and its top is a trigger
  // with the same tag.
  engine::BoxCollider& wall = Zone("Climb", false);
  rival.OnCollisionEnter(Touch(wall));
  EXPECT_TRUE(rival.isReadyToClimb);
  SecondsUntilSwitch({&rival}, 2.1);
  // An ASSERT, because the climbing checks that follow mean nothing for another form.
  ASSERT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Monkey));
  EXPECT_TRUE(rival.isClimbing);
  EXPECT_FALSE(rival.rb->useGravity());
  EXPECT_TRUE(rival.monkeyAnimator->GetBool("Climbing"));
  // Height is taken after the switch, so the reaction time does not count. At a speed of 4, half a
  // second would have to give 2 units, within 0.3.
  const float y0 = rival.transform().position().y;
  Seconds(0.5);
  EXPECT_NEAR(rival.transform().position().y - y0, 0.5f * rival.speed, 0.3f) << "climbs at its speed";

  rival.OnChangeCreatrue("Leopard");
  rival.OnCollisionEnter(Touch(wall));  // the wall again: no second Monkey
  // Longer than the 2.0-second limit on a reaction, so a second Monkey switch would have happened
  // by now.
  Seconds(2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));

  // Switching directly gives a Monkey at the top without another wait. The trigger then has to
  // restore gravity, end the climb and start the delayed return to Leopard.
  rival.OnChangeCreatrue("Monkey");
  rival.OnTriggerEnter(Zone("Climb", true));  // the top
  EXPECT_FALSE(rival.isClimbing);
  EXPECT_TRUE(rival.isCollisionExit);
  EXPECT_TRUE(rival.rb->useGravity());
  EXPECT_FALSE(rival.monkeyAnimator->GetBool("Climbing"));
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));
}

// Entering the bridge trigger sets the speed to 0, and the delayed switch to Squirrel gives it
// back. The logs are kinematic from the start, so one that had been dropped would show up as no
// longer kinematic.
TEST_F(EnemyScene, ARivalHaltsAtATrunkBridgeUntilItIsASquirrelAndNeverBreaksIt) {
  Enemy& rival = AddEnemy();
  engine::BoxCollider& trunk = Zone("Trunk", true);
  for (int i = 0; i < 6; ++i)
    world.CreateObject("log", &trunk.transform()).AddComponent<engine::Rigidbody>().SetKinematic(true);
  rival.OnTriggerEnter(trunk);
  EXPECT_FLOAT_EQ(rival.speed, 0.0f);
  EXPECT_EQ(rival.currentSurface, SurfaceType::trunk);
  // The w component is alpha: the bridge turns mostly transparent while the rival is on it.
  EXPECT_FLOAT_EQ(rival.trunkMaterial->GetColor("_Color").w, 0.3f);
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Squirrel));
  // The switch replaces the 0 with the Squirrel's full speed. The Leopard below gets its reduced
  // speed instead, because the surface is still trunk.
  EXPECT_FLOAT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Squirrel)));

  // As any other form on the bridge it only slows down.
  rival.OnChangeCreatrue("Leopard");
  EXPECT_FLOAT_EQ(rival.speed, DecreaseSpeedOf(AnimalIndex(Animals::Leopard)));
  EXPECT_FALSE(rival.isTrunkFall);
  EXPECT_TRUE(trunk.transform().GetChild(4).gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(EnemyScene, ALockedRivalEnteringATrunkBridgeOnlyTakesItsSurface) {
  Enemy& rival = AddEnemy();
  // Leaving an Ice gate makes the rival a Penguin and locks that form. The trunk may still change
  // currentSurface but must not start the Squirrel switch.
  LeaveGate(rival, "Ice");
  rival.OnTriggerEnter(Zone("Trunk", true));
  EXPECT_EQ(rival.currentSurface, SurfaceType::trunk);
  // Waits past the longest reaction, so a switch that was wrongly scheduled would have replaced
  // the Penguin.
  Seconds(2.5);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Penguin));
}

TEST_F(EnemyScene, CrossingTheFinishTwiceCountsOnceAndEndsAsAnIdleLeopard) {
  Enemy& rival = AddEnemy();
  // Starting as a Shark makes the final Leopard a result of the finish and not a leftover form.
  rival.OnChangeCreatrue("Shark");
  LeaveGate(rival, "FinishLine");
  LeaveGate(rival, "FinishLine");
  EXPECT_EQ(finish->positionCounter, 1);
  EXPECT_TRUE(rival.isRaceComplete);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));
  EXPECT_TRUE(rival._Animator->GetBool("Idle"));
  EXPECT_FALSE(game->isLevelComplete) << "a rival's finish is not the player's";
}

TEST_F(EnemyScene, TwoRivalsAcrossBeforeThePlayerMakeItsCrossingALoss) {
  Enemy& one = AddEnemy(1);
  Enemy& two = AddEnemy(2);
  LeaveGate(one, "FinishLine");
  LeaveGate(two, "FinishLine");
  // This frame puts both rivals in an earlier physics step than the player. Without it they would
  // count as crossing together with the player, as in the next test.
  Frames(1);
  LeaveGate(*player, "FinishLine");
  // The counter takes in the player as well: two rivals and then the player make 3, and third
  // place loses.
  EXPECT_EQ(finish->positionCounter, 3);
  EXPECT_EQ(finish->playerPlace, 3);
  EXPECT_TRUE(ui->gameover->activeSelf());
  EXPECT_EQ(ui->gameOverPrimaryText->text, "YOU LOSE");
  EXPECT_FALSE(ui->levelComplete->activeSelf());
}

// Racers of the same form on a course of one form cross side by side: a rival counted in the
// same physics step as the player does not beat it, one a step earlier does.
TEST_F(EnemyScene, ARivalAcrossInThePlayersOwnStepIsADeadHeatThePlayerIsGiven) {
  Enemy& one = AddEnemy(1);
  Enemy& two = AddEnemy(2);
  LeaveGate(one, "FinishLine");
  // Only rival 1 is separated from the player by a frame. Rival 2 and the player cross with no
  // frame between them.
  Frames(1);
  LeaveGate(two, "FinishLine");
  LeaveGate(*player, "FinishLine");
  // The counter still reaches 3, but rival 2 shares the player's step and is taken off the place:
  // 3 - 1 = 2, which is enough to win.
  EXPECT_EQ(finish->positionCounter, 3);
  EXPECT_EQ(finish->playerPlace, 2) << "rival 1 was a step ahead; rival 2 crossed with the player";
  EXPECT_TRUE(ui->levelComplete->activeSelf());
  EXPECT_EQ(player->deadCounter, 1);
}

// The expected rise is the rival's speed divided by riseDivisor. With a divisor of 6, a speed of 6
// gives 1 unit per second.
struct RunCase {
  Animals form;
  bool gravity;
  float riseDivisor;  // 0: no rise
};

class EnemyRun : public EnemyScene, public ::testing::WithParamInterface<RunCase> {};

TEST_P(EnemyRun, RunsForwardAtItsSpeedAndTheFlyersRiseWithoutGravity) {
  const RunCase c = GetParam();
  Enemy& rival = AddEnemy();
  rival.OnChangeCreatrue(std::string(AnimalName(c.form)));
  // Set after the form switch, so the case's value holds whatever the switch did to gravity.
  rival.rb->SetUseGravity(c.gravity);
  const glm::vec3 start = rival.transform().position();
  Seconds(0.5);
  EXPECT_EQ(rival.transform().position(), start) << "nothing before the race starts";
  EXPECT_FALSE(rival.isRun);

  game->isGameStart = true;
  Seconds(1.0);
  EXPECT_TRUE(rival.isRun);
  const glm::vec3 moved = rival.transform().position() - start;
  // Over exactly one second the distance equals the speed in number. The tolerance absorbs a
  // physics step more or less.
  EXPECT_NEAR(moved.z, rival.speed, 0.3f);
  EXPECT_NEAR(moved.y, c.riseDivisor > 0.0f ? rival.speed / c.riseDivisor : 0.0f, 0.1f);

  // Setting the flag directly isolates the stop from the rest of the finish handling.
  rival.isRaceComplete = true;
  const glm::vec3 done = rival.transform().position();
  Seconds(0.5);
  EXPECT_NEAR(rival.transform().position().z, done.z, 0.01f) << "stops at the finish";
}

// All four cases run without gravity. Leopard and Camel stay level, which shows that rising
// belongs to the Bird and the Spider and does not come from missing gravity alone.
INSTANTIATE_TEST_SUITE_P(Forms, EnemyRun,
                         ::testing::Values(RunCase{Animals::Leopard, false, 0.0f}, RunCase{Animals::Bird, false, 6.0f},
                                           RunCase{Animals::Spider, false, 10.0f},
                                           RunCase{Animals::Camel, false, 0.0f}));

TEST_F(EnemyScene, ASnakeWithoutGravityRidesAtItsAirHeight) {
  game->isGameStart = true;
  Enemy& rival = AddEnemy();
  rival.OnChangeCreatrue("Snake");
  // Riding at snakeHeight is tested with gravity off, the state this test sets up by hand instead
  // of leaving an Air gate.
  rival.rb->SetUseGravity(false);
  rival.OnTriggerEnter(Zone("Air", true, glm::vec3(0.0f)));  // entered at a height of 0
  EXPECT_FLOAT_EQ(rival.snakeHeight, 0.125f);
  Seconds(1.0);  // past the grow-in of the switch
  EXPECT_NEAR(rival.transform().position().y, 0.125f, 0.01f);
  EXPECT_EQ(ModelOf(rival, Animals::Snake).transform().localScale(), glm::vec3(3.0f));
}

// The bonus is the stored level, capped at 2 and halved in whole numbers: 1 gives 0, 2 gives 1,
// and 5 is read as 2 and gives 1. Index 0 gets no bonus whatever is stored.
struct BonusCase {
  int enemyIndex;
  int storedLevel;  // of the Leopard, in that rival's array
  float bonus;      // m/s
};

class EnemyBonus : public EnemyScene, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(EnemyBonus, TwoSkinLevelsMakeOneUnitOnBothSpeedsOfThatForm) {
  const BonusCase c = GetParam();
  Progress progress = Progress::Of(world);
  // Slot 0 is the Leopard and slot 7 the Bull. The Bull's 3 is read as 2, which makes the bonus of
  // 1 expected below.
  const std::vector<int32_t> mine{c.storedLevel, 0, 0, 0, 0, 0, 0, 3};
  const std::vector<int32_t> other{4, 4, 4, 4, 4, 4, 4, 4};
  // The other rival's key is filled with 4s, so reading the wrong one would give a bonus of 1
  // where the case {1, 1} expects 0. Both arrays are stored before AddEnemy because the speeds are
  // checked right after it.
  progress.SetEnemy1AnimalSkinLevel(c.enemyIndex == 2 ? other : mine);
  progress.SetEnemy2AnimalSkinLevel(c.enemyIndex == 2 ? mine : other);
  Enemy& rival = AddEnemy(c.enemyIndex);
  const int leopard = AnimalIndex(Animals::Leopard);
  EXPECT_FLOAT_EQ(rival._Creatures[leopard].defaultSpeed, DefaultSpeedOf(leopard) + c.bonus);
  EXPECT_FLOAT_EQ(rival._Creatures[leopard].decreaseSpeed, DecreaseSpeedOf(leopard) + c.bonus);
  const int bull = AnimalIndex(Animals::Bull);
  EXPECT_FLOAT_EQ(rival._Creatures[bull].defaultSpeed, DefaultSpeedOf(bull) + (c.enemyIndex == 0 ? 0.0f : 1.0f));
  // Only eight levels are stored, so forms from index 8 on keep their base speed.
  for (int i = 8; i < kAnimalCount; ++i) EXPECT_FLOAT_EQ(rival._Creatures[i].defaultSpeed, DefaultSpeedOf(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBonus,
                         // A stored level past 2 reads as 2.
                         ::testing::Values(BonusCase{1, 3, 1.0f}, BonusCase{1, 1, 0.0f}, BonusCase{2, 2, 1.0f},
                                           BonusCase{2, 5, 1.0f}, BonusCase{0, 4, 0.0f}));

// Distance 0 leaves the time as it was, 2.5 brings it down to 0, and -3.5 gives a whole number of
// seconds from 7 to 11. The time is first set to 1 so that an untouched value can be told from a
// computed one.
TEST_F(EnemyScene, ARivalsReactionTimeFollowsItsDistanceToThePlayer) {
  Enemy& rival = AddEnemy();
  rival.transformTime = 1.0f;
  rival.playerDistance = 0.0f;
  rival.OnCalculateTransformTime();
  EXPECT_FLOAT_EQ(rival.transformTime, 1.0f);
  rival.playerDistance = 2.5f;
  rival.OnCalculateTransformTime();
  EXPECT_FLOAT_EQ(rival.transformTime, 0.0f);
  rival.playerDistance = -3.5f;
  rival.OnCalculateTransformTime();
  EXPECT_GE(rival.transformTime, 7.0f);
  EXPECT_LE(rival.transformTime, 11.0f);
  // Casting to int and back drops any fraction, so equality shows that the time is a whole number.
  EXPECT_EQ(rival.transformTime, static_cast<float>(static_cast<int>(rival.transformTime)));
}

}  // namespace

namespace {

TEST_F(EnemyScene, ARivalFallingOntoAGapFloorIsOutButThePlayersRaceGoesOn) {
  game->isGameStart = true;
  Enemy& rival = AddEnemy();
  // A solid zone tagged "Air" is the floor of a gap, unlike the Air trigger used for flying.
  engine::BoxCollider& floor = Zone("Air", false);
  rival.OnCollisionEnter(Touch(floor));
  EXPECT_TRUE(rival.isFall);
  // The floor's collider goes off at the hit and has to be on again within the 2.5 seconds run
  // below, ready for the next racer.
  EXPECT_FALSE(floor.enabled());
  Seconds(2.5);
  EXPECT_TRUE(floor.enabled()) << "re-armed";
  EXPECT_TRUE(player->enabled());
  EXPECT_FALSE(ui->gameover->activeSelf());
}

}  // namespace
