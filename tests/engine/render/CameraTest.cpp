#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

TEST(Camera, LooksDownItsForwardWithPlusXOnTheRight) {
  engine::World world(1);
  auto& go = world.CreateObject("cam");
  go.transform().SetPosition({0, 2, -10});
  auto& cam = go.AddComponent<engine::Camera>();
  const glm::vec2 viewport(540, 960);

  glm::vec3 ahead = cam.WorldToScreenPoint({0, 2, 0}, viewport);
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 2, 0}, viewport).x, 270.0f) << "+x shows to the right";
  EXPECT_GT(cam.WorldToScreenPoint({0, 3, 0}, viewport).y, 480.0f) << "+y shows upwards";
  EXPECT_LT(cam.WorldToScreenPoint({0, 2, -20}, viewport).z, 0.0f) << "behind the camera";

  // The vertical field of view spans the viewport height.
  const float edge = 10.0f * std::tan(glm::radians(cam.fieldOfView * 0.5f));
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 2 + edge, 0}, viewport).y, 960.0f, 0.01f);

  // Turned +90 degrees about y, the camera looks along +x; +z is then on its left.
  go.transform().SetEulerAngles({0, 90, 0});
  glm::vec3 p = cam.WorldToScreenPoint({10, 2, -10}, viewport);
  EXPECT_NEAR(p.x, 270.0f, 1e-3f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
  EXPECT_LT(cam.WorldToScreenPoint({10, 2, -9}, viewport).x, 270.0f);
}

}  // namespace
