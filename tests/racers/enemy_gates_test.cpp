// How a rival picks its forms at surface gates: which form, after how long, and the lock that
// keeps the first gate's choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/racers/EnemyScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::EnemyScene;
using racer_test::kFrame;

constexpr int kSamples = 6;  // rivals leaving the same gate at once draw their own delays

// One gate and the switch it should cause. The delay window runs from 0.75 × transformTime to
// latest × transformTime, so a transformTime of 2 with latest 2 allows 1.5 to 4 s.
struct GateCase {
  const char* tag;
  Animals before;  // the rivals' form when they leave the gate
  Animals after;
  SurfaceType surface;
  float transformTime;
  float latest;  // the longest delay, × transformTime
};

class EnemyGate : public EnemyScene, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EnemyGate, SchedulesTheSuitingFormWithinItsDelayWindow) {
  const GateCase c = GetParam();
  std::vector<Enemy*> rivals = AddEnemies(kSamples);
  // Each rival gets its reaction time and old form before any gate is left, since the gate is
  // where the delay is scheduled.
  for (Enemy* r : rivals) {
    r->transformTime = c.transformTime;
    r->OnChangeCreatrue(std::string(AnimalName(c.before)));
  }
  Frames(1);
  for (Enemy* r : rivals) LeaveGate(*r, c.tag);

  for (Enemy* r : rivals) {
    EXPECT_EQ(r->currentSurface, c.surface) << "the surface changes at the gate";
    EXPECT_TRUE(r->isWaterTrigger) << "the lock is on until the switch";
    EXPECT_EQ(r->activeCreatureIndex, AnimalIndex(c.before)) << "no switch before the delay";
  }

  const double earliest = 0.75 * c.transformTime;
  const double latest = c.latest * c.transformTime;
  // Watches half a second beyond the window, so that a late switch is measured and fails against
  // the upper bound.
  const std::vector<double> at = SecondsUntilSwitch(rivals, latest + 0.5);
  for (size_t i = 0; i < rivals.size(); ++i) {
    SCOPED_TRACE("rival " + std::to_string(i));
    // Switches are seen frame by frame, so a correct delay can appear up to one frame off at
    // either end.
    EXPECT_GE(at[i], earliest - kFrame);
    EXPECT_LE(at[i], latest + kFrame);
    EXPECT_EQ(rivals[i]->activeCreatureIndex, AnimalIndex(c.after));
    EXPECT_EQ(rivals[i]->currentAnimal, c.after);
    EXPECT_FALSE(rivals[i]->isWaterTrigger) << "the switch lifts the lock";
  }
  // Fails only if all the rivals switched at the same moment, as they would with one shared delay.
  EXPECT_GT(*std::max_element(at.begin(), at.end()), *std::min_element(at.begin(), at.end()))
      << "each rival draws its own delay";
}

INSTANTIATE_TEST_SUITE_P(
    Tags, EnemyGate,
    ::testing::Values(GateCase{"Ground", Animals::Bird, Animals::Leopard, SurfaceType::ground, 1.0f, 2.0f},
                      GateCase{"Ground", Animals::Bird, Animals::Leopard, SurfaceType::ground, 2.0f, 2.0f},
                      GateCase{"Desert", Animals::Leopard, Animals::Camel, SurfaceType::desert, 1.0f, 2.0f},
                      GateCase{"Mud", Animals::Leopard, Animals::Pig, SurfaceType::mud, 1.0f, 2.0f},
                      GateCase{"Ice", Animals::Leopard, Animals::Penguin, SurfaceType::ice, 1.0f, 2.0f},
                      GateCase{"Turtle", Animals::Leopard, Animals::Turtle, SurfaceType::turtle, 1.0f, 1.5f},
                      GateCase{"Water", Animals::Leopard, Animals::Shark, SurfaceType::water, 1.0f, 2.0f},
                      GateCase{"Tree", Animals::Leopard, Animals::Gorilla, SurfaceType::tree, 1.0f, 2.0f}),
    [](const auto& info) {
      // Ground is listed twice, so the tag alone would not be unique, which gtest requires; the
      // time gives Ground_T1 and Ground_T2.
      return std::string(info.param.tag) + "_T" + std::to_string(static_cast<int>(info.param.transformTime));
    });

// The surface changes at the gate but the form only later. In between, the Leopard is slowed on
// the desert, and the Camel's arrival brings the full speed.
TEST_F(EnemyScene, UntilTheSwitchTheRivalRunsAtItsOldFormsSpeedForTheNewSurface) {
  Enemy& rival = AddEnemy();
  LeaveGate(rival, "Desert");
  EXPECT_FLOAT_EQ(rival.speed, DecreaseSpeedOf(AnimalIndex(Animals::Leopard)));
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_FLOAT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Camel)));
}

TEST_F(EnemyScene, TheLockKeepsTheFirstGatesFormWhileTheSurfaceFollowsTheNewest) {
  Enemy& rival = AddEnemy();
  LeaveGate(rival, "Desert");
  // Still well inside the shortest delay, so the Camel is pending and the lock is on when the mud
  // gate is left.
  Frames(6);
  LeaveGate(rival, "Mud");
  EXPECT_EQ(rival.currentSurface, SurfaceType::mud);
  Seconds(4.0);  // long past both gates' windows
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Camel));
  // Two rules meet here: the form comes from the first gate, the speed from that form on the
  // newest surface. With the mud gate's Pig the rival would not be slowed.
  EXPECT_FLOAT_EQ(rival.speed, DecreaseSpeedOf(AnimalIndex(Animals::Camel))) << "a Camel in mud";
  EXPECT_FALSE(rival.mudParticles->IsPlaying()) << "the mud gate scheduled nothing";

  // Once the switch has happened, the next gate schedules again.
  LeaveGate(rival, "Ice");
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Penguin));
}

