/*
 * Drives MainCamera in a small world, advancing it by frames of a sixtieth of a second and
 * checking where the rig ends up. The tests cover its two ways of moving: the swing started by
 * OnAnimateCamera, and the following of a racer, which stops when that racer falls or the level is
 * complete.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "flow/GameManager.h"
#include "hazards/MainCamera.h"
#include "racers/Player.h"
#include "screens/LevelFinishManager.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;

class CameraRig : public ::testing::Test {
 protected:
  CameraRig() {
    engine::Log::SetStderrEnabled(false);
    GameObject& go = world.CreateObject("CameraRig");
    go.transform().SetPosition({0.0f, 9.0f, -14.0f});
    // The roll of 5 degrees is there so that the swing test can see it survive.
    go.transform().SetEulerAngles({20.0f, 0.0f, 5.0f});
    rig = &go.AddComponent<MainCamera>();
    world.CreateObject("Camera", &go.transform());
  }
  ~CameraRig() override { engine::Log::SetStderrEnabled(true); }
  void Seconds(double s) {
    // Rounds to the nearest whole frame: 1.1 seconds become 66 frames.
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Frame(1.0 / 60.0);
  }

  // Has to be declared before tweens, because members are initialised in this order and tweens is
  // created inside the world.
  engine::World world{1};
  engine::TweenManager& tweens = world.AddSystem<engine::TweenManager>();
  support::LogCapture log;
  MainCamera* rig = nullptr;
};

TEST_F(CameraRig, TheFinishSwingEndsFacingBackFromTheFinishLine) {
  GameObject& finish = world.CreateObject("FinishCounter");
  finish.AddComponent<LevelFinishManager>();
  finish.transform().SetPosition({2.0f, 1.0f, 500.0f});
  rig->OnAnimateCamera();
  // The offset changes at once, before a frame has run; only the movement takes time.
  EXPECT_EQ(rig->offset, MainCamera::kFinishOffset);
  Seconds(1.1);
  const glm::vec3 at = rig->transform().position();
  EXPECT_NEAR(at.x, 2.0f + 1.834f, 1e-3f);
  EXPECT_NEAR(at.y, 1.0f + 3.703f, 1e-3f);
  EXPECT_NEAR(at.z, 500.0f + 12.5f, 1e-3f);
  const glm::vec3 angles = rig->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 0.0f, 1e-2f);
  EXPECT_NEAR(angles.y, 180.0f, 1e-2f);
  EXPECT_NEAR(angles.z, 5.0f, 1e-2f) << "the roll is left alone";
}

TEST_F(CameraRig, WithoutAFinishCounterTheCameraTurnsWhereItStands) {
  rig->OnAnimateCamera();
  Seconds(1.1);
  // The missing counter costs one warning, and the turn still runs to its end.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NEAR(rig->transform().position().z, -14.0f, 1e-3f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, 180.0f, 1e-2f);
}

struct FollowCase {
  float smoothSpeed;
  float cameraX;  // with the racer at x = 4
};

// Runs the test below once for each FollowCase, on top of the rig fixture.
class Follow : public CameraRig, public ::testing::WithParamInterface<FollowCase> {};

// Height and depth follow the racer exactly; sideways only by 1 − smoothSpeed (clamped to 0..1).
TEST_P(Follow, KeepsTheOffsetAndFollowsSidewaysOnlyInPart) {
  GameObject& racer = world.CreateObject("Player");
  Player& player = racer.AddComponent<Player>();
  racer.transform().SetPosition({4.0f, 2.0f, 100.0f});
  rig->offset = {1.0f, 9.0f, -14.0f};
  rig->smoothSpeed = GetParam().smoothSpeed;
  world.Frame(1.0 / 60.0);
  const glm::vec3 at = rig->transform().position();
  // The camera's x is offset.x + racer.x * (1 - smoothSpeed). With 0.25 that is 1 + 4 * 0.75 = 4;
  // 3 counts as 1 and gives 1, and -1 counts as 0 and gives 5.
  EXPECT_NEAR(at.x, GetParam().cameraX, 1e-4f);
  EXPECT_NEAR(at.y, 11.0f, 1e-4f);
  EXPECT_NEAR(at.z, 86.0f, 1e-4f);

  // Had the camera followed the fall, its z would now be 120 - 14 = 106.
  player.isFall = true;
  racer.transform().SetPosition({4.0f, -20.0f, 120.0f});
  world.Frame(1.0 / 60.0);
  EXPECT_NEAR(rig->transform().position().z, 86.0f, 1e-4f) << "a falling racer is not followed";
}

INSTANTIATE_TEST_SUITE_P(MainCamera, Follow,
                         ::testing::Values(FollowCase{1.0f, 1.0f}, FollowCase{0.0f, 5.0f}, FollowCase{0.25f, 4.0f},
                                           FollowCase{3.0f, 1.0f}, FollowCase{-1.0f, 5.0f}));

TEST_F(CameraRig, TheFollowStopsOnceTheLevelIsComplete) {
  GameObject& racer = world.CreateObject("Player");
  racer.AddComponent<Player>();
  world.AddSystem<engine::PrefsStore>();
  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  game.isLevelComplete = true;
  racer.transform().SetPosition({0.0f, 0.0f, 300.0f});
  world.Frame(1.0 / 60.0);
  // The rig keeps its starting depth although the racer is at 300, so the frame did not follow it.
  EXPECT_NEAR(rig->transform().position().z, -14.0f, 1e-4f);
}

}  // namespace
