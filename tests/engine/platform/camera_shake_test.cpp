/*
 * Tests camera shake from the bottom up: the noise function, the fade states of one shake, and the
 * component that sums the running shakes into its object's local transform. The instance tests
 * call Update by hand with a fixed step, so expected fade levels are plain fractions of frame
 * counts. The component tests run whole World frames with the shaker on a child of a rig, which
 * shows that the parent's own placement is left alone.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/platform/CameraShakeInstance.h"
#include "engine/platform/CameraShaker.h"
#include "engine/platform/PerlinNoise.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(PerlinNoise, SmoothBoundedAndZeroOnTheLattice) {
  // Both extremes start on the wrong side of the expected range, so the first samples replace
  // them.
  float lowest = 1.0f;
  float highest = -1.0f;
  float steepest = 0.0f;
  float previous = PerlinNoise::Sample(-300.0f, 0.37f);
  for (int i = 1; i <= 600000; ++i) {
    const float x = -300.0f + 0.001f * static_cast<float>(i);
    // The second coordinate drifts from 0.37 to just under 0.87 and jumps back every 5000 samples.
    // That covers more of the plane, but the jump would spoil a slope, so steepness is measured on
    // the separate fixed line below.
    const float v = PerlinNoise::Sample(x, 0.37f + 0.0001f * static_cast<float>(i % 5000));
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float along = PerlinNoise::Sample(x, 0.37f);
    steepest = std::max(steepest, std::abs(along - previous) / 0.001f);
    previous = along;
  }
  EXPECT_GE(lowest, -0.5f);
  EXPECT_LE(highest, 0.5f);
  EXPECT_LT(lowest, -0.3f);  // it does use its range
  EXPECT_GT(highest, 0.3f);
  EXPECT_LT(steepest, 2.0f);  // no jumps: the slope stays bounded
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) EXPECT_EQ(PerlinNoise::Sample(static_cast<float>(x), static_cast<float>(y)), 0.0f);
  EXPECT_EQ(PerlinNoise::Sample(12.34f, 5.67f), PerlinNoise::Sample(12.34f, 5.67f));
  // A shift of one whole unit changes the value, so the pattern does not repeat from cell to cell.
  EXPECT_NE(PerlinNoise::Sample(12.34f, 5.67f), PerlinNoise::Sample(12.34f, 6.67f));
}

TEST(CameraShakeInstance, OneOffRampsInThenOutThenEnds) {
  // The third and fourth arguments are the fade times: 0.5 s is 30 frames in and 0.25 s is 15
  // frames out.
  auto shake = CameraShakeInstance::OneOff(2.0f, 3.0f, 0.5f, 0.25f, glm::vec3(10.0f, 20.0f, 30.0f));
  EXPECT_EQ(shake.state(), CameraShakeInstance::State::FadingIn);
  EXPECT_EQ(shake.fadeLevel(), 0.0f);
  for (int f = 1; f <= 30; ++f) {
    shake.Update(kFrame);
    EXPECT_NEAR(shake.fadeLevel(), std::min(1.0f, f / 30.0f), 1e-4f) << f;
  }
  // The update that reaches full level also moves on to the fade-out; a one-off has no holding
  // phase.
  EXPECT_EQ(shake.state(), CameraShakeInstance::State::FadingOut);
  // Stops one frame before the end of the 15-frame fade. The closing step is 1% longer, so that
  // rounding in the summed frame times cannot leave a sliver of fade.
  for (int f = 1; f <= 14; ++f) {
    shake.Update(kFrame);
    EXPECT_NEAR(shake.fadeLevel(), 1.0f - f / 15.0f, 1e-4f) << f;
  }
  EXPECT_FALSE(shake.finished());
  EXPECT_EQ(shake.Update(kFrame * 1.01f), glm::vec3(0.0f));  // the last frame of the fade is silent
  EXPECT_TRUE(shake.finished());
}

TEST(CameraShakeInstance, ZeroFadeTimesSwitchAtOnce) {
  auto sustained = CameraShakeInstance::Sustained(1.0f, 1.0f, 0.0f, glm::vec3(3.0f));
  EXPECT_EQ(sustained.state(), CameraShakeInstance::State::Sustained);
  EXPECT_EQ(sustained.fadeLevel(), 1.0f);
  // Ten seconds pass without a change: a sustained shake has no time limit of its own.
  for (int f = 0; f < 600; ++f) sustained.Update(kFrame);
  EXPECT_EQ(sustained.state(), CameraShakeInstance::State::Sustained);
  // A zero fade-out finishes the shake inside this call, before another Update.
  sustained.StartFadeOut(0.0f);
  EXPECT_TRUE(sustained.finished());
  EXPECT_EQ(sustained.Update(kFrame), glm::vec3(0.0f));

  // The switch's one-off: no fade-in, full strength on the first frame, 0.75 s out.
  auto oneOff = CameraShakeInstance::OneOff(5.0f, 7.5f, 0.0f, 0.75f, glm::vec3(7.0f));
  EXPECT_EQ(oneOff.state(), CameraShakeInstance::State::FadingOut);
  EXPECT_EQ(oneOff.fadeLevel(), 1.0f);
  oneOff.Update(kFrame);
  // One frame takes off (1/60) / 0.75 = 1/45, leaving about 0.978.
  EXPECT_NEAR(oneOff.fadeLevel(), 1.0f - kFrame / 0.75f, 1e-5f);
  // Makes 46 updates in all, one more than the 45 that the fade needs, to absorb rounding.
  for (int f = 0; f < 45; ++f) oneOff.Update(kFrame);
  EXPECT_TRUE(oneOff.finished());

  auto nothing = CameraShakeInstance::OneOff(5.0f, 7.5f, 0.0f, 0.0f, glm::vec3(7.0f));
  // With both fade times zero the shake is finished as soon as it is created.
  EXPECT_TRUE(nothing.finished());
  EXPECT_EQ(nothing.Update(kFrame), glm::vec3(0.0f));
}

TEST(CameraShakeInstance, SustainedHoldsUntilFadedOut) {
  auto rumble = CameraShakeInstance::Sustained(0.8f, 2.5f, 0.25f, glm::vec3(1.5f));
  for (int f = 0; f < 15; ++f) rumble.Update(kFrame);
  EXPECT_EQ(rumble.state(), CameraShakeInstance::State::Sustained);
  for (int f = 0; f < 600; ++f) rumble.Update(kFrame);
  // Exact equality holds because the level is capped at 1 and does not keep growing with time.
  EXPECT_EQ(rumble.fadeLevel(), 1.0f);
  rumble.StartFadeOut(0.5f);
  // 29 of the 30 fade-out frames; the slightly longer step below completes the fade despite
  // rounding.
  for (int f = 0; f < 29; ++f) rumble.Update(kFrame);
  EXPECT_FALSE(rumble.finished());
  rumble.Update(kFrame * 1.01f);
  EXPECT_TRUE(rumble.finished());
}

TEST(CameraShakeInstance, TickRunsAtRoughnessTimesTheFade) {
  auto full = CameraShakeInstance::Sustained(1.0f, 2.0f, 0.0f, glm::vec3(0.0f));
  auto fading = CameraShakeInstance::Sustained(1.0f, 2.0f, 1.0f, glm::vec3(0.0f));
  for (int f = 0; f < 60; ++f) {
    full.Update(kFrame);
    fading.Update(kFrame);
  }
  // At full fade the tick advances by roughness times time: 2 × 1 s = 2. The fading shake reaches
  // only about 1.017, and that sum requires each update to raise the fade before advancing the
  // tick.
  EXPECT_NEAR(full.tick(), 2.0, 1e-5);
  // Frame k of the fade-in ticks at fade k/60: 2 × (1/60) × (1 + … + 60) / 60.
  EXPECT_NEAR(fading.tick(), 2.0 * 1830.0 / 3600.0, 1e-4);

  // Still at roughness 0: the offset holds.
  auto still = CameraShakeInstance::Sustained(3.0f, 0.0f, 0.0f, glm::vec3(4.2f, 1.1f, 7.7f));
  const glm::vec3 first = still.Update(kFrame);
  // Rules out silence, which would also pass the check for an unchanging offset.
  EXPECT_NE(first, glm::vec3(0.0f));
  for (int f = 0; f < 10; ++f) EXPECT_EQ(still.Update(kFrame), first);
}

// Puts a shaker on a child of a displaced rig. The members are initialised in declaration order
// and each initialiser uses an earlier one, so the world has to stay first and the shaker after
// its object.
class CameraShakerTest : public ::testing::Test {
 protected:
  CameraShakerTest() {
    Log::SetStderrEnabled(false);
    // False keeps the child's local position, so it rests at zero under the rig.
    shakerObject.transform().SetParent(&rig.transform(), false);
    rig.transform().SetPosition({3.0f, 4.0f, -5.0f});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  const Transform& shakerTransform() const { return shakerObject.transform(); }

  World world{42};
  GameObject& rig = world.CreateObject("rig");
  GameObject& shakerObject = world.CreateObject("shake");
  CameraShaker& shaker = shakerObject.AddComponent<CameraShaker>();
};

TEST_F(CameraShakerTest, OffsetStaysWithinTheSumOfTheMagnitudesAndMovesSmoothly) {
  // The fade-out lasts 10 s, the same as the 600 frames below, so all three shakes contribute for
  // nearly the whole loop.
  shaker.Shake(5.0f, 7.5f, 0.0f, 10.0f);
  shaker.StartShake(0.8f, 2.5f, 0.25f);
  shaker.StartShake(2.0f, 1.0f, 1.0f);
  constexpr float kMagnitudes = 5.0f + 0.8f + 2.0f;
  glm::vec3 previous = shakerTransform().localPosition();
  float largest = 0.0f;
  float largestStep = 0.0f;
  for (int f = 0; f < 600; ++f) {
    Frames(1);
    const glm::vec3 p = shakerTransform().localPosition();
    for (int axis = 0; axis < 3; ++axis) {
      // Noise stays within ±0.5, so an axis can reach at most 0.5 × 7.8 × 0.15 = 0.585 units.
      ASSERT_LE(std::abs(p[axis]), 0.5f * kMagnitudes * 0.15f) << "frame " << f;
      largest = std::max(largest, std::abs(p[axis]));
      largestStep = std::max(largestStep, std::abs(p[axis] - previous[axis]));
    }
    // The rotation is the same sum in degrees: position / 0.15.
    const glm::quat expected = EulerToQuat(p / 0.15f);
    ASSERT_TRUE(ApproximatelyEqual(shakerTransform().localRotation(), expected)) << "frame " << f;
    previous = p;
  }
  EXPECT_GT(largest, 0.05f);      // it does shake
  EXPECT_LT(largestStep, 0.25f);  // without jumping (the roughest moves 0.125 noise units a frame)
  EXPECT_EQ(rig.transform().position(), glm::vec3(3.0f, 4.0f, -5.0f));  // only the child moves
}

TEST_F(CameraShakerTest, OneOffIsDroppedWhenFadedAndTheChildReturnsToRest) {
  auto shake = shaker.Shake(5.0f, 7.5f, 0.0f, 0.75f);
  Frames(1);
  ASSERT_EQ(shaker.ShakeInstances().size(), 1u);
  EXPECT_NE(shakerTransform().localPosition(), glm::vec3(0.0f));
  // With the frame above this makes 46, one more than the 45 frames of a 0.75 s fade.
  Frames(45);
  EXPECT_TRUE(shaker.ShakeInstances().empty());
  // The caller's handle still works after the shaker has dropped the shake from its list.
  EXPECT_TRUE(shake->finished());
  EXPECT_EQ(shakerTransform().localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(ApproximatelyEqual(shakerTransform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

TEST_F(CameraShakerTest, SustainedShakeLastsUntilRemoved) {
  auto rumble = shaker.StartShake(0.8f, 2.5f, 0.25f);
  auto other = shaker.StartShake(0.5f, 1.0f, 0.0f);
  Frames(600);
  ASSERT_EQ(shaker.ShakeInstances().size(), 2u);
  shaker.RemoveShake(rumble);
  // Removal takes effect at once, without a fade or a frame.
  ASSERT_EQ(shaker.ShakeInstances().size(), 1u);
  EXPECT_EQ(shaker.ShakeInstances().front(), other);
  for (const auto& instance : shaker.ShakeInstances()) instance->StartFadeOut(0.5f);
  // 30 frames for the 0.5 s fade and one spare for rounding.
  Frames(31);
  EXPECT_TRUE(shaker.ShakeInstances().empty());

  shaker.StartShake(0.8f, 2.5f, 0.25f);
  shaker.Shake(5.0f, 7.5f, 0.0f, 0.75f);
  Frames(5);
  shaker.RemoveAllShakes();
  // The shaker writes the local position even with no shakes left, so an offset set by other code
  // on this object does not last.
  shakerObject.transform().SetLocalPosition({9.0f, 9.0f, 9.0f});  // overwritten next frame
  Frames(1);
  EXPECT_TRUE(shaker.ShakeInstances().empty());
  EXPECT_EQ(shakerTransform().localPosition(), glm::vec3(0.0f));
}

TEST_F(CameraShakerTest, SameSeedGivesTheSameShake) {
  // Same seed and same order of creation as the fixture's world. The two worlds are stepped in
  // turn and compared exactly, so a random sequence shared between them would make the shakes
  // differ.
  World again(42);
  GameObject& rig2 = again.CreateObject("rig");
  GameObject& child = again.CreateObject("shake");
  child.transform().SetParent(&rig2.transform(), false);
  CameraShaker& twin = child.AddComponent<CameraShaker>();
  shaker.Shake(5.0f, 7.5f, 0.1f, 0.75f);
  twin.Shake(5.0f, 7.5f, 0.1f, 0.75f);
  for (int f = 0; f < 30; ++f) {
    world.Frame(kFrame);
    again.Frame(kFrame);
    ASSERT_EQ(shakerTransform().localPosition(), child.transform().localPosition()) << f;
  }
  // Makes the fixture's world active again while the second world still exists; the second is
  // destroyed at the end of this body, before the fixture.
  world.MakeActive();
}

}  // namespace
}  // namespace engine
