/*
 * Drives the player's racer through the situations that set it apart from a plain runner: drowning
 * and reviving, climbing, flying, diving, bonus levels and stored skin levels. Contacts are mostly
 * handed straight to the trigger and collision handlers, then frames run and the player's flags,
 * speed and position are read. Movement happens in physics steps, so distances are allowed about
 * one step of error. Several tests first switch form, because speed, climbing and flight depend on
 * the current animal, and then set isGameStart only if the racer has to run.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <array>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/UiInputFrame.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "flow/Progress.h"
#include "tests/racers/RacerScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::MarkerHeightOf;
using racer_test::RacerScene;

// Frames and physics steps do not line up: a stretch of frames may hold one step more or less.
constexpr float kStep = engine::FrameTime::kFixedDeltaTime;

class PlayerTest : public RacerScene {
 protected:
  // Counts the raises of the game finish while the player's racer lives.
  std::shared_ptr<int> CountGameFinishes() {
    // The counter is shared because the listener keeps its own copy of the pointer and can still
    // add to it after this method returns.
    auto count = std::make_shared<int>(0);
    GameManager::OnGameFinish.Add(player->gameObject(), [count] { ++*count; });
    return count;
  }
  float Height() const { return player->transform().position().y; }
};

TEST_F(PlayerTest, TheWaterTimerStartsTheGameOverOnceAfterSixtyFiveHundredthsOfASecond) {
  auto finishes = CountGameFinishes();
  LeaveGate(*player, racer_tags::kWater);
  ASSERT_TRUE(player->startWaterTime);
  int frames = 0;
  // The timer's value before the frame is compared with the limit as well as the value after it,
  // which pins the drowning to the exact frame that passes 0.65 s. The 120-frame cap ends the loop
  // if that does not happen.
  while (!player->isDrown && frames < 120) {
    const float before = player->waterTime;
    world.Frame(racer_test::kFrame);
    ++frames;
    if (player->isDrown) {
      EXPECT_LE(before, 0.65f) << "drowning begins in the first frame over the limit";
    } else {
      EXPECT_LE(player->waterTime, 0.65f) << "not yet over the limit";
    }
  }
  EXPECT_TRUE(player->isDrown);
  EXPECT_GT(player->waterTime, 0.65f);
  // 0.65 s is about 39 frames at 60 per second, and rounding may push the crossing to the next
  // one, so both 39 and 40 are accepted.
  EXPECT_NEAR(frames, 39.5, 1.0);
  EXPECT_EQ(*finishes, 0) << "the race stops with the panel, a second of real time later";
  // Two seconds cover the one-second delay before the panel and leave time for a repeated drowning
  // to raise a second finish.
  Seconds(2.0);
  EXPECT_EQ(*finishes, 1) << "the drowning does not start again";
  EXPECT_TRUE(ui->gameover->activeSelf());
}

TEST_F(PlayerTest, ARevivePartWayThroughTheSinkPutsTheModelBackAtItsRestPose) {
  engine::GameObject& leopard = ModelOf(*player, Animals::Leopard);
  // A rest pose away from the origin tells a true restore from a reset to zero.
  const glm::vec3 rest(0.0f, 0.2f, 0.1f);
  leopard.transform().SetLocalPosition(rest);
  LeaveGate(*player, racer_tags::kWater);
  int frames = 0;
  while (!ui->gameover->activeSelf() && frames++ < 180) world.Frame(racer_test::kFrame);
  ASSERT_TRUE(ui->gameover->activeSelf()) << "drowned, the panel up";
  // The revive has to come in the middle of the sink, since after its end nothing would be left to
  // cancel.
  Frames(20);  // a third of the way down
  ASSERT_LT(leopard.transform().localPosition().y, rest.y - 0.5f) << "the sink is under way";
  player->OnRewardContinueGame();
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Shark));
  // If the sink were still running, it would have pulled the model down again by now.
  Seconds(2.0);  // longer than the whole sink
  const glm::vec3 at = leopard.transform().localPosition();
  EXPECT_NEAR(at.x, rest.x, 1e-4f);
  EXPECT_NEAR(at.y, rest.y, 1e-4f) << "the sink ended with the revive";
  EXPECT_NEAR(at.z, rest.z, 1e-4f);
}

TEST_F(PlayerTest, BecomingASharkInTimeStopsTheWaterTimer) {
  auto finishes = CountGameFinishes();
  LeaveGate(*player, racer_tags::kWater);
  // Stays under the 0.65 s limit. The further second below would pass it if the timer were still
  // running.
  Seconds(0.5);
  player->OnChangeCreatrue("Shark");
  EXPECT_FALSE(player->startWaterTime);
  EXPECT_EQ(player->waterTime, 0.0f);
  Seconds(1.0);
  EXPECT_FALSE(player->isDrown);
  EXPECT_EQ(*finishes, 0);
}

TEST_F(PlayerTest, AMonkeyClimbsAWallUntilItsTopAndClimbsNoMoreAfterwards) {
  engine::BoxCollider& wall = Zone(racer_tags::kClimb, false);
  engine::BoxCollider& top = Zone(racer_tags::kClimb, true);
  player->OnChangeCreatrue("Monkey");
  // Read after the switch, because speed belongs to the form.
  const float climbSpeed = player->speed;
  // One contact call is enough: isClimbing stays set and carries the racer up through the
  // following frames.
  player->OnCollisionStay(Touch(wall));
  EXPECT_TRUE(player->isClimbing);
  EXPECT_FALSE(player->rb->useGravity());
  EXPECT_TRUE(player->monkeyAnimator->GetBool(racer_anim::kClimbing));
  const glm::vec3 tilt = ModelOf(*player, Animals::Monkey).transform().eulerAngles();
  // 270 degrees is the same as -90 about x.
  EXPECT_NEAR(tilt.x, 270.0f, 1e-3f) << "the Monkey faces the wall";

  const float start = Height();
  Seconds(0.5);
  EXPECT_NEAR(Height() - start, climbSpeed * 0.5f, kStep * climbSpeed + 1e-3f) << "rises at its speed";

  player->OnTriggerEnter(top);
  EXPECT_FALSE(player->isClimbing);
  EXPECT_TRUE(player->isCollisionExit);
  EXPECT_TRUE(player->rb->useGravity());
  EXPECT_FALSE(player->monkeyAnimator->GetBool(racer_anim::kClimbing));
  // isCollisionExit stays set after the top, so touching the wall again no longer starts a climb,
  // even for a Monkey.
  player->OnCollisionStay(Touch(wall));
  EXPECT_FALSE(player->isClimbing) << "one wall top ends climbing for the load";
}

TEST_F(PlayerTest, AnotherFormDropsOffTheWallAndLandingOnGroundIsAClimbFall) {
  engine::BoxCollider& wall = Zone(racer_tags::kClimb, false);
  engine::BoxCollider& ground = Zone(racer_tags::kGround, false);
  auto finishes = CountGameFinishes();
  player->OnChangeCreatrue("Monkey");
  player->OnCollisionStay(Touch(wall));
  // The switch alone does not drop the racer here. The next wall contact notices the wrong form,
  // ends the climb and sets isFalling.
  player->OnChangeCreatrue("Leopard");
  player->OnCollisionStay(Touch(wall));
  EXPECT_FALSE(player->isClimbing);
  EXPECT_TRUE(player->isFalling);
  EXPECT_TRUE(player->rb->useGravity());

  // The Monkey again while still touching: climbing resumes.
  player->OnChangeCreatrue("Monkey");
  player->OnCollisionStay(Touch(wall));
  EXPECT_TRUE(player->isClimbing);
  EXPECT_FALSE(player->isFalling);

  player->OnChangeCreatrue("Bull");
  player->OnCollisionStay(Touch(wall));
  // Ground contact while isFalling is set turns the drop into a climb fall and raises the finish.
  // The earlier drop, undone by the Monkey, has to leave the count alone, hence 1.
  player->OnCollisionStay(Touch(ground));
  EXPECT_FALSE(player->isFalling);
  EXPECT_TRUE(player->isClimbFall);
  EXPECT_EQ(*finishes, 1);
}

TEST_F(PlayerTest, StoredSkinLevelsAddToBothSpeedsOfTheFirstEightForms) {
  // For the player, a level is worth a full unit of speed: 2 gives +2, and the 3 in slot 7 is
  // capped at 2 and also gives +2.
  const std::array<int32_t, 8> levels = {2, 0, 0, 0, 0, 0, 0, 3};
  Progress::Of(world).SetAnimalSkinLevel(levels);
  // The fixture's player already exists when the levels are stored, so a new racer is built to
  // read them. The frame that follows lets it start up.
  Player& fresh = BuildRacer<Player>("Fresh", CharacterType::player);
  Frames(1);
  EXPECT_EQ(fresh._Creatures[0].defaultSpeed, DefaultSpeedOf(0) + 2.0f);
  EXPECT_EQ(fresh._Creatures[0].decreaseSpeed, DecreaseSpeedOf(0) + 2.0f);
  EXPECT_EQ(fresh._Creatures[7].defaultSpeed, DefaultSpeedOf(7) + 2.0f) << "a stored 3 reads as the top level, 2";
  // Forms 1 and 6 have a stored level of 0, while 8 and 14 lie beyond the eight stored slots.
  // Neither kind gets a bonus.
  for (int i : {1, 6, 8, 14}) EXPECT_EQ(fresh._Creatures[i].defaultSpeed, DefaultSpeedOf(i)) << i;
  fresh.OnChangeCreatrue("Leopard");
  EXPECT_EQ(fresh.speed, DefaultSpeedOf(0) + 2.0f);
  EXPECT_EQ(fresh.deadCounter, 0);
  EXPECT_FLOAT_EQ(fresh.trunkMaterial->color().w, 1.0f) << "bridges start opaque";
}

TEST_F(PlayerTest, ThePlayerRunsForwardAtItsSpeedOnlyWhileTheRaceIsOn) {
  player->OnChangeCreatrue("Leopard");
  const float speed = player->speed;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(player->transform().position().z, 0.0f) << "before the tap";
  game->isGameStart = true;
  Seconds(1.0);
  EXPECT_NEAR(player->transform().position().z, speed * 1.0f, kStep * speed + 1e-3f);
  // A fall stops the run even though the race is still on.
  player->isFall = true;
  const float fallenAt = player->transform().position().z;
  Seconds(0.5);
  EXPECT_NEAR(player->transform().position().z, fallenAt, 1e-3f);
}

TEST_F(PlayerTest, ABirdInTheAirClimbsFastBelowItsMarkAndDriftsUpAboveIt) {
  player->OnChangeCreatrue("Bird");
  LeaveGate(*player, racer_tags::kAir);
  ASSERT_FALSE(player->rb->useGravity());
  ASSERT_FLOAT_EQ(player->distY, 3.0f);
  const float speed = player->speed;
  // Kept short so that the Bird is still below its mark of 3 while the fast climb is measured.
  Seconds(0.25);
  EXPECT_NEAR(Height(), speed * 0.5f * 0.25f, kStep * speed * 0.5f + 1e-3f) << "half its speed";
  // Moving the mark down to the Bird's present height switches it to the slow drift without a long
  // climb. The drift does not depend on the form's speed.
  player->distY = Height();
  const float above = Height();
  Seconds(1.0);
  EXPECT_NEAR(Height() - above, 1.0f, kStep + 1e-3f) << "1 unit per second above distY";
  player->isFall = true;
  const float fallen = Height();
  Seconds(0.5);
  EXPECT_NEAR(Height(), fallen, 1e-3f) << "a fallen Bird stops rising";
}

TEST_F(PlayerTest, TheSnakeRidesAnAirZoneAtTheHeightItsGateGives) {
  // Gate heights 5 and 6 fall on either side of the change from the low ride to the high one. The
  // last case, 0, shows that the low value comes back, and it leaves snakeHeight at 0.125 for the
  // ride below.
  const std::pair<float, float> cases[] = {{5.0f, 0.125f}, {6.0f, 8.715f}, {0.0f, 0.125f}};
  for (auto [gateHeight, expected] : cases) {
    player->transform().SetPosition(glm::vec3(0.0f, gateHeight, 0.0f));
    player->OnTriggerEnter(Zone(racer_tags::kAir, true));
    EXPECT_FLOAT_EQ(player->snakeHeight, expected) << gateHeight;
  }
  player->OnChangeCreatrue("Snake");
  LeaveGate(*player, racer_tags::kAir);
  Frames(2);
  EXPECT_NEAR(Height(), 0.125f, 1e-3f);
  EXPECT_EQ(ModelOf(*player, Animals::Snake).transform().localScale(), glm::vec3(3.0f));
}

TEST_F(PlayerTest, TheMarkerFloatsToTheHeightOfTheCurrentForm) {
  player->OnChangeCreatrue("Elephant");
  Seconds(2.0);
  // Index 1 is the Elephant, the form switched to above.
  EXPECT_NEAR(player->playerTag->transform().localPosition().y, MarkerHeightOf(1), 1e-3f);
  EXPECT_TRUE(engine::Tween::IsTweening(player->playerTag->transform().GetChild(0).gameObject())) << "spins and bobs";
}

TEST_F(PlayerTest, TheBonusFinishLineCompletesTheBonusLevelOnce) {
  // The gold held by the UI is saved on completion, which is why the store reads 750 afterwards.
  ui->gold = 750;
  engine::BoxCollider& line = Zone(racer_tags::kBonusFinishLine, true);
  player->OnTriggerEnter(line);
  EXPECT_TRUE(player->isTriggerBonusLine);
  EXPECT_TRUE(player->_Animator->GetBool(racer_anim::kIdle));
  EXPECT_TRUE(game->isLevelComplete);
  EXPECT_TRUE(ui->bonusLevelPanel->activeSelf());
  EXPECT_EQ(Progress::Of(world).Gold(), 750);

  // A different amount and a panel hidden by hand would both reveal a second completion. The saved
  // gold has to stay at 750, not become 10.
  ui->gold = 10;
  ui->bonusLevelPanel->SetActive(false);
  player->OnTriggerEnter(line);
  EXPECT_FALSE(ui->bonusLevelPanel->activeSelf());
  EXPECT_EQ(Progress::Of(world).Gold(), 750);
}

TEST_F(PlayerTest, ASharkDiveIgnoresASecondRampUntilItHasLanded) {
  player->OnChangeCreatrue("Shark");
  engine::BoxCollider& ramp = Zone(racer_tags::kDiveShark, true);
  player->OnTriggerEnter(ramp);
  EXPECT_TRUE(player->isDiveShark);
  EXPECT_TRUE(ModelBool(*player, Animals::Shark, racer_anim::kDive));
  // The animator's dive flag is only a short pulse, off again within 0.2 s, while isDiveShark
  // lasts until the landing.
  Seconds(0.2);
  EXPECT_FALSE(ModelBool(*player, Animals::Shark, racer_anim::kDive));
  player->OnTriggerEnter(ramp);
  EXPECT_FALSE(ModelBool(*player, Animals::Shark, racer_anim::kDive)) << "ignored during the dive";
  // Stops particles that may still be playing, so that finding them active later points to the
  // landing.
  player->transformParticle->Stop(true);
  Seconds(1.5);
  EXPECT_FALSE(player->isDiveShark);
  EXPECT_TRUE(player->transformParticle->IsPlaying()) << "the splash on landing";
  // Once landed, the same ramp works again, so the block lasts for one dive and not for the whole
  // race.
  player->OnTriggerEnter(ramp);
  EXPECT_TRUE(player->isDiveShark);
}

TEST_F(PlayerTest, InABonusLevelTheJoystickSteersSideways) {
  // The joystick gets its keys through this system, so it has to exist before HandleInput is
  // called.
  auto& uiSystem = world.AddSystem<engine::UiSystem>(world);
  engine::VirtualJoystick& pad = world.CreateObject("TouchPad").AddComponent<engine::VirtualJoystick>();
  player->joystick = &pad;
  player->sensitivity = 100.0f;
  game->isBonusLevel = true;
  // The Right key is passed in once and still counts as held during the second that follows.
  uiSystem.HandleInput(engine::UiInputFrame{{}, {}, {SDLK_RIGHT}});
  Seconds(1.0);
  EXPECT_EQ(player->h, 1.0f);
  // A step moves 0.02 m, and 50 steps of 0.02 s make up the second, which gives 1 m.
  EXPECT_NEAR(player->transform().position().x, 1.0f, kStep + 1e-3f) << "100 × 0.02 × 0.01 m a step";

  // With no joystick attached, h has to fall back to 0 and not keep its last value, or the racer
  // would go on drifting.
  player->joystick.Reset();
  const float x = player->transform().position().x;
  Seconds(0.5);
  EXPECT_EQ(player->h, 0.0f);
  EXPECT_NEAR(player->transform().position().x, x, 1e-4f);
}

}  // namespace
