/*
 * Drives tweens through a real World at a fixed 60 frames a second and reads the results back from
 * transforms and callbacks. Starting a tween registers it with the TweenManager, which advances it
 * on each World::Frame, so nothing moves until frames are run. Times in the tests are thus whole
 * numbers of frames and many results can be compared exactly. Later tests cover what may happen to
 * a running tween: its target or owner destroyed, cancelling, new tweens started from callbacks,
 * and bad options.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Durations below are chosen against this step: 0.25 s is 15 frames and 0.5 s is 30.
constexpr double kFrame = 1.0 / 60.0;

// Each test gets a fresh world with a manager and one object, so frame counts and tween counts
// start from zero.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    Log::SetStderrEnabled(false);
    world.AddSystem<TweenManager>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest frame instead of cutting off, since a product such as 0.35 × 60 may come
  // out a hair below the whole number and lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
  // Dereferences without a check, relying on the constructor having added the system.
  TweenManager& manager() { return *world.GetSystem<TweenManager>(); }

  World world;
  // Must stay below `world`, which has to be constructed before it can create the object.
  GameObject& box = world.CreateObject("box");
};

// The same turn, whichever sign the quaternion has.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }
// The expected turn for the spin tests. It is compared with SameRotation, since angles a full turn
// apart give quaternions of opposite sign.
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// 0.35 s is 21 frames, so the tween is still short of its end after 20 and finishes on the next
// one.
TEST_F(TweenTest, MoveReachesTheExactEndValueAndCompletesOnce) {
  // -3 + (0.42 - -3) × 1 is not 0.42 in floats: the end must be set, not computed.
  box.transform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
  int completions = 0;
  Tween::MoveLocalX(box, 0.42f, 0.35f).OnComplete([&] { ++completions; });
  Frames(20);  // 0.333 s
  EXPECT_LT(box.transform().localPosition().x, 0.42f);
  EXPECT_GT(box.transform().localPosition().x, 0.41f);  // easeOutExpo by default: nearly there
  Frames(1);
  EXPECT_EQ(box.transform().localPosition().x, 0.42f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(box));
  // Frames beyond the end must not fire the completion again.
  Frames(10);
  EXPECT_EQ(completions, 1);
}

// Neither a duration nor an ease is given, so the quarter-second value exposes both defaults:
// another duration or another curve would give a different height.
TEST_F(TweenTest, DefaultsAreOneSecondAndEaseOutExpo) {
  Tween::MoveLocalY(box, 1.0f);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localPosition().y, EvaluateEase(Ease::OutExpo, 0.25f), 1e-4f);
  Seconds(0.75);
  EXPECT_EQ(box.transform().localPosition().y, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(box));
}

// Two objects are needed so that the two eases can be read at the same moment. The halfway value
// separates them: linear gives 0.5, while OutExpo is already close to 1.
TEST_F(TweenTest, EaseByNameAndUnknownNameFallsBackWithAWarning) {
  support::LogCapture capture;
  GameObject& other = world.CreateObject("other");
  Tween::MoveLocalX(box, 1.0f, 1.0f).SetEase("linear");
  Tween::MoveLocalX(other, 1.0f, 1.0f).SetEase("easeOutWobble");
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(other.transform().localPosition().x, EvaluateEase(Ease::OutExpo, 0.5f), 1e-4f);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Tween: unknown ease 'easeOutWobble'; using easeOutExpo."), 1);
}

// The duration is that of one way, so a round trip takes 1 s. Halfway there and halfway back both
// give 0.875.
TEST_F(TweenTest, PingPongScaleReturnsToItsStartAfterTwoDurations) {
  box.transform().SetLocalScale(glm::vec3(1.0f));
  Tween::Scale(box, glm::vec3(0.75f), 0.5f).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localScale().x, 0.875f, 1e-4f);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localScale().x, 0.75f, 1e-4f);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localScale().x, 0.875f, 1e-4f);
  Seconds(0.25);
  EXPECT_TRUE(ApproximatelyEqual(box.transform().localScale(), glm::vec3(1.0f)));
  // Endless: the next round trip runs the same way.
  Seconds(10.5);
  EXPECT_NEAR(box.transform().localScale().x, 0.75f, 1e-3f);
  EXPECT_TRUE(Tween::IsTweening(box));
}

// The count means different things: Loop with 2 makes two passes from the start value, PingPong
// with 1 makes one trip there and back. Both last 1 s, but the first ends at 2 and the second at
// 0.
TEST_F(TweenTest, CountedLoopsEndWhereTheirLastPassEnds) {
  GameObject& pong = world.CreateObject("pong");
  int loopDone = 0;
  int pongDone = 0;
  Tween::MoveLocalX(box, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoop(LoopType::Loop, 2).OnComplete([&] { ++loopDone; });
  Tween::MoveLocalX(pong, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoop(LoopType::PingPong, 1).OnComplete([&] {
    ++pongDone;
  });
  // Halfway through the second pass: the loop has climbed again from 0 to 1, and the other has
  // come back from 2 to 1.
  Seconds(0.75);  // the loop restarted from its start value
  EXPECT_NEAR(box.transform().localPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(pong.transform().localPosition().x, 1.0f, 1e-3f);  // on the way back
  Seconds(0.25);
  // Exact equality again: both kinds of loop set their final value instead of computing it.
  EXPECT_EQ(box.transform().localPosition().x, 2.0f);
  EXPECT_EQ(pong.transform().localPosition().x, 0.0f);
  EXPECT_EQ(loopDone, 1);
  EXPECT_EQ(pongDone, 1);
  // Finished tweens are removed from the manager, not just left idle.
  EXPECT_EQ(manager().count(), 0u);
}

// Time runs at zero speed first and at double speed after that. The unscaled tween covers 0.5 s
// and then 0.25 s of real time; the scaled one stands still and then covers 0.25 × 2 = 0.5 s.
TEST_F(TweenTest, UnscaledTweenAdvancesAtTimeScaleZeroAndScaledOneDoesNot) {
  GameObject& paused = world.CreateObject("paused");
  Tween::MoveLocalX(box, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Tween::MoveLocalX(paused, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.SetTimeScale(0.0f);
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(paused.transform().localPosition().x, 0.0f);
  world.SetTimeScale(2.0f);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localPosition().x, 0.75f, 1e-4f);  // real time, not doubled
  EXPECT_NEAR(paused.transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RotateByWholeTurnAtSpeedLoopsEndlessly) {
  // 360 degrees at 2 degrees a second: 180 s a turn, spinning on without a jump.
  Tween::RotateBy(box, glm::vec3(0, 1, 0), 360.0f).SetSpeed(2.0f).SetEase(Ease::Linear).SetLoop(LoopType::Loop);
  // Times are spread over several turns to catch a jump where one turn passes into the next. At
  // 405 s two turns of 180 s are done and 45 s × 2 = 90 degrees remain; at 630 s it is three turns
  // and 180 degrees.
  const struct {
    double at;       // seconds since the start
    float expected;  // degrees about y
  } kChecks[] = {{45.0, 90.0f}, {135.0, 270.0f}, {225.0, 90.0f}, {405.0, 90.0f}, {630.0, 180.0f}};
  double now = 0.0;
  for (const auto& c : kChecks) {
    // World time runs on between checks, so only the difference to the previous one is simulated.
    Seconds(c.at - now);
    now = c.at;
    EXPECT_TRUE(SameRotation(box.transform().localRotation(), AboutY(c.expected)))
        << "at " << c.at << " s the angle is " << box.transform().localEulerAngles().y;
  }
  EXPECT_TRUE(Tween::IsTweening(box));
}

TEST_F(TweenTest, RotateByFastLoopKeepsFourTurnsASecond) {
  int completions = 0;
  Tween::RotateBy(box, glm::vec3(0, 1, 0), 360.0f, 0.25f).SetEase(Ease::Linear).SetLoop(LoopType::Loop).OnComplete([&] {
    ++completions;
  });
  // 605 frames. A turn takes 15, so 40 turns use 600 and the remaining 5 are a third of a turn,
  // 120 degrees. Time lost at each restart would add up over forty turns and show here.
  Seconds(10.0 + 1.0 / 12.0);  // forty turns and a third of one
  EXPECT_TRUE(SameRotation(box.transform().localRotation(), AboutY(120.0f)));
  // An endless loop has no completion, however many turns it makes.
  EXPECT_EQ(completions, 0);
}

// The first part turns y from 350 to 10, which is 20 degrees forwards, not 340 back. The second
// part turns two world axes at once and must leave the third alone.
TEST_F(TweenTest, RotateToTakesTheShortWayOnEachAxisAndLeavesTheOthers) {
  box.transform().SetLocalEulerAngles({20.0f, -10.0f, 0.0f});  // y reads back as 350
  Tween::RotateLocalY(box, 10.0f, 1.0f).SetEase(Ease::Linear);
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localEulerAngles().y, 0.0f, 1e-3f);  // through 0, not through 180
  EXPECT_NEAR(box.transform().localEulerAngles().x, 20.0f, 1e-3f);
  Seconds(0.5);
  EXPECT_TRUE(SameRotation(box.transform().localRotation(), EulerToQuat({20.0f, 10.0f, 0.0f})));

  GameObject& rig = world.CreateObject("rig");
  rig.transform().SetEulerAngles({15.0f, 90.0f, 5.0f});
  // x goes from 15 to 0 and y from 90 to -180, the same direction as 180. z is not among the axes,
  // so it keeps its 5 degrees and the 0 given for it is ignored.
  Tween::RotateAxes(rig, Space::World, Axes::XY, {0.0f, -180.0f, 0.0f}, 1.0f);
  Seconds(1.0);
  EXPECT_TRUE(SameRotation(rig.transform().rotation(), EulerToQuat({0.0f, 180.0f, 5.0f})));
}

// Two seconds are run for a tween of one. Exactly 60 updates means one per frame, none for the
// start value and none after the end.
TEST_F(TweenTest, ValueTweenReportsMonotoneValuesAndCompletesOnce) {
  std::vector<float> values;
  int completions = 0;
  Tween::Value(box, 5.0f, 0.0f, 1.0f)
      .SetEase(Ease::Linear)
      .OnUpdate([&](float v) { values.push_back(v); })
      .OnComplete([&] { ++completions; });
  Seconds(2.0);
  ASSERT_EQ(values.size(), 60u);
  // The first report comes after a step has been taken, so it is already below 5.
  EXPECT_LT(values.front(), 5.0f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i], values[i - 1]) << i;
  // The last update carries the exact end value, and nothing needs to be read from the completion.
  EXPECT_EQ(values.back(), 0.0f);
  EXPECT_EQ(completions, 1);
}

// These tweens change nothing on the object itself; their values arrive through the callbacks.
// Alpha runs from 0.9 to 1, so it is 0.95 halfway.
TEST_F(TweenTest, ColourAndVectorValuesReachTheirEnds) {
  glm::vec4 colour(0.0f);
  glm::vec3 vector(0.0f);
  Tween::Color(box, {0.0f, 0.0f, 0.0f, 0.9f}, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f)
      .SetEase(Ease::Linear)
      .OnUpdateColor([&](const glm::vec4& c) { colour = c; });
  Tween::Value(box, glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 3.0f), 1.0f).OnUpdateVector([&](const glm::vec3& v) {
    vector = v;
  });
  Seconds(0.5);
  EXPECT_NEAR(colour.w, 0.95f, 1e-4f);
  Seconds(0.5);
  // Exact, like the ends of the transform tweens.
  EXPECT_EQ(colour, glm::vec4(1.0f));
  EXPECT_EQ(vector, glm::vec3(1.0f, 2.0f, 3.0f));
}

// The start value is read when the delay is over, not when the tween is created. Otherwise it
// would run from 0 and wipe out the move made while waiting.
TEST_F(TweenTest, DelayedTweenStartsAfterItsDelayFromTheValueThen) {
  int startedOnFrame = -1;
  Tween::MoveLocalY(box, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    startedOnFrame = static_cast<int>(world.time().frameCount);
  });
  Frames(10);
  box.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});  // moved during the delay
  // 29 frames so far, one short of the delay of 30, so nothing has been written to the object yet.
  Frames(19);
  EXPECT_EQ(startedOnFrame, -1);
  EXPECT_EQ(box.transform().localPosition().y, 3.0f);
  Frames(1);
  // The frame that uses up the delay also calls OnStart.
  EXPECT_EQ(startedOnFrame, 30);
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localPosition().y, 2.0f, 1e-3f);  // halfway from 3 to 1
  Seconds(0.5);
  EXPECT_EQ(box.transform().localPosition().y, 1.0f);
}

TEST_F(TweenTest, PunchScalePeaksEarlyAndEndsExactlyAtTheStart) {
  // The second start is uneven, with y above the target and x and z below it, so the axes have to
  // move in different directions and each return to its own value.
  struct Case {
    glm::vec3 start;
  } cases[] = {{glm::vec3(1.0f)}, {glm::vec3(0.5f, 2.0f, 1.0f)}};
  for (const Case& c : cases) {
    box.transform().SetLocalScale(c.start);
    Tween::PunchScale(box, glm::vec3(1.3f), 1.0f);
    float peak = 0.0f;
    int peakFrame = 0;
    // One frame at a time, to find the frame in which x is largest.
    for (int f = 1; f <= 60; ++f) {
      Frames(1);
      if (box.transform().localScale().x > peak) {
        peak = box.transform().localScale().x;
        peakFrame = f;
      }
    }
    // The curve's peak is 0.9976 of the way to the target. From 1.0 that is 1 + 0.3 × 0.9976 =
    // 1.299, and from 0.5 it is 0.5 + 0.8 × 0.9976 = 1.298.
    EXPECT_NEAR(peak, c.start.x + (1.3f - c.start.x) * 0.9976f, 0.005f);
    // Frames fall on a grid, so the observed peak may be up to one frame away from the curve's.
    EXPECT_NEAR(peakFrame / 60.0, 0.112586, 1.0 / 60.0);  // about 11 % of the time
    EXPECT_EQ(box.transform().localScale(), c.start);
    EXPECT_FALSE(Tween::IsTweening(box));
  }
}

// The distance from start to target is the swing: 0.5 up at a quarter of the time and 0.5 down at
// three quarters. z has the same start and target, so it must not move.
TEST_F(TweenTest, ShakeScaleSwingsBothWaysAndEndsAtTheStart) {
  box.transform().SetLocalScale(glm::vec3(1.0f));
  Tween::ShakeScale(box, glm::vec3(1.5f, 1.5f, 1.0f), 1.0f);
  Seconds(0.25);
  EXPECT_NEAR(box.transform().localScale().x, 1.5f, 1e-3f);
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localScale().x, 0.5f, 1e-3f);
  EXPECT_EQ(box.transform().localScale().z, 1.0f);
  Seconds(0.25);
  EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));
}

// Neither an update nor a completion may reach the callbacks once the target is gone, and the
// manager must have let go of the tween.
TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutCallbacks) {
  int updates = 0;
  int completions = 0;
  Tween::MoveLocalX(box, 1.0f, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completions; });
  Frames(5);
  world.Destroy(box);
  Frames(1);  // the object goes at the end of this frame; its tween still ran in it
  // Taken after the last frame in which the object existed, so any later call shows as a
  // difference.
  const int updatesBefore = updates;
  Seconds(2.0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager().count(), 0u);
}

// Switching an object off does not pause its tweens; only destroying it or cancelling stops them.
TEST_F(TweenTest, TweenGoesOnWhileTheTargetIsInactive) {
  box.SetActive(false);
  Tween::MoveLocalX(box, 1.0f, 0.5f);
  Seconds(0.5);
  EXPECT_EQ(box.transform().localPosition().x, 1.0f);
}

// The callback depends on an object other than the target. When that object goes, only the
// callback is skipped, so code that captures an owner should name it here.
TEST_F(TweenTest, CallbackOfAGoneOwnerIsSkipped) {
  GameObject& owner = world.CreateObject("owner");
  int calls = 0;
  Tween::MoveLocalX(box, 1.0f, 1.0f).OnComplete([&] { ++calls; }, &owner);
  Frames(2);
  world.Destroy(owner);
  Seconds(1.0);
  EXPECT_EQ(box.transform().localPosition().x, 1.0f);  // the tween itself ran on
  EXPECT_EQ(calls, 0);
}

// One of the object's tweens is running and the other is still waiting out its delay. Both must
// go, while the tween on another object runs to its end.
TEST_F(TweenTest, CancelAllStopsEveryTweenOfThatObjectOnly) {
  GameObject& other = world.CreateObject("other");
  Tween::MoveLocalX(box, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween::Scale(box, glm::vec3(2.0f), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Tween::MoveLocalX(other, 1.0f, 1.0f).SetEase(Ease::Linear);
  Seconds(0.25);
  ASSERT_TRUE(Tween::IsTweening(box));
  Tween::CancelAll(box);
  EXPECT_FALSE(Tween::IsTweening(box));
  EXPECT_TRUE(Tween::IsTweening(other));
  Seconds(1.0);
  EXPECT_NEAR(box.transform().localPosition().x, 0.25f, 1e-4f);  // stopped where it was
  EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));      // the delayed one never started
  // Proves that the cancellation did not reach beyond the object it was given.
  EXPECT_EQ(other.transform().localPosition().x, 1.0f);
}

// Two tweens on one object, one per axis. Stopping x by its id leaves y running to its end.
TEST_F(TweenTest, CancelByIdStopsOnlyThatTween) {
  TweenHandle x = Tween::MoveLocalX(box, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween::MoveLocalY(box, 1.0f, 1.0f).SetEase(Ease::Linear);
  Seconds(0.5);
  Tween::Cancel(x.id());
  EXPECT_FALSE(x.running());
  // Using the handle after the stop must be harmless, and x has to stay at the 0.5 it had reached.
  x.SetEase(Ease::InBack);  // a handle of a stopped tween does nothing
  Seconds(0.5);
  EXPECT_NEAR(box.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(box.transform().localPosition().y, 1.0f);
}

// The duration follows from the distance to cover: 25 / 10 = 2.5 s, which is 150 frames. Running
// for 3 s leaves room to notice a late finish.
TEST_F(TweenTest, SpeedGivesDistanceOverSpeed) {
  // A javelin at 10 units a second over 25 units: 2.5 s.
  GameObject& javelin = world.CreateObject("javelin");
  int doneOnFrame = -1;
  Tween::Move(javelin, {0.0f, 0.0f, 25.0f}).SetSpeed(10.0f).OnComplete([&] {
    doneOnFrame = static_cast<int>(world.time().frameCount);
  });
  Seconds(3.0);
  EXPECT_EQ(doneOnFrame, 150);
  EXPECT_EQ(javelin.transform().position(), glm::vec3(0.0f, 0.0f, 25.0f));
}

// Other code moves x and z in the middle of a y tween. The tween may write only its own axis and
// must take the others as they are on each frame, or it would put back old values.
TEST_F(TweenTest, PerAxisTweensDriveOnlyTheirAxes) {
  box.transform().SetLocalScale({0.0f, 0.0f, 0.5f});
  Tween::ScaleXY(box, 1.0f, 1.0f, 0.4f);
  Tween::MoveLocalY(box, 1.0f, 0.5f);
  Frames(10);
  // y is passed back as it is, so that only the two untweened axes change.
  box.transform().SetLocalPosition({4.0f, box.transform().localPosition().y, -2.0f});  // code moves x and z
  Seconds(0.5);
  EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f, 1.0f, 0.5f));
  EXPECT_EQ(box.transform().localPosition(), glm::vec3(4.0f, 1.0f, -2.0f));

  GameObject& flip = world.CreateObject("flip");
  // Zero is a valid target, and the other two axes keep their scale of 1.
  Tween::ScaleX(flip, 0.0f, 0.25f);
  Seconds(0.25);
  EXPECT_EQ(flip.transform().localScale(), glm::vec3(0.0f, 1.0f, 1.0f));
}

// The parent sits at x = 10 with a scale of 2. A world height of 5 therefore needs a local height
// of 5 / 2 = 2.5.
TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  parent.transform().SetLocalScale(glm::vec3(2.0f));
  // With false the box keeps its local zero, which puts it at the parent's position and explains
  // the 10 expected below.
  box.transform().SetParent(&parent.transform(), false);
  Tween::MoveY(box, 5.0f, 0.5f);
  Seconds(0.5);
  EXPECT_TRUE(ApproximatelyEqual(box.transform().position(), {10.0f, 5.0f, 0.0f}));
  EXPECT_NEAR(box.transform().localPosition().y, 2.5f, 1e-5f);
}

// Callbacks run while the manager is going through its tweens, so adding and removing tweens there
// must not upset the pass. The cases are a tween that starts its successor, one that cancels
// another, and one that cancels its own object's tweens.
TEST_F(TweenTest, CallbacksMayStartAndCancelTweensDuringThePass) {
  // A sway that restarts itself on completion, as a penguin's slide does.
  int swings = 0;
  // Captures itself by reference in order to pass itself on. The variable must outlive the frames
  // run below, since each completion calls back into it.
  std::function<void()> swing = [&] {
    ++swings;
    const float to = swings % 2 ? 0.5f : -0.5f;
    Tween::MoveLocalX(box, to, 0.25f).SetEase(Ease::Linear).OnComplete(swing);
  };
  swing();
  GameObject& victim = world.CreateObject("victim");
  // Far too long to finish within the second that is run, so a stop can only come from the cancel.
  TweenHandle doomed = Tween::MoveLocalX(victim, 1.0f, 10.0f);
  GameObject& killer = world.CreateObject("killer");
  Tween::MoveLocalX(killer, 1.0f, 0.1f).OnComplete([&] {
    doomed.Cancel();
    // Has to come before the Scale below, or it would cancel that new tween as well.
    Tween::CancelAll(killer);  // cancelling what has just ended is harmless
    Tween::Scale(killer, glm::vec3(3.0f), 0.1f);
  });
  Seconds(1.0);
  // Calls at 0, 0.25, 0.5, 0.75 and 1.0 s. Each successor gets its full 15 frames, with none lost
  // or skipped at the handover.
  EXPECT_EQ(swings, 5);  // the first call, then one per 0.25 s
  EXPECT_FALSE(doomed.running());
  EXPECT_LT(victim.transform().localPosition().x, 1.0f);
  EXPECT_EQ(killer.transform().localScale(), glm::vec3(3.0f));
}

// The handle returned is not running, and the chained options must be harmless on it. Exactly one
// error is expected, so those calls add none of their own.
TEST_F(TweenTest, WithoutAManagerStartingLogsAnErrorAndDoesNothing) {
  Log::SetStderrEnabled(false);
  support::LogCapture capture;
  // A second world without the system, because the fixture's own already has one.
  World bare;
  GameObject& lone = bare.CreateObject("lone");
  TweenHandle h = Tween::MoveLocalX(lone, 1.0f).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(h.running());
  EXPECT_EQ(capture.Count(LogLevel::Error,
                          "Tween: the world has no TweenManager; add one with World::AddSystem<TweenManager>() at "
                          "start-up."),
            1);
  bare.Frame(kFrame);
  EXPECT_EQ(lone.transform().localPosition().x, 0.0f);
  capture.Stop();
  // Another World was created in this test, so the fixture's is made the active one again before
  // it is torn down.
  world.MakeActive();
}

// Three bad values, three warnings: a negative duration, a speed of zero and a negative delay.
// None of them prevents the tween from running.
TEST_F(TweenTest, BadOptionsWarnAndKeepWorking) {
  support::LogCapture capture;
  Tween::MoveLocalX(box, 1.0f, -2.0f).SetSpeed(0.0f).SetDelay(-1.0f);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
  // A single frame is enough: there is no delay left and no time to spend, so the end value is set
  // at once.
  Frames(1);
  EXPECT_EQ(box.transform().localPosition().x, 1.0f);  // zero duration: straight to the end
}

}  // namespace
}  // namespace engine
