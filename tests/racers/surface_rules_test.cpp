/*
 * Checks how form and surface together decide speed, current animal, gravity, the water timer and
 * poses. The table tests write the form index and the surface straight into the player and call
 * OnChangeSurface, which leaves out the side effects of a real switch; the later tests go through
 * OnChangeCreatrue and gates, which end in the same rules. One player serves for many
 * combinations, so the loops set the fields that an earlier combination may have changed before
 * they run the rules again.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/racers/RacerScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::RacerScene;
using racer_test::Rival;

// The speed table as the game's design gives it, rows in Animals order, columns in SurfaceType
// order (ground water air ice tree desert mud trunk turtle): D default, S decreased, - unchanged.
constexpr std::array<std::string_view, kAnimalCount> kExpectedSpeeds = {
    "DSSSSSSSS",  // Leopard
    "DSSSSSSSS",  // Elephant
    "SDSSSSSSS",  // Shark
    "SSDSSSSSS",  // Bird
    "SSSSSSSSS",  // Monkey
    "SSDSSSSSS",  // Snake
    "SSDSSSSSS",  // Spider
    "DSSSSSSSS",  // Bull
    "SDSDSSSSS",  // Penguin
    "SSSSDSSSS",  // Gorilla
    "SSSSSDSSS",  // Camel
    "SSSSSSDSS",  // Pig
    "SSSSSSSDS",  // Squirrel
    "SSSSSSSSD",  // Turtle
    "SD-------",  // Duck
};

// Put into the speed before the rules run, so that a cell which leaves the speed alone is told
// from one which sets it.
constexpr float kSentinelSpeed = 99.0f;

using SurfaceRulesTest = RacerScene;

TEST_F(SurfaceRulesTest, EveryCellOfTheSpeedTableSetsSpeedAndCurrentAnimal) {
  for (int f = 0; f < kAnimalCount; ++f) {
    for (int s = 0; s < kSurfaceTypeCount; ++s) {
      const auto form = static_cast<Animals>(f);
      const auto surface = static_cast<SurfaceType>(s);
      // Differs from the form under test in every row, so a currentAnimal that was not written
      // cannot pass for one that was.
      const Animals before = form == Animals::Pig ? Animals::Camel : Animals::Pig;
      // The rules take the form from this index and write currentAnimal as a result, which is why
      // the two are set apart here.
      player->activeCreatureIndex = f;
      player->currentSurface = surface;
      player->currentAnimal = before;
      player->speed = kSentinelSpeed;
      // Both flags carry over between cells. A dead racer crawls at 2 on some surfaces, and a
      // trunk cell can leave isTrunkFall set.
      player->isDead = false;
      player->isTrunkFall = false;

      player->OnChangeSurface(false);

      const std::string where = std::string(AnimalName(form)) + " on " + std::string(SurfaceTypeName(surface));
      // Row is form, column is surface. The Penguin's row SDSDSSSSS has D in columns 1 and 3: full
      // speed in water and on ice, decreased elsewhere.
      switch (kExpectedSpeeds[f][s]) {
        case 'D':
          // The player's Turtle starts its spin on a turtle stretch, which crawls at 2 at first.
          EXPECT_EQ(player->speed, form == Animals::Turtle && surface == SurfaceType::turtle ? 2.0f : DefaultSpeedOf(f))
              << where;
          EXPECT_EQ(player->currentAnimal, form) << where;
          break;
        case 'S':
          EXPECT_EQ(player->speed, DecreaseSpeedOf(f)) << where;
          EXPECT_EQ(player->currentAnimal, form) << where;
          break;
        // The Duck's seven surfaces from air onwards: the rules write neither speed nor
        // currentAnimal there, so both keep what was put in.
        default: EXPECT_EQ(player->speed, kSentinelSpeed) << where; EXPECT_EQ(player->currentAnimal, before) << where;
      }
    }
  }
}

TEST_F(SurfaceRulesTest, GravityInTheAirDependsOnTheFormAndEveryOtherSurfaceRestoresIt) {
  struct Case {
    Animals form;
    int airGravity;  // 1 on, 0 off, -1 left as it was
  };
  const Case cases[] = {
      {Animals::Leopard, 1},   {Animals::Elephant, 1}, {Animals::Shark, 1},  {Animals::Bird, 0},
      {Animals::Monkey, 1},    {Animals::Snake, 0},    {Animals::Spider, 0}, {Animals::Bull, 1},
      {Animals::Penguin, 1},   {Animals::Gorilla, -1}, {Animals::Camel, -1}, {Animals::Pig, -1},
      {Animals::Squirrel, -1}, {Animals::Turtle, -1},  {Animals::Duck, -1},
  };
  for (const Case& c : cases) {
    // Both starting values are needed: with one alone, a form that leaves gravity as it was would
    // look like one that sets it to that value.
    for (bool before : {false, true}) {
      player->activeCreatureIndex = AnimalIndex(c.form);
      player->currentSurface = SurfaceType::air;
      player->rb->SetUseGravity(before);
      player->OnChangeSurface(false);
      // For the Camel (-1) the result repeats the start: off stays off and on stays on. For the
      // Bird (0) it is off either way.
      const bool expected = c.airGravity < 0 ? before : c.airGravity == 1;
      EXPECT_EQ(player->rb->useGravity(), expected) << AnimalName(c.form) << " in the air, gravity before " << before;
    }
    for (int s = 0; s < kSurfaceTypeCount; ++s) {
      if (static_cast<SurfaceType>(s) == SurfaceType::air) continue;
      player->activeCreatureIndex = AnimalIndex(c.form);
      player->currentSurface = static_cast<SurfaceType>(s);
      // Switched off before each surface, so gravity found on afterwards was turned on by the
      // rules, also for the forms that leave it alone in the air.
      player->rb->SetUseGravity(false);
      player->OnChangeSurface(false);
      EXPECT_TRUE(player->rb->useGravity()) << AnimalName(c.form) << " on " << SurfaceTypeName(player->currentSurface);
    }
  }
}

TEST_F(SurfaceRulesTest, InWaterOnlySharkDuckAndPenguinStopTheTimerTheOthersStartItWithoutReset) {
  for (int f = 0; f < kAnimalCount; ++f) {
    const auto form = static_cast<Animals>(f);
    player->activeCreatureIndex = f;
    player->currentSurface = SurfaceType::water;
    // The Shark starts with the timer running and has to stop it; the land forms start with it
    // stopped and have to start it. Duck and Penguin start stopped and must stay so.
    player->startWaterTime = form == Animals::Shark;  // any start state
    // Not zero, so that a reset shows. Land forms keep their 0.3 s: changing from one to another
    // in the water wins no time back.
    player->waterTime = 0.3f;
    player->OnChangeSurface(false);
    const bool swims = form == Animals::Shark || form == Animals::Duck || form == Animals::Penguin;
    EXPECT_EQ(player->startWaterTime, !swims) << AnimalName(form);
    EXPECT_EQ(player->waterTime, swims ? 0.0f : 0.3f) << AnimalName(form);
  }
}

TEST_F(SurfaceRulesTest, ADuckOffGroundAndWaterKeepsTheSpeedAndFormOfTheRacerBefore) {
  // Ground as a Duck, then into ice: the Duck keeps its ground speed.
  player->OnChangeCreatrue("Duck");
  // The decreased speed comes from the Duck's ground column. Ice has no entry for it, so this
  // value is what it carries along.
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Duck)));
  LeaveGate(*player, racer_tags::kIce);
  EXPECT_EQ(player->currentSurface, SurfaceType::ice);
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Duck)));
  EXPECT_EQ(player->currentAnimal, Animals::Duck);

  // Squirrel on a trunk, then Duck: currentAnimal stays Squirrel, so the bridge holds.
  player->OnChangeCreatrue("Squirrel");
  LeaveGate(*player, racer_tags::kTrunk);
  ASSERT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Squirrel)));
  player->OnChangeCreatrue("Duck");
  // After this switch currentAnimal and activeCreatureIndex disagree. Code that needs the form on
  // screen has to use the index; the bridge goes by currentAnimal.
  EXPECT_EQ(player->currentAnimal, Animals::Squirrel);
  EXPECT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Squirrel)));
  EXPECT_FALSE(player->isTrunkFall);
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Duck)) << "the Duck is shown all the same";
}

TEST_F(SurfaceRulesTest, ABirdTurnedIntoACamelInTheAirFloatsOnAtItsDecreasedSpeed) {
  player->OnChangeCreatrue("Bird");
  LeaveGate(*player, racer_tags::kAir);
  ASSERT_FALSE(player->rb->useGravity());
  // The Camel leaves gravity in the air as it finds it, here off from the Bird. A Leopard in its
  // place would turn it on and drop.
  player->OnChangeCreatrue("Camel");
  EXPECT_FALSE(player->rb->useGravity());
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Camel)));
}

TEST_F(SurfaceRulesTest, ADeadRacerCrawlsOnFirmGroundUntilThePlayerBecomesAGiant) {
  Rival& rival = AddRival("Rival");
  // Shown by hand so that the revival further down has something to hide.
  player->handImage->gameObject().SetActive(true);
  player->huntingText->gameObject().SetActive(true);

  // Set directly, without a hit, so no game over is started and the rules alone are at work.
  player->isDead = true;
  player->OnChangeCreatrue("Camel");
  EXPECT_EQ(player->speed, 2.0f) << "dead on ground";
  LeaveGate(*player, racer_tags::kDesert);
  // The desert is the Camel's own surface and gives it full speed although it is still dead; the
  // tree zone then slows it to 2 again.
  EXPECT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Camel))) << "no crawl off ground, ice and tree";
  LeaveGate(*player, racer_tags::kTree);
  EXPECT_EQ(player->speed, 2.0f) << "dead in a tree zone";
  EXPECT_TRUE(player->isDead);

  // For the player, a switch into a giant clears isDead before the speed is chosen, so the Bull
  // gets its tree-zone speed and not the crawl.
  player->OnChangeCreatrue("Bull");
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Bull)));
  EXPECT_FALSE(player->handImage->gameObject().activeSelf());
  EXPECT_FALSE(player->huntingText->gameObject().activeSelf());

  // A rival giant is not revived by the rules.
  rival.isDead = true;
  rival.OnChangeCreatrue("Elephant");
  EXPECT_TRUE(rival.isDead);
  // Still dead, yet at full ground speed: the crawl does not apply to this giant either.
  EXPECT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Elephant)));
}

TEST_F(SurfaceRulesTest, ARivalGorillaInATreeZoneRaisesThePlayersGorillaMarker) {
  Rival& rival = AddRival("Rival");
  // Written directly, so the switch on the next line is the first to run the tree rules for this
  // rival.
  rival.currentSurface = SurfaceType::tree;
  rival.OnChangeCreatrue("Gorilla");
  // The rival's switch reaches into another racer: it is the player's marker height that changes.
  EXPECT_FLOAT_EQ(player->pos[AnimalIndex(Animals::Gorilla)], 4.4f);
  EXPECT_TRUE(ModelBool(rival, Animals::Gorilla, racer_anim::kSwing));
  EXPECT_EQ(rival.speed, DefaultSpeedOf(AnimalIndex(Animals::Gorilla)));
}

TEST_F(SurfaceRulesTest, APenguinOnIceSlidesAndBackOnGroundRunsAgain) {
  player->OnChangeCreatrue("Penguin");
  LeaveGate(*player, racer_tags::kIce);
  // Sliding replaces running: the ice effect starts and the running flag goes off, while the speed
  // is the Penguin's full one.
  EXPECT_TRUE(player->penguinIceEffect->IsPlaying());
  EXPECT_FALSE(ModelBool(*player, Animals::Penguin, racer_anim::kRunning));
  EXPECT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Penguin)));

  LeaveGate(*player, racer_tags::kGround);
  EXPECT_TRUE(ModelBool(*player, Animals::Penguin, racer_anim::kRunning));
  EXPECT_FALSE(ModelBool(*player, Animals::Penguin, racer_anim::kSwimming));
  // The effect keeps playing until something stops it, so the return to ground has to do so.
  EXPECT_FALSE(player->penguinIceEffect->IsPlaying());
}

TEST_F(SurfaceRulesTest, TheSnakeRisesInWaterAfterItsDelayAndSinksBackOnLand) {
  player->OnChangeCreatrue("Snake");
  // The rise moves the Snake's model inside the racer; the racer's own position is not what is
  // measured here.
  engine::GameObject& snake = ModelOf(*player, Animals::Snake);
  LeaveGate(*player, racer_tags::kWater);
  player->startWaterTime = false;  // drowning is the water timer's own case; here only the rise
  Seconds(0.25);
  EXPECT_FLOAT_EQ(snake.transform().localPosition().y, 0.0f) << "still waiting out the 0.3 s delay";
  // Now 1.45 s after the gate. With the delay of 0.3 s taken off, 1.15 s remain for the rise,
  // enough to reach 0.42.
  Seconds(1.2);
  EXPECT_NEAR(snake.transform().localPosition().y, 0.42f, 1e-4f);

  LeaveGate(*player, racer_tags::kDesert);
  // The way back is gradual too, so the model gets time to settle at 0 before it is read.
  Seconds(1.2);
  EXPECT_NEAR(snake.transform().localPosition().y, 0.0f, 1e-4f);
}

}  // namespace
