/*
 * Drives small physics scenes step by step and checks which contact hooks fire, on which objects
 * and how often. A test builds boxes and capsule racers in the fixture's world, attaches
 * components that record hooks as lines such as "TriggerEnter Gate", advances the simulation and
 * then counts those lines. Recorders have to be attached before the steps whose events they should
 * hear. The scenes cover passing through triggers, sleeping and kinematic bodies, colliders that
 * are disabled, moved or destroyed, and hooks that change the world while contacts are being
 * reported. Small helper components either move a body or act from inside a hook.
 */
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using ContactTest = PhysicsTest;

// A racer runs along +z at `speed` over a floor, through whatever the test puts in its way.
class Runner : public Component {
 public:
  // Metres per second; at 0.02 s per step the default of 10 moves the body 0.2 m a step.
  float speed = 10.0f;
  void FixedUpdate() override {
    // Moves relative to the body's current position, so y still follows gravity and the floor
    // while z advances. Needs a Rigidbody on the same object, since the result is used unchecked.
    auto* body = GetComponent<Rigidbody>();
    body->MovePosition(body->position() + glm::vec3(0, 0, speed * 0.02f));
  }
};

// The racer covers about 30 m in 150 steps, so it is well clear of the gate at z = 5 by the end
// and the exit has had time to arrive.
TEST_F(ContactTest, RacerThroughAThinGateGetsOneEnterOneLeaveAndAStayEachStepBetween) {
  Box("Floor", {0, 0, 0}, {10, 1, 60});
  GameObject& gate = Box("Gate", {0, 2, 5}, {10, 4, 0.1f}, true);
  auto& gateLog = gate.AddComponent<ContactLog>();
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  auto& racerLog = racer.gameObject().AddComponent<ContactLog>();
  racer.gameObject().AddComponent<Runner>();

  // Count steps by watching the log: each step inside gives exactly one stay.
  int stepsInside = 0;
  // Follows the enter and exit lines in log order, so a stay reported before the enter or after
  // the exit fails the test.
  bool inside = false;
  for (int i = 0; i < 150; ++i) {
    // Remembers the log's length so that the loop below reads just the lines this step added.
    // Lines about the floor match none of the three strings and are passed over.
    const size_t before = racerLog.lines.size();
    Steps(1);
    for (size_t k = before; k < racerLog.lines.size(); ++k) {
      const std::string& l = racerLog.lines[k];
      if (l == "TriggerEnter Gate") inside = true;
      if (l == "TriggerExit Gate") inside = false;
      if (l == "TriggerStay Gate") {
        EXPECT_TRUE(inside);
        ++stepsInside;
      }
    }
  }
  EXPECT_EQ(racerLog.Count("TriggerEnter Gate"), 1);
  EXPECT_EQ(racerLog.Count("TriggerExit Gate"), 1);
  // Capsule 1 thick through a 0.1 gate at 0.2 per step: overlapping for about 5 steps, the first
  // of which is the enter.
  EXPECT_GE(stepsInside, 3);
  // The centre overlaps from z = 4.45 to 5.55, which is 1.1 m or 5.5 steps of 0.2 m. Taking off
  // the enter leaves 4 or 5 stays, and the bounds allow one more or less.
  EXPECT_LE(stepsInside, 6);
  // The gate's side hears the same story about the racer.
  EXPECT_EQ(gateLog.Count("TriggerEnter Racer"), 1);
  EXPECT_EQ(gateLog.Count("TriggerExit Racer"), 1);
  EXPECT_EQ(gateLog.Count("TriggerStay Racer"), stepsInside);
  EXPECT_GT(racer.position().z, 20.0f);
}

