// The closed-form capsule contacts against Bullet's general convex test (GJK, EPA when they
// overlap) on the same pairs, and through the engine: a racer-like capsule on a mesh box.
#include <set>
#include <span>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleContactAlgorithm.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

// A bare Bullet collision world, with or without the closed-form pairs.
struct Pairs {
  explicit Pairs(bool closedForm) : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
    if (closedForm) CapsuleContactAlgorithm::Register(dispatcher, config, create);
  }

  // The deepest contact between the two shapes at their poses: its distance (negative when
  // they overlap), its normal pointing from `other` toward the capsule, and the point count.
  struct Deepest {
    int points = 0;
    btScalar distance = 0.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    int capsuleChild = -2;  // the compound child the deepest point names on the capsule's side
    int otherChild = -2;
    std::set<int> capsuleChildren;  // every point's
  };
  Deepest Touch(btCollisionShape& capsule, const btTransform& at, btCollisionShape& other, const btTransform& otherAt) {
    btCollisionObject a, b;
    a.setCollisionShape(&capsule);
    a.setWorldTransform(at);
    b.setCollisionShape(&other);
    b.setWorldTransform(otherAt);
    world.addCollisionObject(&a);
    world.addCollisionObject(&b);
    world.performDiscreteCollisionDetection();
    Deepest deepest;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
      const bool capsuleFirst = manifold.getBody0() == &a;
      const btScalar toCapsule = capsuleFirst ? 1.0f : -1.0f;
      for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        deepest.capsuleChildren.insert(capsuleFirst ? p.m_index0 : p.m_index1);
        if (deepest.points++ == 0 || p.getDistance() < deepest.distance) {
          deepest.distance = p.getDistance();
          deepest.normal = p.m_normalWorldOnB * toCapsule;
          deepest.capsuleChild = capsuleFirst ? p.m_index0 : p.m_index1;
          deepest.otherChild = capsuleFirst ? p.m_index1 : p.m_index0;
        }
      }
    }
    world.removeCollisionObject(&a);
    world.removeCollisionObject(&b);
    return deepest;
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  CapsuleContactAlgorithm::CreateFunc create;
};

btTransform Pose(const btVector3& at, const btVector3& axis = {0.0f, 0.0f, 1.0f}, btScalar degrees = 0.0f) {
  return btTransform(btQuaternion(axis, btRadians(degrees)), at);
}

struct Case {
  const char* name;
  btTransform capsule;
  btTransform other;
};

// Capsule radius 0.4, straight part 1 (the racers' proportions); box half extents (2, 0.5, 3)
// with its top at y = 0.5; sphere radius 0.5.
const Case kBoxCases[] = {
    {"standing 1 cm above the top", Pose({0.3f, 1.41f, 0.2f}), Pose({0, 0, 0})},
    {"standing 2 mm into the top", Pose({0.3f, 1.398f, 0.2f}), Pose({0, 0, 0})},
    {"tilted over the front edge", Pose({0.0f, 1.3f, 3.2f}, {1, 0, 0}, 30), Pose({0, 0, 0})},
    {"beside a side face", Pose({2.38f, 0.2f, 0.0f}), Pose({0, 0, 0})},
    {"by a corner", Pose({2.2f, 1.22f, 3.2f}, {1, 0, 1}, 20), Pose({0, 0, 0})},
    {"its end sunk into the box", Pose({0.0f, 0.9f, 0.0f}), Pose({0, 0, 0})},
    {"across a turned box", Pose({0.5f, 0.98f, 0.5f}, {1, 0, 0}, 80), Pose({0, 0, 0}, {0, 1, 0}, 45)},
    {"on a tipped box", Pose({0.2f, 1.39f, 0.1f}), Pose({0, 0, 0}, {1, 0, 0}, 10)},
};

// Each case's deepest contact from the closed form on `shape` against Bullet's general test on
// `referenceShape` (the same shape, or one made to match it).
void ExpectMatchesGeneralTest(btCollisionShape& capsule, btCollisionShape& shape, btCollisionShape& referenceShape,
                              std::span<const Case> cases, btScalar tolerance) {
  Pairs reference(false), closed(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pairs::Deepest want = reference.Touch(capsule, c.capsule, referenceShape, c.other);
    const Pairs::Deepest got = closed.Touch(capsule, c.capsule, shape, c.other);
    ASSERT_GT(want.points, 0);
    ASSERT_GT(got.points, 0);
    EXPECT_NEAR(got.distance, want.distance, tolerance);
    EXPECT_GT(got.normal.dot(want.normal), 0.99f);
  }
}

