#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "hazards/MainCamera.h"
#include "screens/LevelFinishManager.h"

namespace {

using engine::GameObject;

class CameraRig : public ::testing::Test {
 protected:
  CameraRig() {
    engine::Log::SetStderrEnabled(false);
    GameObject& go = world.CreateObject("CameraRig");
    go.transform().SetPosition({0.0f, 9.0f, -14.0f});
    go.transform().SetEulerAngles({20.0f, 0.0f, 5.0f});
    rig = &go.AddComponent<MainCamera>();
    world.CreateObject("Camera", &go.transform());
  }
  ~CameraRig() override {
    log->Stop();
    engine::Log::SetStderrEnabled(true);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Frame(1.0 / 60.0);
  }

  engine::World world{1};
  engine::TweenManager& tweens = world.AddSystem<engine::TweenManager>();
  std::shared_ptr<engine::CaptureLogSink> log = engine::CaptureLogSink::Start();
  MainCamera* rig = nullptr;
};

TEST_F(CameraRig, TheFinishSwingEndsFacingBackFromTheFinishLine) {
  GameObject& finish = world.CreateObject("FinishCounter");
  finish.AddComponent<LevelFinishManager>();
  finish.transform().SetPosition({2.0f, 1.0f, 500.0f});
  rig->OnAnimateCamera();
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
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  EXPECT_NEAR(rig->transform().position().z, -14.0f, 1e-3f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, 180.0f, 1e-2f);
}

}  // namespace