TEST_F(EnemyScene, AMudGatePlaysTheMudAndTheGroundGateStopsIt) {
  Enemy& rival = AddEnemy();
  LeaveGate(rival, "Mud");
  EXPECT_TRUE(rival.mudParticles->IsPlaying());
  // Waits until the Pig has arrived and lifted the lock; a ground gate left earlier would come
  // under the lock.
  Seconds(2.1);
  LeaveGate(rival, "Ground");
  EXPECT_FALSE(rival.mudParticles->IsPlaying());
}

TEST_F(EnemyScene, ATurtleGateMarksTheRivalForTheRestOfTheLoad) {
  Enemy& rival = AddEnemy();
  LeaveGate(rival, "Turtle");
  EXPECT_TRUE(rival.isTurtle);
  // The turtle window ends at 1.5 s and the ground window at 2.0 s, so each wait lets its switch
  // happen. The mark must outlast both.
  Seconds(1.6);
  LeaveGate(rival, "Ground");
  Seconds(2.1);
  EXPECT_TRUE(rival.isTurtle);
}

struct WaterCase {
  bool duckShown;
  Animals expected;
};

class EnemyWater : public EnemyScene, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(EnemyWater, BecomesADuckWhereTheLevelOffersItElseAShark) {
  ShowButton(Animals::Duck, GetParam().duckShown);
  // The Shark is offered in both cases, so the Duck's button alone decides the result.
  ShowButton(Animals::Shark);
  Enemy& rival = AddEnemy();
  LeaveGate(rival, "Water");
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(GetParam().expected));
  EXPECT_FLOAT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, EnemyWater,
                         ::testing::Values(WaterCase{true, Animals::Duck}, WaterCase{false, Animals::Shark}));

// Which flyers the level offers besides the Bird, which is shown in each case. The cases fix the
// preference: Snake before Spider, and Bird only when neither is there.
struct AirCase {
  bool snake;
  bool spider;
  Animals expected;
};

class EnemyAir : public EnemyScene, public ::testing::WithParamInterface<AirCase> {};

TEST_P(EnemyAir, TakesTheOfferedFlyerInTheNextFrameWhateverTheLock) {
  const AirCase c = GetParam();
  ShowButton(Animals::Snake, c.snake);
  ShowButton(Animals::Spider, c.spider);
  ShowButton(Animals::Bird);
  Enemy& rival = AddEnemy(2);
  LeaveGate(rival, "Ground");  // a Leopard is scheduled: the lock is on
  ASSERT_TRUE(rival.isWaterTrigger);
  engine::BoxCollider& gate = Zone("Air", true);
  // The order of the children matters: the first path is the player's and the following ones
  // belong to the rivals by index, so rival 2 must pick the child at index 2.
  for (const char* path : {"path player", "path rival 1", "path rival 2"}) world.CreateObject(path, &gate.transform());
  rival.OnTriggerExit(gate);
  EXPECT_EQ(rival.currentSurface, SurfaceType::air);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));
  // One frame is far shorter than the 0.75 s minimum of the pending Leopard, so this switch can
  // only come from the air gate.
  Frames(1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(c.expected));
  EXPECT_FALSE(rival.rb->useGravity());
  if (c.expected == Animals::Snake) {
    ASSERT_TRUE(rival.snakeAirPath);
    EXPECT_EQ(rival.snakeAirPath->name(), "path rival 2") << "each rival winds around its own path";
    EXPECT_TRUE(rival.isEnemySnakeOnPath);
    // The snake model's capsule is off for as long as it follows the path; the ground gate in the
    // next test turns it on again.
    EXPECT_FALSE(ModelOf(rival, Animals::Snake).GetComponent<engine::CapsuleCollider>()->enabled());
  } else {
    EXPECT_FALSE(rival.snakeAirPath);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, EnemyAir,
                         ::testing::Values(AirCase{true, true, Animals::Snake}, AirCase{false, true, Animals::Spider},
                                           AirCase{false, false, Animals::Bird}));

TEST_F(EnemyScene, BackOnGroundAfterASnakePathTheRivalTurnsLeopardDespiteTheLock) {
  ShowButton(Animals::Snake);
  Enemy& rival = AddEnemy();
  engine::BoxCollider& gate = Zone("Air", true);
  for (int i = 0; i < 3; ++i) world.CreateObject("path", &gate.transform());
  rival.OnTriggerExit(gate);
  Frames(1);
  ASSERT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Snake));
  // Sets the lock by hand. At other times a locked rival ignores what a gate would schedule, but
  // leaving a snake path for the ground has to get through, or the rival would stay a Snake.
  rival.isWaterTrigger = true;  // a transformation already waits
  LeaveGate(rival, "Ground");
  EXPECT_FALSE(rival.isEnemySnakeOnPath);
  // The path state and the collider are restored at the gate itself, before the delayed switch to
  // Leopard.
  EXPECT_TRUE(ModelOf(rival, Animals::Snake).GetComponent<engine::CapsuleCollider>()->enabled());
  SecondsUntilSwitch({&rival}, 2.1);
  EXPECT_EQ(rival.activeCreatureIndex, AnimalIndex(Animals::Leopard));
}

TEST_F(EnemyScene, AHunterVolumeLeftRunsNoSurfaceRules) {
  Enemy& rival = AddEnemy();
  // A marker that differs from the Leopard's own speed: it survives as long as no surface rule
  // runs and is overwritten by the first one that does.
  rival.speed = 1.25f;
  LeaveGate(rival, "Hunter");
  EXPECT_FLOAT_EQ(rival.speed, 1.25f);
  LeaveGate(rival, "Respawn");  // any other tag runs them
  EXPECT_FLOAT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Leopard)));
}

}  // namespace
