/*
 * Pins down the rotation conventions and the parent-child arithmetic of transforms. The rotation
 * tests compare Euler conversion with quaternions built directly from glm, first by effect, then
 * bit for bit, then through a round trip back to angles. The transform tests build small
 * hierarchies in a World, change them through local or world setters, and read the derived world
 * values back. One of them compares a chain that was read before a change with a chain that was
 * not, which exposes stale remembered values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The tolerance is absolute because a 90 degree turn in floats leaves tiny remainders where the
// exact answer is 0, and a relative one would fail there.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, AxesTurnAsTheStandardRotations) {
  // A positive quarter turn about Y takes +Z to +X, one about X takes +Y to +Z, and one about Z
  // takes +X to +Y. A flipped sign in the conversion would give the opposite axis.
  ExpectVec(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectVec(EulerToQuat({90, 0, 0}) * glm::vec3(0, 1, 0), {0, 0, 1});
  ExpectVec(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
  const glm::quat q = EulerToQuat({30, 40, 50});
  // A quaternion product applies its rightmost factor first, so Z stands last here. Three
  // different nonzero angles are used because with a single nonzero angle any order gives the same
  // rotation.
  const glm::quat expected = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
  EXPECT_TRUE(ApproximatelyEqual(q, expected));
}

// Shortcuts (a zero angle, a turn about one axis) must give the full product's bits, signed
// zeros included: they feed physics and compare equal elsewhere.
class EulerExact : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerExact, MatchesTheFullProductBitForBit) {
  const glm::vec3 e = GetParam();
  const glm::vec3 r = glm::radians(e);
  const glm::quat full = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  const glm::quat q = EulerToQuat(e);
  // Float equality treats -0.0 and 0.0 as equal, so the raw bits are compared to catch a lost
  // sign.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(q[i]), std::bit_cast<uint32_t>(full[i])) << i;
}

// The values cover zeros of either sign, turns about one axis, half and full turns, two and three
// axes, and extreme magnitudes. 1e-44f is nonzero in degrees but its radian value underflows to
// zero, so a zero test before the conversion and one after it take different branches.
INSTANTIATE_TEST_SUITE_P(Angles, EulerExact,
                         ::testing::Values(glm::vec3(0), glm::vec3(-0.0f, 0, 0), glm::vec3(0, -0.0f, 0),
                                           glm::vec3(0, 0, -0.0f), glm::vec3(-0.0f), glm::vec3(35, 0, 0),
                                           glm::vec3(-35, 0, 0), glm::vec3(0, 25, 0), glm::vec3(0, -6, 0),
                                           glm::vec3(0, 0, 45), glm::vec3(0, 0, -45), glm::vec3(-165, 0, 0),
                                           glm::vec3(180, 0, 0), glm::vec3(0, 360, 0), glm::vec3(0, 0, -720),
                                           glm::vec3(1e-44f, 0, 0), glm::vec3(0, 1e-30f, 0), glm::vec3(-35, -0.0f, 0),
                                           glm::vec3(0, -18, -0.0f), glm::vec3(10, 25, 0), glm::vec3(0, 18, -8),
                                           glm::vec3(30, 40, 50), glm::vec3(1e30f, 0, 0)));

// Compares rotations rather than angles, since several angle triples describe one rotation. At an
// X angle of 90, as in (90, 45, 0), the Y and Z turns share an axis and cannot be told apart.
class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
  const glm::vec3 in = GetParam();
  const glm::vec3 out = QuatToEuler(EulerToQuat(in));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(out[i], 0.0f);
    // The bound is strict: adding 360 to a tiny negative angle such as -1e-6 rounds to exactly
    // 360.0f, which must not be returned.
    EXPECT_LT(out[i], 360.0f);
  }
  // q and -q are the same rotation, and the trip through angles may come back with either sign.
  EXPECT_TRUE(ApproximatelyEqual(EulerToQuat(out), EulerToQuat(in)) ||
              ApproximatelyEqual(EulerToQuat(out), -EulerToQuat(in)));
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0), glm::vec3(10, 20, 30), glm::vec3(-30, 0, 0),
                                           glm::vec3(0, -90, 0), glm::vec3(80, 200, 350), glm::vec3(90, 45, 0),
                                           glm::vec3(0, 0, 720)));

TEST(Rotation, NegativeAngleReadsBackWrapped) { EXPECT_NEAR(QuatToEuler(EulerToQuat({0, -90, 0})).y, 270.0f, 1e-3f); }

TEST(Approximately, UsesTheStatedThresholds) {
  // An offset of 5e-6 must pass and one of 1e-4 must fail, so the vector threshold lies between
  // them.
  EXPECT_TRUE(ApproximatelyEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3 + 5e-6f)));
  EXPECT_FALSE(ApproximatelyEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3 + 1e-4f)));
  // Quaternions one degree apart have a dot product of cos(0.5°), about 0.99996, so even a
  // difference that small must count.
  EXPECT_FALSE(ApproximatelyEqual(EulerToQuat({0, 0, 0}), EulerToQuat({0, 1, 0})));
}

TEST(Transform, WorldValuesFollowTheParents) {
  World world;
  GameObject& parent = world.CreateObject("p");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the
  // parent's (10, 0, 0).
  ExpectVec(child.transform().position(), {12, 0, 0});
  ExpectVec(child.transform().forward(), {1, 0, 0});
  child.transform().SetPosition({10, 4, 0});
  // The inverse path: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about Y leaves
  // it alone, and dividing by the scale 2 gives (0, 2, 0).
  ExpectVec(child.transform().localPosition(), {0, 2, 0});

  // Keeping the world pose while reparenting.
  GameObject& other = world.CreateObject("o");
  child.transform().SetParent(&other.transform());
  ExpectVec(child.transform().position(), {10, 4, 0});
  // The new parent is unscaled, so the 2 inherited so far has to move into the child's own local
  // scale.
  ExpectVec(child.transform().lossyScale(), {2, 2, 2});
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(Transform, WorldValuesReadAfterAChangeUpTheChainMatchAFreshChain) {
  // A chain read once (so anything remembered is filled in), then changed at one level, must
  // read exactly like the same chain built fresh with the change already made.
  struct Chain {
    Transform* root;
    Transform* mid;
    Transform* leaf;
  };
  const auto build = [](World& world) {
    Chain c;
    c.root = &world.CreateObject("root").transform();
    c.mid = &world.CreateObject("mid", c.root).transform();
    c.leaf = &world.CreateObject("leaf", c.mid).transform();
    c.root->SetLocalPosition({1, 2, 3});
    c.root->SetLocalEulerAngles({0, 30, 0});
    c.mid->SetLocalPosition({0, 1, 4});
    c.mid->SetLocalScale({2, 2, 2});
    c.leaf->SetLocalPosition({0.5f, 0, 1});
    c.leaf->SetLocalEulerAngles({10, 0, 5});
    return c;
  };
  const struct {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing; each change gets its
    // chain and the spare parent as arguments.
    void (*change)(Chain&, Transform& spare);
  } kCases[] = {
      {"root moved",
       [](Chain& c, Transform&) {
         c.root->SetLocalPosition({-4, 0, 9});
       }},
      {"root turned",
       [](Chain& c, Transform&) {
         c.root->SetLocalEulerAngles({0, 75, 20});
       }},
      {"mid scaled",
       [](Chain& c, Transform&) {
         c.mid->SetLocalScale({1, 3, 0.5f});
       }},
      {"mid moved through the world",
       [](Chain& c, Transform&) {
         c.mid->SetPosition({7, 7, 7});
       }},
      {"leaf turned",
       [](Chain& c, Transform&) {
         c.leaf->SetLocalEulerAngles({0, 0, 90});
       }},
      {"mid put under another parent", [](Chain& c, Transform& spare) { c.mid->SetParent(&spare, false); }},
      {"mid taken out to the top", [](Chain& c, Transform&) { c.mid->SetParent(nullptr, false); }},
  };
  for (const auto& k : kCases) {
    World world;
    // Offset and turned so that moving mid under it alters the world values. The reparenting cases
    // pass false to keep the local values; keeping the world pose would leave little for a stale
    // value to get wrong.
    Transform& spare = world.CreateObject("spare").transform();
    spare.SetLocalPosition({0, -5, 0});
    spare.SetLocalEulerAngles({45, 0, 0});
    Chain read = build(world);
    (void)read.leaf->position();
    (void)read.leaf->rotation();
    (void)read.leaf->lossyScale();
    (void)read.mid->localToWorldMatrix();
    // Here the change follows the reads, while the fresh chain below is changed before its first
    // read. Both share one world and one spare parent, so what was remembered is the difference
    // under test.
    k.change(read, spare);
    Chain fresh = build(world);
    k.change(fresh, spare);
    for (const auto& [a, b] : {std::pair{read.leaf, fresh.leaf}, std::pair{read.mid, fresh.mid}}) {
      // Equality is exact because both chains should run the same arithmetic on the same inputs; a
      // tolerance could hide a slightly stale value.
      EXPECT_EQ(a->position(), b->position()) << k.name;
      EXPECT_EQ(a->rotation(), b->rotation()) << k.name;
      EXPECT_EQ(a->lossyScale(), b->lossyScale()) << k.name;
      EXPECT_EQ(a->localToWorldMatrix(), b->localToWorldMatrix()) << k.name;
      EXPECT_EQ(a->TransformPoint({1, 1, 1}), b->TransformPoint({1, 1, 1})) << k.name;
    }
  }
}

TEST(Transform, RotateAroundTurnsPositionAndRotation) {
  World world;
  GameObject& go = world.CreateObject("g");
  go.transform().SetPosition({1, 0, 0});
  go.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  // A quarter turn about Y takes +X to -Z, and the object's own rotation turns by the same angle.
  ExpectVec(go.transform().position(), {0, 0, -1});
  ExpectVec(go.transform().eulerAngles(), {0, 90, 0});
}

TEST(Transform, SiblingOrderAndFind) {
  World world;
  GameObject& root = world.CreateObject("root");
  for (const char* n : {"a", "b", "c"}) world.CreateObject(n, &root.transform());
  // Moves the last child to the front, giving the order c, a, b.
  root.transform().GetChild(2).SetSiblingIndex(0);
  EXPECT_EQ(root.transform().GetChild(0).gameObject().name(), "c");
  world.CreateObject("deep", root.transform().Find("b"));
  // Stops the test on null, because SetParent(nullptr) means moving to the top and the throw
  // expected below would then test something else.
  ASSERT_NE(root.transform().Find("b/deep"), nullptr);
  EXPECT_EQ(root.transform().Find("b/missing"), nullptr);
  // Making an object the child of its own descendant would close a loop in the hierarchy, so it
  // has to be refused.
  EXPECT_THROW(root.transform().SetParent(root.transform().Find("b/deep")), std::logic_error);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Transform, PlacingUnderAZeroScaleParentStaysFinite) {
  World world;
  GameObject& popup = world.CreateObject("popup");
  popup.transform().SetLocalScale({0, 0, 1});
  popup.transform().SetLocalPosition({5, 5, 0});
  GameObject& child = world.CreateObject("child");
  child.transform().SetPosition({1, 2, 3});
  // Keeping the world position means dividing by the parent's scale: on x that would be (1 - 5) /
  // 0, which must not end up as an infinity in the local position.
  child.transform().SetParent(&popup.transform());
  const glm::vec3 p = child.transform().localPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // The z scale is 1, so this axis still has an exact answer: (3 - 0) / 1 = 3.
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  // With a usable scale restored, a non-finite value stored during the reparenting would show up
  // in the world position.
  popup.transform().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(std::isfinite(child.transform().position().x));
}

}  // namespace
}  // namespace engine