TEST(CapsuleContactTest, BoxContactsMatchBulletsGeneralTestOnASharpBox) {
  btCapsuleShape capsule(0.4f, 1.0f);
  btBoxShape box({2.0f, 0.5f, 3.0f});
  btBoxShape sharp({2.0f, 0.5f, 3.0f});
  sharp.setMargin(0.0f);  // GJK then meets the same sharp-edged box
  ExpectMatchesGeneralTest(capsule, box, sharp, kBoxCases, 2e-3f);
}

TEST(CapsuleContactTest, SphereContactsMatchBulletsGeneralTest) {
  btCapsuleShape capsule(0.4f, 1.0f);
  btSphereShape sphere(0.5f);
  const Case cases[] = {
      {"above its top", Pose({0.1f, 0.0f, 0.0f}), Pose({0.0f, 1.41f, 0.0f})},
      {"beside its middle", Pose({0.0f, 0.0f, 0.0f}, {1, 0, 0}, 20), Pose({0.85f, 0.1f, 0.0f})},
      {"overlapping its side", Pose({0.0f, 0.0f, 0.0f}), Pose({0.6f, -0.3f, 0.2f})},
  };
  ExpectMatchesGeneralTest(capsule, sphere, sphere, cases, 1e-3f);
}

TEST(CapsuleContactTest, ShapesApartOrInEitherOrderGiveTheSameAnswer) {
  Pairs closed(true);
  btCapsuleShape capsule(0.4f, 1.0f);
  btBoxShape box({2.0f, 0.5f, 3.0f});
  // Far beyond the breaking distance: nothing.
  EXPECT_EQ(closed.Touch(capsule, Pose({0.0f, 1.6f, 0.0f}), box, Pose({0, 0, 0})).points, 0);
  // Swapped: the box added first still reports its normal toward the capsule.
  btCollisionObject a, b;
  b.setCollisionShape(&box);
  a.setCollisionShape(&capsule);
  a.setWorldTransform(Pose({0.0f, 1.398f, 0.0f}));
  closed.world.addCollisionObject(&b);
  closed.world.addCollisionObject(&a);
  closed.world.performDiscreteCollisionDetection();
  ASSERT_EQ(closed.dispatcher.getNumManifolds(), 1);
  const btPersistentManifold& m = *closed.dispatcher.getManifoldByIndexInternal(0);
  ASSERT_EQ(m.getNumContacts(), 1);
  const btVector3 toCapsule = m.getContactPoint(0).m_normalWorldOnB * (m.getBody0() == &a ? 1.0f : -1.0f);
  EXPECT_NEAR(toCapsule.y(), 1.0f, 1e-5f);
  EXPECT_NEAR(m.getContactPoint(0).getDistance(), -0.002f, 1e-4f);
  closed.world.removeCollisionObject(&a);
  closed.world.removeCollisionObject(&b);
}

TEST(CapsuleContactTest, ACapsuleLyingOnAFaceTouchesItAtBothEnds) {
  Pairs closed(true);
  btCapsuleShapeZ capsule(0.4f, 1.0f);
  btBoxShape box({2.0f, 0.5f, 3.0f});
  const Pairs::Deepest lying = closed.Touch(capsule, Pose({0.0f, 0.899f, 0.0f}), box, Pose({0, 0, 0}));
  EXPECT_EQ(lying.points, 2);
  EXPECT_NEAR(lying.distance, -0.001f, 1e-4f);
}

