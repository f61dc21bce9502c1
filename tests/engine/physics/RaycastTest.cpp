#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, RayDownThroughThreeBoxesHitsEachOnceNearestFirst) {
  // Tops at y = 10.5, 5.5 and 0.5; given out of order.
  Box("Middle", {0, 5, 0}, {2, 1, 2});
  Box("Bottom", {0, 0, 0}, {2, 1, 2});
  Box("Top", {0, 10, 0}, {2, 1, 2});
  Box("Aside", {5, 5, 0}, {2, 1, 2});
  Frames(1);

  const auto hits = physics.RaycastAll({0, 20, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 3u);
  const char* names[] = {"Top", "Middle", "Bottom"};
  const float tops[] = {10.5f, 5.5f, 0.5f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider->name(), names[i]);
    EXPECT_NEAR(hits[i].point.y, tops[i], 1e-3f);
    EXPECT_NEAR(hits[i].distance, 20.0f - tops[i], 1e-3f);
    EXPECT_NEAR(hits[i].normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(hits[i].rigidbody);
  }
  // A shorter ray stops short.
  EXPECT_EQ(physics.RaycastAll({0, 20, 0}, {0, -2, 0}, 15.0f).size(), 2u);
}

TEST_F(RaycastTest, TriggersAndLayersCanBeLeftOut) {
  Box("Floor", {0, 0, 0}, {2, 1, 2});
  Box("Gate", {0, 5, 0}, {2, 1, 2}, true);
  GameObject& glass = Box("Glass", {0, 8, 0}, {2, 1, 2});
  const int see = physics.LayerNamed("seethrough");
  glass.GetComponent<BoxCollider>()->SetLayer(see);

  struct Case {
    uint32_t mask;
    TriggerQuery triggers;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, TriggerQuery::Include, {"Glass", "Gate", "Floor"}},
      {0xFFFFFFFFu, TriggerQuery::Exclude, {"Glass", "Floor"}},
      {~physics.LayerMask("seethrough"), TriggerQuery::Include, {"Gate", "Floor"}},
      {physics.LayerMask("seethrough"), TriggerQuery::Exclude, {"Glass"}},
  };
  for (const Case& c : cases) {
    const auto hits = physics.RaycastAll({0, 20, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, c.mask, c.triggers);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(RaycastTest, HitsNameTheChildColliderOfABody) {
  Box("Floor", {0, 0, 0}, {20, 1, 20});
  GameObject& hunter = world.CreateObject("Hunter");
  hunter.transform().SetPosition({0, 3, 0});
  auto& body = hunter.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  for (int i = 0; i < 2; ++i) {
    GameObject& limb = world.CreateObject(i == 0 ? "Hips" : "Leg", &hunter.transform());
    limb.transform().SetLocalPosition({0, i == 0 ? 0.5f : -0.5f, 0});
    limb.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  }
  const auto hits = physics.RaycastAll({0, 10, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "Hips");
  EXPECT_EQ(hits[1].collider->name(), "Leg");
  EXPECT_EQ(hits[2].collider->name(), "Floor");
  EXPECT_EQ(hits[0].rigidbody.get(), &body);
  EXPECT_NEAR(hits[1].point.y, 3.0f - 0.5f + 0.25f, 1e-3f);
}

TEST_F(RaycastTest, SeesCollidersWhereCodeMovedThemAndMeshHulls) {
  GameObject& step = Box("Step", {0, 0, 0}, {1, 1, 1});
  Frames(1);
  step.transform().SetPosition({3, 0, 0});  // moved since the last physics step
  EXPECT_TRUE(physics.RaycastAll({0, 5, 0}, {0, -1, 0}).empty());
  ASSERT_EQ(physics.RaycastAll({3, 5, 0}, {0, -1, 0}).size(), 1u);
  step.GetComponent<BoxCollider>()->SetCenter({0, 0, 2});  // the shape moves, not the object
  EXPECT_TRUE(physics.RaycastAll({3, 5, 0}, {0, -1, 0}).empty());
  ASSERT_EQ(physics.RaycastAll({3, 5, 2}, {0, -1, 0}).size(), 1u);

  GameObject& rock = world.CreateObject("Rock");
  rock.transform().SetPosition({-3, 0, 0});
  rock.transform().SetLocalScale({2, 2, 2});
  // A pyramid: apex 1 up, base at 0; scaled twice.
  rock.AddComponent<MeshCollider>().SetPoints({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}});
  const auto hits = physics.RaycastAll({-3, 5, 0}, {0, -1, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.y, 2.0f, 0.02f);
}

TEST_F(RaycastTest, BadDirectionIsLoggedAndHitsNothing) {
  Box("Floor", {0, 0, 0}, {2, 1, 2});
  auto capture = CaptureLogSink::Start();
  EXPECT_TRUE(physics.RaycastAll({0, 5, 0}, {0, 0, 0}).empty());
  EXPECT_EQ(capture->Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::test