// A stay has to come from the overlap itself and not from movement: a sleeping body no longer
// moves, yet the zone must go on hearing about it.
TEST_F(ContactTest, StayFiresEveryStepWhileInsideEvenWhenTheBodySleeps) {
  Box("Floor", {0, 0, 0}, {10, 1, 10});
  GameObject& zone = Box("Zone", {0, 2, 0}, {4, 4, 4}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  // Gets the enter out of the way first, so that the 200 steps counted next owe exactly 200 stays.
  Steps(2);
  const int before = zoneLog.Count("TriggerStay Racer");
  Steps(200);  // 4 s: long enough for the racer to fall asleep on the floor
  EXPECT_TRUE(racer.IsSleeping());
  EXPECT_EQ(zoneLog.Count("TriggerStay Racer") - before, 200);
  EXPECT_EQ(zoneLog.Count("TriggerEnter Racer"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerExit Racer"), 0);
}

// The zone spans z = 4 to 6 and the javelin reaches 0.5 m either side of its centre, so they
// overlap while the centre is between 3.5 and 6.5, about 30 of the 120 frames.
TEST_F(ContactTest, KinematicBodyMovedByCodeEntersAndLeavesTriggers) {
  GameObject& zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& javelin = Box("Javelin", {0, 0, 0}, {0.2f, 0.2f, 1.0f});
  auto& body = javelin.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  // Moved by code every frame, as a tween would.
  for (int i = 0; i < 120; ++i) {
    javelin.transform().SetPosition({0, 0, i * 0.1f});
    Frames(1);
  }
  EXPECT_EQ(zoneLog.Count("TriggerEnter Javelin"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerExit Javelin"), 1);
  EXPECT_GT(zoneLog.Count("TriggerStay Javelin"), 5);
}

// The pusher's front meets the capsule's back when the pusher is at z = 2.25, after about 23 of
// the 60 frames. From there it must carry the racer along to its own end point at z = 6. A single
// enter shows that the contact held during the push.
TEST_F(ContactTest, KinematicBodyMovedByCodePushesDynamicBodies) {
  Box("Floor", {0, 0, 0}, {10, 1, 40});
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 3});
  auto& log = racer.gameObject().AddComponent<ContactLog>();
  GameObject& pusher = Box("Pusher", {0, 1.5f, 0}, {2, 1, 0.5f});
  pusher.AddComponent<Rigidbody>().SetKinematic(true);
  Steps(10);
  for (int i = 0; i < 60; ++i) {
    pusher.transform().Translate({0, 0, 0.1f}, true);
    Frames(1);
  }
  // The pusher's front is 0.25 ahead of it; the capsule's back 0.5 behind its centre.
  EXPECT_GT(racer.position().z, pusher.transform().position().z + 0.6f);
  EXPECT_GT(racer.position().z, 6.0f);
  EXPECT_EQ(log.Count("CollisionEnter Pusher"), 1);
}

// An exit means that two live colliders moved apart. Taking a collider out by disabling or
// destroying it ends the contact silently on both sides.
TEST_F(ContactTest, DisabledOrDestroyedColliderInsideATriggerGivesNoLeave) {
  GameObject& a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& b = Box("B", {5, 0, 0}, {2, 2, 2}, true);
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  Rigidbody& one = Racer("One", {0, 0, 0});
  Rigidbody& two = Racer("Two", {5, 0, 0});
  // Without gravity the racers stay where they are inside their triggers, so a missing exit can't
  // be confused with a fall out of the zone.
  one.SetUseGravity(false);
  two.SetUseGravity(false);
  auto& logOne = one.gameObject().AddComponent<ContactLog>();
  Steps(3);
  ASSERT_EQ(logA.Count("TriggerEnter One"), 1);
  ASSERT_EQ(logB.Count("TriggerEnter Two"), 1);

  one.GetComponent<CapsuleCollider>()->SetEnabled(false);
  world.Destroy(*two.GetComponent<CapsuleCollider>());
  Steps(5);
  EXPECT_EQ(logA.Count("TriggerExit One"), 0);
  EXPECT_EQ(logOne.Count("TriggerExit A"), 0);
  EXPECT_EQ(logB.Count("TriggerExit Two"), 0);
  // The counts are taken after the colliders are gone; five more steps must add nothing to them.
  const int staysA = logA.Count("TriggerStay One");
  const int staysB = logB.Count("TriggerStay Two");
  Steps(5);
  EXPECT_EQ(logA.Count("TriggerStay One"), staysA);
  EXPECT_EQ(logB.Count("TriggerStay Two"), staysB);

  // Enabling it again is a new contact.
  one.GetComponent<CapsuleCollider>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(logA.Count("TriggerEnter One"), 2);
  // Even when it is off for no step at all.
  one.GetComponent<CapsuleCollider>()->SetEnabled(false);
  // Both calls happen between two steps, so the simulation never steps with the collider off. The
  // contact must still start afresh, giving a third enter and no exit.
  one.GetComponent<CapsuleCollider>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(logA.Count("TriggerEnter One"), 3);
  EXPECT_EQ(logA.Count("TriggerExit One"), 0);
}

// The racer is deactivated after 0.1 s, still in the air, so the one floor enter counted at the
// end comes from the landing after it returns.
TEST_F(ContactTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
  Box("Floor", {0, 0, 0}, {10, 1, 10});
  Rigidbody& racer = Racer("Racer", {0, 5, 0});
  auto& log = racer.gameObject().AddComponent<ContactLog>();
  Steps(5);
  racer.gameObject().SetActive(false);
  // The height is compared exactly afterwards, as a body outside the simulation must not move at
  // all.
  const float y = racer.position().y;
  Steps(50);
  EXPECT_EQ(racer.position().y, y);  // out of the simulation: no fall
  EXPECT_FALSE(racer.inSimulation());
  racer.gameObject().SetActive(true);
  Steps(100);
  // The floor's top is at 0.5 and the racer's centre rests 1 m above it.
  EXPECT_NEAR(racer.position().y, 1.5f, 0.03f);
  EXPECT_EQ(log.Count("CollisionEnter Floor"), 1);
}

TEST_F(ContactTest, RacersInTheRacerLayerPassThroughEachOtherButNotTheGround) {
  const int racers = physics.LayerNamed("racer");
  // The floor stays in the default layer, 0. If the racer layer were 0 too, ignoring it against
  // itself would also cut the racers off from the floor.
  ASSERT_GT(racers, 0);
  physics.IgnoreLayerCollision(racers, racers);
  Box("Floor", {0, 0, 0}, {10, 1, 40});
  Rigidbody& fast = Racer("Fast", {0, 1.5f, 0});
  Rigidbody& slow = Racer("Slow", {0, 1.5f, 3});
  Rigidbody& other = Racer("Other", {3, 1.5f, 3});  // default layer: collides with everyone
  fast.GetComponent<CapsuleCollider>()->SetLayer(racers);
  slow.GetComponent<CapsuleCollider>()->SetLayer(racers);
  auto& log = fast.gameObject().AddComponent<ContactLog>();
  for (int i = 0; i < 100; ++i) {
    fast.MovePosition(fast.position() + glm::vec3(0, 0, 0.2f));
    Steps(1);
  }
  EXPECT_GT(fast.position().z, 15.0f);  // straight through the slow one
  EXPECT_NEAR(slow.position().z, 3.0f, 1e-3f);
  EXPECT_EQ(log.Count("CollisionEnter Slow"), 0);
  EXPECT_GT(log.Count("CollisionStay Floor"), 50);
  EXPECT_FALSE(physics.LayersCollide(racers, racers));
  // Ignoring the layer against itself must leave its pairing with layer 0 alone.
  EXPECT_TRUE(physics.LayersCollide(racers, 0));
  (void)other;
}

// The body is on the parent and the collider on the child, so one contact concerns two objects.
// Both must hear it, and hear each enter once.
TEST_F(ContactTest, HooksReachTheCollidersObjectAndTheBodysObject) {
  Box("Floor", {0, 0, 0}, {10, 1, 10});
  Box("Gate", {0, 1, 0}, {10, 2, 10}, true);
  GameObject& root = world.CreateObject("Hunter");
  root.transform().SetPosition({0, 3, 0});
  root.AddComponent<Rigidbody>();
  auto& rootLog = root.AddComponent<ContactLog>();
  GameObject& foot = world.CreateObject("Foot", &root.transform());
  foot.AddComponent<BoxCollider>();
  auto& footLog = foot.AddComponent<ContactLog>();
  footLog.SetEnabled(false);  // contacts reach disabled components too
  Steps(100);

  for (ContactLog* log : {&rootLog, &footLog}) {
    EXPECT_EQ(log->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(log->Count("TriggerEnter Gate"), 1);
    EXPECT_GT(log->Count("CollisionStay Floor"), 10);
  }
}

TEST_F(ContactTest, CollisionCarriesOtherBodyPointsNormalAndImpact) {
  Box("Floor", {0, 0, 0}, {10, 1, 10});
  Rigidbody& ball = Racer("Ball", {0, 3, 0});

  // Keeps copies of the collisions so that their fields can be checked after the run.
  struct Catch : Component {
    std::vector<Collision> hits;
    void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
  };
  auto& mine = ball.gameObject().AddComponent<Catch>();
  auto& floors = world.Find("Floor")->AddComponent<Catch>();
  Steps(100);

  ASSERT_EQ(mine.hits.size(), 1u);
  const Collision& c = mine.hits[0];
  EXPECT_EQ(c.collider->name(), "Floor");
  // The floor has a collider but no Rigidbody, so this is empty; the floor's own record names the
  // ball's body.
  EXPECT_FALSE(c.rigidbody);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor up to the ball
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.2f);
  EXPECT_LT(c.relativeVelocity.y, -4.0f);  // it fell about 1 m
  EXPECT_GT(c.impulse.y, 0.0f);

  ASSERT_EQ(floors.hits.size(), 1u);
  EXPECT_EQ(floors.hits[0].rigidbody.get(), &ball);
  // Each side gets the contact from its own point of view: the normal points from the other object
  // towards the receiver, and the relative velocity is the receiver's minus the other's. Both
  // therefore change sign between ball and floor.
  EXPECT_NEAR(floors.hits[0].contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_GT(floors.hits[0].relativeVelocity.y, 4.0f);
}

// Destroys or deactivates the other side from inside a hook, as game code does.
class Smasher : public Component {
 public:
  bool deactivate = false;
  int calls = 0;
  void OnTriggerEnter(Collider& other) override {
    ++calls;
    if (deactivate)
      other.gameObject().SetActive(false);
    else
      world().Destroy(other.gameObject());
  }
};

// All three pieces start inside the zone, so their enters are due together. Removing one from
// within its hook must not lose the calls for the others, hence exactly 3.
TEST_F(ContactTest, HooksMayDestroyOrDeactivateWhatTheyTouch) {
  for (bool deactivate : {false, true}) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& smasher = zone.AddComponent<Smasher>();
    smasher.deactivate = deactivate;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 3; ++i) {
      Rigidbody& r = Racer("Piece", {0, 0, i * 0.5f});
      r.SetUseGravity(false);
      logs.push_back(&r.gameObject().AddComponent<ContactLog>());
    }
    Steps(5);
    EXPECT_EQ(smasher.calls, 3) << deactivate;
    // The logs are read just in this case, because in the other one they were destroyed along with
    // their pieces and the pointers no longer lead anywhere.
    if (deactivate) {
      for (ContactLog* log : logs) EXPECT_EQ(log->Count("TriggerExit Zone"), 0);
    }
    // The next round puts another zone in the same place, so this one and its Smasher have to be
    // gone first or both would act on the new pieces.
    world.Destroy(zone);
    Frames(1);
  }
}

// Component order matters here: LogA sits before Stopper and hears the contact in every case,
// while LogB and LogRoot come after it and show whether the calls went on.
TEST_F(ContactTest, AHookThatTakesThePairOutStopsTheCallsAfterIt) {
  // Foot (a child collider of Hunter's body): LogA, its collider, Stopper, LogB; Hunter: its
  // body, LogRoot. Stopper acts on the first contact with the floor.
  struct Stopper : Component {
    std::function<void()> act;
    void OnCollisionEnter(const Collision& /*c*/) override {
      if (act) act();
      // Makes the action run once, and lets the test see from the empty function that it ran.
      // Clearing it after the call keeps the lambda alive while it executes.
      act = nullptr;
    }
  };
  struct Case {
    const char* action;
    int laterCalls;  // on LogB and on LogRoot
  };
  // Disabling the body leaves the collider and its object in place, and the remaining calls for
  // this contact are still made. The other two take the collider itself out, so they stop.
  const Case cases[] = {{"own collider disabled", 0}, {"own object deactivated", 0}, {"body disabled", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    GameObject& floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& root = world.CreateObject("Hunter");
    root.transform().SetPosition({0, 1.6f, 0});
    auto& body = root.AddComponent<Rigidbody>();
    auto& rootLog = root.AddComponent<ContactLog>();
    GameObject& foot = world.CreateObject("Foot", &root.transform());
    auto& logA = foot.AddComponent<ContactLog>();
    auto& box = foot.AddComponent<BoxCollider>();
    auto& stopper = foot.AddComponent<Stopper>();
    auto& logB = foot.AddComponent<ContactLog>();
    const std::string action = c.action;
    stopper.act = [&, action] {
      if (action == "own collider disabled") box.SetEnabled(false);
      if (action == "own object deactivated") foot.SetActive(false);
      if (action == "body disabled") body.SetEnabled(false);
    };
    // 0.6 s allows a free fall of about 1.8 m, more than the 1.1 m between the start height and
    // the floor's top.
    Steps(30);

    EXPECT_EQ(logA.Count("CollisionEnter Floor"), 1);
    EXPECT_FALSE(stopper.act);
    EXPECT_EQ(logB.Count("CollisionEnter Floor"), c.laterCalls);
    EXPECT_EQ(rootLog.Count("CollisionEnter Floor"), c.laterCalls);
    world.Destroy(root);
    world.Destroy(floor);
    Frames(1);
  }
}

// Moving the ground must wake the sleeper, or it would hang in the air. The two colliders did
// separate, so here an exit is due.
TEST_F(ContactTest, StaticColliderMovedByCodeStopsBeingTouched) {
  GameObject& path = Box("Path", {0, 0, 0}, {4, 1, 4});
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  auto& log = racer.gameObject().AddComponent<ContactLog>();
  Steps(200);
  ASSERT_TRUE(racer.IsSleeping());
  path.transform().SetPosition({0, 0, 20});  // the walkway slides away
  Steps(50);
  EXPECT_LT(racer.position().y, -1.0f);
  EXPECT_EQ(log.Count("CollisionExit Path"), 1);
}

// The counterpart to moving the ground away: the sleeper must wake and fall as well, but a
// disabled collider gives no exit.
TEST_F(ContactTest, DisablingTheGroundUnderASleepingBodyDropsIt) {
  GameObject& path = Box("Path", {0, 0, 0}, {4, 1, 4});
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  auto& log = racer.gameObject().AddComponent<ContactLog>();
  Steps(200);
  ASSERT_TRUE(racer.IsSleeping());
  path.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(50);
  EXPECT_LT(racer.position().y, -1.0f);
  EXPECT_EQ(log.Count("CollisionExit Path"), 0);
}

// Toggling the object makes both components enter the simulation a second time, yet the count
// stays at 2: one error for the body and one for the box.
TEST_F(ContactTest, NoPhysicsWorldLogsOneErrorPerComponentAndDoesNothing) {
  World bare;
  support::LogCapture capture;
  GameObject& go = bare.CreateObject("Lonely");
  auto& body = go.AddComponent<Rigidbody>();
  auto& box = go.AddComponent<BoxCollider>();
  go.SetActive(false);
  go.SetActive(true);
  bare.Frame(1.0 / 60.0);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_FALSE(body.inSimulation());
  EXPECT_FALSE(box.inSimulation());
  // `bare` is destroyed when this test body ends, before the fixture is torn down, so the
  // fixture's world is made the active one first.
  world.MakeActive();
}

}  // namespace
}  // namespace engine::test