// A body whose one collider sits off its origin is a compound of one child: the closed form sees
// through it, on either side, and names child 0 as Bullet's compound test does.
TEST(CapsuleContactTest, ACompoundOfOneChildMeetsLikeThatChildPlaced) {
  Pairs closed(true);
  btCapsuleShape capsule(0.4f, 1.0f);
  btBoxShape box({2.0f, 0.5f, 3.0f});
  btSphereShape sphere(0.5f);
  const btTransform offset = Pose({0.0f, 0.9f, 0.0f});  // the racers' capsule centre
  btCompoundShape heldCapsule, heldBox, heldSphere;
  heldCapsule.addChildShape(offset, &capsule);
  heldBox.addChildShape(Pose({0.5f, 0.0f, 1.0f}, {0, 1, 0}, 30), &box);
  heldSphere.addChildShape(Pose({0.2f, 0.0f, 0.0f}), &sphere);
  const btTransform body = Pose({0.4f, 0.48f, 0.3f}, {0, 0, 1}, 10);
  const btTransform boxAt = Pose({0.0f, 0.0f, 0.0f}, {0, 1, 0}, 5);
  struct Held {
    const char* name;
    btCompoundShape* capsule;  // or nullptr: the bare capsule
    btCollisionShape* other;
    btCollisionShape* bare;  // the other's own shape
    btTransform otherChild;  // the other's child pose, identity when bare
    btTransform otherAt;
  };
  const Held cases[] = {
      {"capsule held, box bare", &heldCapsule, &box, &box, btTransform::getIdentity(), boxAt},
      {"capsule bare, box held", nullptr, &heldBox, &box, heldBox.getChildTransform(0), boxAt},
      {"both held", &heldCapsule, &heldBox, &box, heldBox.getChildTransform(0), boxAt},
      // The capsule's lower end is near (0.33, 0.87, 0.3).
      {"capsule held, sphere bare", &heldCapsule, &sphere, &sphere, btTransform::getIdentity(),
       Pose({0.33f, 0.0f, 0.3f})},
      {"capsule held, sphere held", &heldCapsule, &heldSphere, &sphere, heldSphere.getChildTransform(0),
       Pose({0.13f, 0.0f, 0.3f})},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.name);
    const bool held = c.capsule != nullptr;
    const btTransform capsulePose = held ? body * offset : body;
    btCollisionShape& capsuleShape = held ? static_cast<btCollisionShape&>(*c.capsule) : capsule;
    const Pairs::Deepest want = closed.Touch(capsule, capsulePose, *c.bare, c.otherAt * c.otherChild);
    const Pairs::Deepest got = closed.Touch(capsuleShape, body, *c.other, c.otherAt);
    ASSERT_GT(want.points, 0);
    ASSERT_EQ(got.points, want.points);
    EXPECT_NEAR(got.distance, want.distance, 1e-5f);
    EXPECT_GT(got.normal.dot(want.normal), 0.9999f);
    EXPECT_EQ(got.capsuleChild, held ? 0 : -1);
    EXPECT_EQ(got.otherChild, c.other == c.bare ? -1 : 0);
  }
}

// A compound of several children goes to Bullet's own compound test, whose children meet the box
// through the closed form.
TEST(CapsuleContactTest, ACompoundOfSeveralChildrenStillTouchesThroughEachChild) {
  Pairs closed(true);
  btCapsuleShape capsule(0.4f, 1.0f);
  btSphereShape foot(0.3f);
  btBoxShape box({2.0f, 0.5f, 3.0f});
  btCompoundShape body;
  body.addChildShape(Pose({0.0f, 0.9f, 0.0f}), &capsule);
  body.addChildShape(Pose({1.0f, 0.3f, 0.0f}), &foot);
  // Both the capsule's end and the foot sink 1 cm into the top.
  const Pairs::Deepest got = closed.Touch(body, Pose({0.0f, 0.49f, 0.0f}), box, Pose({0, 0, 0}));
  EXPECT_EQ(got.points, 2);
  EXPECT_NEAR(got.distance, -0.01f, 1e-4f);
  EXPECT_EQ(got.capsuleChildren, (std::set<int>{0, 1}));
}

class CapsuleOnMeshBoxTest : public PhysicsTest {};

// A body on the eight corners of a box rests on the box's own top, as on a BoxCollider; any other
// set of points is still its hull, whose margin lies 1 cm outside.
TEST_F(CapsuleOnMeshBoxTest, RestsOnTheBoxItsCornersMakeAndOnAHullsMargin) {
  auto corners = [](float dx) {
    std::vector<glm::vec3> points;
    for (float x : {-1.0f, 1.0f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-1.0f, 1.0f}) points.push_back({x + dx, y, z});
    return points;
  };
  struct Floor {
    float x;
    std::vector<glm::vec3> points;
    float top;
  };
  const Floor floors[] = {{-3.0f, corners(0.0f), 0.5f}, {3.0f, corners(0.2f), 0.51f}};
  std::vector<Rigidbody*> bodies;
  for (const Floor& f : floors) {
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({f.x, 0.0f, 0.0f});
    floor.AddComponent<MeshCollider>().SetPoints(f.points);
    GameObject& racer = world.CreateObject("Racer");
    racer.transform().SetPosition({f.x, 1.0f, 0.0f});
    auto& capsule = racer.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    auto& body = racer.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    bodies.push_back(&body);
  }
  Frames(120);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE("floor " + std::to_string(i));
    EXPECT_NEAR(bodies[i]->position().y, floors[i].top, 4e-3f);
    EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace engine::test
