/*
 * Drives rigid bodies through fixed physics steps and compares their motion with values worked out
 * by hand. Each test builds its scene from the fixture's helpers or from bare objects, makes its
 * requests, and calls Steps to have them applied. Move requests and forces take effect in the next
 * step, so a check placed before Steps sees the old state. One step is 0.02 s, and the expected
 * distances and speeds all rest on that.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"

namespace engine::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, CapsuleFallsOntoBoxAndRestsOnIt) {
  Box("Ground", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
  Rigidbody& racer = Racer("Racer", {0, 4, 0});
  auto& log = racer.gameObject().AddComponent<ContactLog>();

  Steps(150);  // 3 s

  // Capsule of height 2 stands with its centre 1 above the top.
  EXPECT_NEAR(racer.position().y, 1.5f, 0.03f);
  EXPECT_NEAR(racer.position().x, 0.0f, 1e-4f);
  EXPECT_LT(glm::length(racer.velocity()), 0.05f);
  EXPECT_EQ(log.Count("CollisionEnter Ground"), 1);
  EXPECT_EQ(log.Count("CollisionExit Ground"), 0);
  // The fall of 2.5 m takes about 0.7 s, or 36 steps, which leaves over 100 steps of contact; 50
  // is a loose lower bound.
  EXPECT_GT(log.Count("CollisionStay Ground"), 50);
}

TEST_F(BodyTest, TwoRequestsInOneStepAddUp) {
  Rigidbody& body = Racer("Racer", {0, 0, 0});
  body.SetUseGravity(false);
  Steps(1);
  const glm::vec3 start = body.position();

  // Both requests are made from the position before either is applied.
  body.MovePosition(body.position() + glm::vec3(0, 0, 0.1f));
  body.MovePosition(body.position() + glm::vec3(0.05f, 0, 0.2f));
  EXPECT_EQ(body.position(), start);
  // The position has not moved yet, so each request counts as its own offset: 0.1 + 0.2 along z.
  EXPECT_NEAR(body.pendingMove().z, 0.3f, 1e-6f);
  Steps(1);

  EXPECT_NEAR(body.position().z - start.z, 0.3f, 1e-4f);
  EXPECT_NEAR(body.position().x - start.x, 0.05f, 1e-4f);
  EXPECT_EQ(body.pendingMove(), glm::vec3(0.0f));
}

TEST_F(BodyTest, RacerDrivenOnGroundMovesExactlyAndStopsWhenRequestsStop) {
  Box("Ground", {0, 0, 0}, {10, 1, 100});
  Rigidbody& racer = Racer("Racer", {0, 1.5f, -40});
  Steps(50);  // settle
  const float z0 = racer.position().z;

  for (int i = 0; i < 100; ++i) {
    // 0.2 m a step, measured from where the body is now, so a shortfall in one step is not made up
    // in the next.
    racer.MovePosition(racer.position() + glm::vec3(0, 0, 10.0f * 0.02f));
    Steps(1);
  }
  // No friction loss on a requested move: 2 s at 10 m/s.
  EXPECT_NEAR(racer.position().z - z0, 20.0f, 0.02f);
  EXPECT_NEAR(racer.position().y, 1.5f, 0.03f);

  const float stopped = racer.position().z;
  Steps(50);
  EXPECT_NEAR(racer.position().z, stopped, 1e-3f);  // no drift without requests
  EXPECT_LT(std::abs(racer.velocity().z), 1e-3f);
}

TEST_F(BodyTest, WallStopsABodyDrivenByMoveRequests) {
  Box("Ground", {0, 0, 0}, {10, 1, 40});
  Box("Wall", {0, 2, 5}, {10, 4, 0.2f});  // near face at z = 4.9
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  // Keeps the furthest point of the whole run, since the end position alone would hide a body that
  // went into the wall and was pushed back.
  float furthest = -100.0f;
  for (int i = 0; i < 150; ++i) {
    // 0.24 m a step, which would carry the body 36 m with no wall. The 0.25 allowed below is just
    // over one such step.
    racer.MovePosition(racer.position() + glm::vec3(0, 0, 12.0f * 0.02f));
    Steps(1);
    furthest = std::max(furthest, racer.position().z);
  }
  // The capsule's front (radius 0.5) stays at the wall, give or take one step's overshoot.
  EXPECT_LT(furthest, 4.9f - 0.5f + 0.25f);
  EXPECT_NEAR(racer.position().z, 4.4f, 0.05f);
  EXPECT_NEAR(racer.position().y, 1.5f, 0.05f);
}

TEST_F(BodyTest, AWallStoppingOnePartOfCombinedRequestsLeavesNoDrift) {
  // A climber: forward and up requests each step, the wall stops the forward part.
  Box("Ground", {0, 0, 0}, {10, 1, 40});
  Box("Wall", {0, 6, 5}, {10, 12, 0.2f});  // near face at z = 4.9
  // The wall stops the capsule's centre near z = 4.4, reached after about 12 of the 40 steps, so
  // most of the climb is made against it.
  Rigidbody& racer = Racer("Climber", {0, 1.5f, 3.0f});
  // With gravity off, a later change in height can come only from leftover velocity, not from
  // falling.
  racer.SetUseGravity(false);
  for (int i = 0; i < 40; ++i) {
    racer.MovePosition(racer.position() + glm::vec3(0, 0, 6.0f * 0.02f));
    racer.MovePosition(racer.position() + glm::vec3(0, 6.0f * 0.02f, 0));
    Steps(1);
  }
  const glm::vec3 stopped = racer.position();
  // 40 steps of 0.12 m would rise 4.8 m, and the bound of 3 m leaves room for loss at the wall.
  // The top of the wall is at y = 12, so the climber cannot pass over it.
  EXPECT_GT(stopped.y, 1.5f + 3.0f) << "the up part went on";
  Steps(50);
  // With the requests gone the body stays put: nothing of the blocked part comes back as drift.
  EXPECT_NEAR(racer.position().y, stopped.y, 0.02f);
  EXPECT_NEAR(racer.position().z, stopped.z, 0.02f);
  EXPECT_LT(glm::length(racer.velocity()), 0.05f);
}

TEST_F(BodyTest, FreezesHoldAgainstGravityForcesAndContacts) {
  Box("Ground", {0, 0, 0}, {10, 1, 10});
  GameObject& go = world.CreateObject("Crate");
  go.transform().SetPosition({0, 3, 0});
  // A turned start makes the rotation freeze hold a given pose, not just the identity.
  go.transform().SetEulerAngles({0, 30, 0});
  go.AddComponent<BoxCollider>();
  auto& body = go.AddComponent<Rigidbody>();
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX |
                      RigidbodyConstraints::FreezeRotation);
  Steps(1);
  const glm::quat q0 = body.rotation();

  // Pushes along all three axes at once: x and y must be held while z goes through.
  body.AddForce({100, 100, 50}, ForceMode::Impulse);
  body.SetAngularVelocity({3, 3, 3});
  Steps(50);

  EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(body.position().x, 0.0f, 1e-5f);
  EXPECT_GT(body.position().z, 10.0f);  // z is free: 50 m/s for 1 s
  EXPECT_TRUE(ApproximatelyEqual(body.rotation(), q0));

  // Lifting the freezes lets gravity act again.
  body.SetConstraints(RigidbodyConstraints::None);
  // 0.2 s of free fall is about 0.2 m, enough to pass below 2.9 from 3.
  Steps(10);
  EXPECT_LT(body.position().y, 2.9f);
}

// Δv of one step (0.02 s) for a 2 kg body, by mode.
struct ForceCase {
  ForceMode mode;
  // A force, an acceleration, an impulse or a speed, depending on the mode.
  float push;
  float expectedSpeed;
};

// Adds the parameter through WithParamInterface because the fixture already is a gtest Test;
// TestWithParam would bring in a second one.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
  const ForceCase c = GetParam();
  GameObject& go = world.CreateObject("Piece");
  go.AddComponent<SphereCollider>();
  auto& body = go.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  // A mass other than 1 tells apart the modes that divide by it: an impulse of 3 gives 1.5 m/s, a
  // velocity change of 3 gives 3.
  body.SetMass(2.0f);
  Steps(1);
  body.AddForce({c.push, 0, 0}, c.mode);
  Steps(1);
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
  Steps(5);  // continuous modes act for one step only
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 100.0f, 100.0f / 2.0f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 100.0f, 100.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 3.0f, 1.5f},
                                           ForceCase{ForceMode::VelocityChange, 3.0f, 3.0f}));

TEST_F(BodyTest, ExplosionPushesPiecesAwayFromItsCentreWeakerFurtherOut) {
  const glm::vec3 centre(0, 0, 0);
  // The first four lie inside the radius of 5 at different distances and directions, the last one
  // outside it.
  const glm::vec3 places[] = {{1, 0, 0}, {0, 0, -2}, {0, 3, 0}, {-2, 2, 0}, {0, 0, 9}};
  std::vector<Rigidbody*> pieces;
  for (const auto& p : places) {
    GameObject& go = world.CreateObject("Piece");
    go.transform().SetPosition(p);
    go.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    pieces.push_back(&body);
  }
  Steps(1);
  for (Rigidbody* b : pieces) b->AddExplosionForce(250.0f, centre, 5.0f);
  Steps(1);

  for (size_t i = 0; i < 4; ++i) {
    const glm::vec3 out = glm::normalize(places[i] - centre);
    // The push falls off in a straight line to zero at the radius and acts as a force for one step
    // on a mass of 1. At distance 1 that is 250 * 0.8 * 0.02 = 4 m/s, at distance 3 it is 2 m/s.
    const float expected = 250.0f * (1.0f - glm::length(places[i]) / 5.0f) * 0.02f;
    EXPECT_NEAR(glm::dot(pieces[i]->velocity(), out), expected, 1e-3f) << i;
    // The whole speed equals its outward part, so nothing was pushed sideways.
    EXPECT_NEAR(glm::length(pieces[i]->velocity()), expected, 1e-3f) << i;
  }
  EXPECT_EQ(pieces[4]->velocity(), glm::vec3(0.0f));  // beyond the radius
}

TEST_F(BodyTest, KinematicSwitchFreezesThenReleasesToFall) {
  GameObject& go = world.CreateObject("Log");
  go.transform().SetPosition({0, 5, 0});
  go.AddComponent<BoxCollider>();
  auto& body = go.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  Steps(25);
  // Compared exactly: half a second of gravity must not move a kinematic body at all.
  EXPECT_EQ(body.position(), glm::vec3(0, 5, 0));

  body.SetKinematic(false);
  body.AddExplosionForce(250.0f, {0, 4, 0}, 150.0f);  // applies at once after the switch
  Steps(1);
  // The centre is 1 m below with a radius of 150, so the push gives about 4.97 m/s up, and one
  // step of gravity takes off about 0.2.
  EXPECT_GT(body.velocity().y, 4.0f);
  Steps(100);
  EXPECT_LT(body.position().y, 0.0f);

  // Switched in mid-fall: the body must stop where it is and report no velocity, not keep the
  // speed it had.
  body.SetKinematic(true);
  const glm::vec3 held = body.position();
  Steps(10);
  EXPECT_EQ(body.position(), held);
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
}

TEST_F(BodyTest, GravityOffFloatsAndMassChangeKeepsGravityAnAcceleration) {
  Rigidbody& floating = Racer("Bird", {0, 10, 0});
  floating.SetUseGravity(false);
  // Set 5 m to the side so the two bodies never touch.
  Rigidbody& heavy = Racer("Heavy", {5, 10, 0});
  heavy.SetMass(10.0f);
  Steps(25);  // 0.5 s
  EXPECT_EQ(floating.position().y, 10.0f);
  // Free fall is the same for any mass: v = g t.
  EXPECT_NEAR(heavy.velocity().y, -9.81f * 0.5f, 0.01f);
  // Changed in mid-fall. A gravity force still sized for 10 kg would speed up the 1 kg body ten
  // times too fast.
  heavy.SetMass(1.0f);
  Steps(25);
  EXPECT_NEAR(heavy.velocity().y, -9.81f * 1.0f, 0.01f);
}

TEST_F(BodyTest, BadMassIsLoggedAndIgnored) {
  Rigidbody& body = Racer("Racer", {0, 0, 0});
  support::LogCapture capture;
  body.SetMass(-1.0f);
  body.SetMass(0.0f);
  // Zero is refused as well as negative values, and the earlier mass stays in force.
  EXPECT_EQ(body.mass(), 1.0f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(BodyTest, CodeMoveOfADynamicBodyTeleportsAndKeepsVelocity) {
  Rigidbody& body = Racer("Racer", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 1});
  Steps(1);
  body.transform().SetPosition({5, 5, 5});
  Steps(1);
  EXPECT_NEAR(body.position().x, 5.0f, 1e-5f);
  // The new place replaces the old one, then the kept 1 m/s adds one step of 0.02 m.
  EXPECT_NEAR(body.position().z, 5.0f + 0.02f, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
}

TEST_F(BodyTest, CollidersOnChildrenMoveWithTheBody) {
  Box("Ground", {0, 0, 0}, {20, 1, 20});
  GameObject& root = world.CreateObject("Cart");
  root.transform().SetPosition({0, 3, 0});
  // The body has no collider on its own object; its shape comes from the child added afterwards.
  auto& body = root.AddComponent<Rigidbody>();
  GameObject& wheel = world.CreateObject("Wheel", &root.transform());
  wheel.transform().SetLocalPosition({0, -1, 0});
  wheel.AddComponent<SphereCollider>();
  Steps(100);

  // The child's sphere (radius 0.5) carries the body: its root rests 1.5 above the top.
  EXPECT_NEAR(root.transform().position().y, 0.5f + 0.5f + 1.0f, 0.03f);
  // The child's collider finds the body on its parent.
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
  EXPECT_NEAR(wheel.transform().position().y, 1.0f, 0.03f);
}

}  // namespace
}  // namespace engine::test
