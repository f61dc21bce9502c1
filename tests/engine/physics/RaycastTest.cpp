/*
 * Casts rays straight down through small scenes and checks which colliders RaycastAll reports, in
 * what order and at which points. Scenes come mostly from the fixture's Box helper, which takes a
 * centre and full extents, so a box's top lies half its height above its centre. Several casts
 * follow a move or a new collider with no frame in between, so the query itself has to take in the
 * scene as it stands at the call. Hits are expected nearest first.
 */
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

using RaycastTest = PhysicsTest;

// The last, shorter cast has a direction of length 2 and a limit of 15. The limit is in world
// units, so the ray ends at y = 5, past Middle's top at 5.5 but short of Bottom's. Were the limit
// multiplied by the direction's length, the ray would reach y = -10 and hit all three.
TEST_F(RaycastTest, RayDownThroughThreeBoxesHitsEachOnceNearestFirst) {
  // Tops at y = 10.5, 5.5 and 0.5; given out of order.
  Box("Middle", {0, 5, 0}, {2, 1, 2});
  Box("Bottom", {0, 0, 0}, {2, 1, 2});
  Box("Top", {0, 10, 0}, {2, 1, 2});
  // Spans x 4 to 6, clear of the rays at x = 0.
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
  // Names run top down: Glass at 8, Gate at 5, Floor at 0. The third row drops Glass by inverting
  // its layer's mask, the fourth keeps only that layer.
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
  // No frame has run since the limbs were made. Their boxes span y 3.25 to 3.75 and 2.25 to 2.75,
  // so the ray leaves one before it enters the other.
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
  // With the object still at x = 3, the box now covers z 1.5 to 2.5, so a ray at z = 0 has to miss
  // it.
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

TEST_F(RaycastTest, SiblingCollidersFollowCodeMovesOfTheirParentsAndOfEachOther) {
  // Two pieces under one course, their colliders registered interleaved: A1, B1, A2.
  GameObject& course = world.CreateObject("Course");
  GameObject& a = world.CreateObject("A", &course.transform());
  GameObject& b = world.CreateObject("B", &course.transform());
  b.transform().SetLocalPosition({10, 0, 0});
  auto box = [&](const std::string& name, GameObject& parent, float x) -> GameObject& {
    GameObject& go = world.CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition({x, 0, 0});
    go.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    return go;
  };
  box("A1", a, 0);
  box("B1", b, 0);
  GameObject& a2 = box("A2", a, 3);
  Frames(1);
  // Expects exactly one collider in the column; otherwise the count comes back, such as "0 hits",
  // and shows up in the failure text.
  auto nameAt = [&](float x, float z) {
    const auto hits = physics.RaycastAll({x, 5, z}, {0, -1, 0});
    return hits.size() == 1 ? hits[0].collider->name() : std::to_string(hits.size()) + " hits";
  };

  struct Case {
    const char* move;
    std::function<void()> apply;
    glm::vec2 a1, b1, a2;  // x, z of each after the move
  };
  // The moves add up, so the rows depend on their order. A ends at x = 1, so A2 at local 5 stands
  // at 1 + 5 = 6; under B it keeps its local position and stands at 10 + 5 = 15.
  const Case cases[] = {
      {"nothing", [] {}, {0, 0}, {10, 0}, {3, 0}},
      {"the course",
       [&] {
         course.transform().SetPosition({0, 0, 20});
       },
       {0, 20},
       {10, 20},
       {3, 20}},
      {"piece A",
       [&] {
         a.transform().SetLocalPosition({1, 0, 0});
       },
       {1, 20},
       {10, 20},
       {4, 20}},
      {"A2 alone",
       [&] {
         a2.transform().SetLocalPosition({5, 0, 0});
       },
       {1, 20},
       {10, 20},
       {6, 20}},
      {"A2 into B", [&] { a2.transform().SetParent(&b.transform(), false); }, {1, 20}, {10, 20}, {15, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    // No frame follows the move, so the casts below must notice it themselves.
    c.apply();
    EXPECT_EQ(nameAt(c.a1.x, c.a1.y), "A1");
    EXPECT_EQ(nameAt(c.b1.x, c.b1.y), "B1");
    EXPECT_EQ(nameAt(c.a2.x, c.a2.y), "A2");
  }
}

// The floor lies right below the origin, so the empty result comes from the zero-length direction
// and not from a ray that misses.
TEST_F(RaycastTest, BadDirectionIsLoggedAndHitsNothing) {
  Box("Floor", {0, 0, 0}, {2, 1, 2});
  support::LogCapture capture;
  EXPECT_TRUE(physics.RaycastAll({0, 5, 0}, {0, 0, 0}).empty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::test
