#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"

namespace engine::test {
namespace {

// A kinematic anchor at (0, 10, 0) and a simulated bob 1 m below it, joined at the anchor's
// origin: a pendulum.
class CharacterJointTest : public PhysicsTest {
 protected:
  CharacterJointTest() {
    GameObject& top = Box("Anchor", {0, 10, 0}, {0.2f, 0.2f, 0.2f});
    anchor = &top.AddComponent<Rigidbody>();
    anchor->SetKinematic(true);
    bobObject = &Box("Bob", {0, 9, 0}, {0.3f, 0.3f, 0.3f});
    bob = &bobObject->AddComponent<Rigidbody>();
    joint = &bobObject->AddComponent<CharacterJoint>();
    joint->SetAnchor({0, 1, 0});  // the anchor's origin, seen from the bob
    joint->SetConnectedBody(anchor);
    joint->SetSwingLimit(30.0f);
  }

  float DistanceToAnchor() const {
    return glm::distance(bobObject->transform().position(), anchor->transform().position());
  }
  // Degrees between the rope (anchor to bob) and straight down.
  float SwingAngle() const {
    const glm::vec3 rope = glm::normalize(bobObject->transform().position() - anchor->transform().position());
    return glm::degrees(std::acos(glm::clamp(glm::dot(rope, glm::vec3(0, -1, 0)), -1.0f, 1.0f)));
  }

  Rigidbody* anchor = nullptr;
  GameObject* bobObject = nullptr;
  Rigidbody* bob = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST_F(CharacterJointTest, HoldsTheBodiesTogetherAndLimitsTheSwing) {
  Steps(1);
  EXPECT_TRUE(joint->isActing());
  bob->AddForce({3, 0, 0}, ForceMode::VelocityChange);  // would swing out to 57 degrees unlimited
  float widest = 0.0f;
  float longest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    longest = std::max(longest, DistanceToAnchor());
    widest = std::max(widest, SwingAngle());
  }
  // Meeting the limit at speed stretches the joint a little for a step or two; unjoined, the bob
  // would be metres away.
  EXPECT_LT(longest, 1.12f);
  EXPECT_NEAR(DistanceToAnchor(), 1.0f, 0.03f);
  // The limit is a soft stop: it lets the bob overshoot a few degrees, far short of 57.
  EXPECT_GT(widest, 25.0f);
  EXPECT_LT(widest, 42.0f);
  EXPECT_NEAR(joint->connectedAnchor().y, 0.0f, 1e-4f);
}

// Each way of taking one end away lets the bob fall freely.
struct Release {
  const char* name;
  void (*apply)(CharacterJointTest&, World&, Rigidbody& anchor, CharacterJoint& joint);
};

class CharacterJointReleaseTest : public CharacterJointTest, public ::testing::WithParamInterface<Release> {};

TEST_P(CharacterJointReleaseTest, TheBobFallsFreely) {
  Steps(5);
  ASSERT_TRUE(joint->isActing());
  GetParam().apply(*this, world, *anchor, *joint);
  Steps(30);  // 0.6 s: a free fall of about 1.8 m
  EXPECT_FALSE(joint->isActing());
  EXPECT_LT(bobObject->transform().position().y, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CharacterJointReleaseTest,
    ::testing::Values(Release{"JointDisabled",
                              [](CharacterJointTest&, World&, Rigidbody&, CharacterJoint& j) { j.SetEnabled(false); }},
                      Release{"AnchorDestroyed", [](CharacterJointTest&, World& w, Rigidbody& a,
                                                    CharacterJoint&) { w.Destroy(a.gameObject()); }},
                      Release{"AnchorDeactivated", [](CharacterJointTest&, World&, Rigidbody& a,
                                                      CharacterJoint&) { a.gameObject().SetActive(false); }},
                      Release{"ConnectionCleared", [](CharacterJointTest&, World&, Rigidbody&,
                                                      CharacterJoint& j) { j.SetConnectedBody(nullptr); }}),
    [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

TEST_F(CharacterJointTest, WaitsWhileBothBodiesAreKinematicAndActsOnceOneIsSimulated) {
  bob->SetKinematic(true);
  Steps(5);
  EXPECT_FALSE(joint->isActing());
  bob->SetKinematic(false);
  Steps(30);
  EXPECT_TRUE(joint->isActing());
  EXPECT_NEAR(DistanceToAnchor(), 1.0f, 0.05f);
}

TEST_F(CharacterJointTest, DestroyingTheJointedBodyWhileActingLeavesTheWorldSound) {
  Steps(5);
  world.Destroy(*bobObject);
  Steps(5);
  EXPECT_EQ(physics.jointCount(), 0u);
  EXPECT_EQ(physics.bodyCount(), 1u);
}

}  // namespace
}  // namespace engine::test
