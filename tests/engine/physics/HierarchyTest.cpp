#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using HierarchyTest = PhysicsTest;

TEST_F(HierarchyTest, NestedBodiesEachFollowTheirOwnMotion) {
  // A ragdoll-like chain: hips body with a leg body below it, both simulated.
  GameObject& hips = Box("Hips", {0, 10, 0}, {0.4f, 0.4f, 0.4f});
  auto& hipsBody = hips.AddComponent<Rigidbody>();
  GameObject& leg = world.CreateObject("Leg", &hips.transform());
  leg.transform().SetLocalPosition({0, -1, 0});
  leg.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
  auto& legBody = leg.AddComponent<Rigidbody>();
  Steps(1);
  legBody.AddForce({2, 0, 0}, ForceMode::VelocityChange);
  const float hipsY = hips.transform().position().y;
  const float legY = leg.transform().position().y;
  const int n = Steps(25);

  // Each falls freely once: a parent's write-back must not drag its child a second time.
  // Velocity first, then position, each step; one step had already passed: the drop over steps
  // 2 to n + 1 is g dt² (2 + … + n + 1).
  const float drop = 9.81f * 0.02f * 0.02f * ((n + 1) * (n + 2) / 2.0f - 1.0f);
  EXPECT_NEAR(hipsY - hips.transform().position().y, drop, 1e-3f);
  EXPECT_NEAR(legY - leg.transform().position().y, drop, 1e-3f);
  EXPECT_NEAR(leg.transform().position().x, 2.0f * 0.02f * n, 1e-3f);
  EXPECT_NEAR(hips.transform().position().x, 0.0f, 1e-4f);
  EXPECT_EQ(leg.GetComponent<BoxCollider>()->attachedRigidbody(), &legBody);
  EXPECT_EQ(hips.GetComponent<BoxCollider>()->attachedRigidbody(), &hipsBody);
}

TEST_F(HierarchyTest, KinematicChildOfAMovedParentFollowsAndPushes) {
  Box("Floor", {0, 0, 0}, {20, 1, 20});
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 3});
  GameObject& hunter = world.CreateObject("Hunter");
  hunter.transform().SetPosition({0, 1.5f, 0});
  GameObject& arm = Box("Arm", {0, 0, 0}, {2, 1, 0.4f});
  arm.transform().SetParent(&hunter.transform(), false);
  arm.AddComponent<Rigidbody>().SetKinematic(true);
  Steps(5);
  for (int i = 0; i < 60; ++i) {
    hunter.transform().Translate({0, 0, 0.05f}, true);  // an animation moving the whole rig
    Frames(1);
  }
  EXPECT_NEAR(arm.transform().position().z, 3.0f, 1e-4f);
  EXPECT_GT(racer.position().z, 3.0f + 0.2f + 0.5f - 0.05f);
}

TEST_F(HierarchyTest, TriggerRidingABodyReportsOnBothObjectsAndDoesNotPush) {
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  GameObject& coinSensor = world.CreateObject("Sensor");
  auto& body = coinSensor.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  auto& bodyLog = coinSensor.AddComponent<ContactLog>();
  GameObject& child = world.CreateObject("SensorBall", &coinSensor.transform());
  auto& ball = child.AddComponent<SphereCollider>();
  ball.SetTrigger(true);
  auto& childLog = child.AddComponent<ContactLog>();
  body.SetVelocity({0, 0, 5});
  Steps(100);  // 10 m: straight through the wall

  EXPECT_GT(coinSensor.transform().position().z, 9.0f);
  EXPECT_NEAR(child.transform().position().z, coinSensor.transform().position().z, 1e-5f);
  for (ContactLog* log : {&bodyLog, &childLog}) {
    EXPECT_EQ(log->Count("TriggerEnter Wall"), 1);
    EXPECT_EQ(log->Count("TriggerExit Wall"), 1);
  }
  EXPECT_EQ(ball.attachedRigidbody(), &body);
}

TEST_F(HierarchyTest, CollidersJoinAndLeaveBodiesAsTheSceneChanges) {
  Box("Floor", {0, 0, 0}, {20, 1, 20});
  // A body with no collider yet falls through everything; a collider added later carries it.
  GameObject& crate = world.CreateObject("Crate");
  crate.transform().SetPosition({0, 3, 0});
  auto& body = crate.AddComponent<Rigidbody>();
  Steps(5);
  auto& box = crate.AddComponent<BoxCollider>();
  Steps(100);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);

  // A static box parented under the body becomes part of it and rides along.
  GameObject& lid = Box("Lid", {0, 5, 0}, {1, 0.2f, 1});
  EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  lid.transform().SetParent(&crate.transform(), true);
  lid.transform().SetLocalPosition({0, 0.6f, 0});
  Steps(2);
  EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
  body.SetVelocity({3, 0, 0});
  Steps(10);
  const glm::vec3 expected = crate.transform().TransformPoint({0, 0.6f, 0});
  EXPECT_LT(glm::length(lid.transform().position() - expected), 1e-4f);
  EXPECT_GT(crate.transform().position().x, 0.3f);

  // Without its body the collider is static again, where it stands.
  world.Destroy(body);
  Frames(1);
  Steps(2);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  const auto hits = physics.RaycastAll(crate.transform().position() + glm::vec3(0, 5, 0), {0, -1, 0});
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "Lid");
  EXPECT_EQ(hits[1].collider->name(), "Crate");
}

TEST_F(HierarchyTest, ScaleAndTriggerChangesTakeEffectAtTheNextStep) {
  GameObject& floor = Box("Floor", {0, 0, 0}, {4, 1, 4});
  Frames(1);
  ASSERT_EQ(physics.RaycastAll({0, 5, 0}, {0, -1, 0}).size(), 1u);
  floor.transform().SetLocalScale({1, 3, 1});
  auto hits = physics.RaycastAll({0, 5, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.y, 1.5f, 1e-3f);

  // A floor turned into a trigger lets a body fall through and tells it so.
  Rigidbody& racer = Racer("Racer", {0, 3.5f, 0});
  auto& log = racer.gameObject().AddComponent<ContactLog>();
  Steps(60);
  EXPECT_NEAR(racer.position().y, 2.5f, 0.03f);
  floor.GetComponent<BoxCollider>()->SetTrigger(true);
  Steps(60);
  EXPECT_LT(racer.position().y, -2.0f);
  EXPECT_EQ(log.Count("TriggerEnter Floor"), 1);
  EXPECT_EQ(log.Count("TriggerExit Floor"), 1);
  EXPECT_EQ(log.Count("CollisionExit Floor"), 1);  // the solid contact ends as the trigger one begins
}

TEST_F(HierarchyTest, KinematicMoveRequestsMoveExactlyAndAddUp) {
  GameObject& zone = Box("Zone", {0, 0, 3}, {2, 2, 1}, true);
  auto& log = zone.AddComponent<ContactLog>();
  GameObject& javelin = Box("Javelin", {0, 0, 0}, {0.2f, 0.2f, 1});
  auto& body = javelin.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  for (int i = 0; i < 50; ++i) {
    body.MovePosition(body.position() + glm::vec3(0, 0, 0.05f));
    body.MovePosition(body.position() + glm::vec3(0, 0, 0.05f));
    Steps(1);
  }
  EXPECT_NEAR(body.position().z, 5.0f, 1e-4f);
  EXPECT_EQ(log.Count("TriggerEnter Javelin"), 1);
  EXPECT_EQ(log.Count("TriggerExit Javelin"), 1);
}

}  // namespace
}  // namespace engine::test
