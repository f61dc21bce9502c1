/*
 * Pins the easing curves to numbers and the ease names to their enum values. Sample points check
 * the shape of the ordinary curves, while separate tests cover the end points of every ease and
 * the two key-based ones, Punch and Shake. The name tests go both ways, from enum to text and
 * back, and then through the lookup that falls back to a default with a warning. Only that last
 * part needs the log captured.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// One point on a curve. For InOutQuad the first half is 2t², so 0.25 gives 0.125, and the second
// is 1 - 2(1 - t)², so 0.7 gives 1 - 2 × 0.09 = 0.82. Expected values may lie outside 0 to 1, as
// the Back and Elastic curves overshoot.
struct EaseSample {
  Ease ease;
  float t;
  float expected;  // from the published formulas, worked out in double precision
};

// Two points per curve: one in each half, so both branches of the in-out curves are seen.
constexpr EaseSample kSamples[] = {
    {Ease::Linear, 0.25f, 0.2500000f},       {Ease::Linear, 0.70f, 0.7000000f},
    {Ease::InQuad, 0.25f, 0.0625000f},       {Ease::InQuad, 0.70f, 0.4900000f},
    {Ease::OutQuad, 0.25f, 0.4375000f},      {Ease::OutQuad, 0.70f, 0.9100000f},
    {Ease::InOutQuad, 0.25f, 0.1250000f},    {Ease::InOutQuad, 0.70f, 0.8200000f},
    {Ease::InCubic, 0.25f, 0.0156250f},      {Ease::InCubic, 0.70f, 0.3430000f},
    {Ease::OutCubic, 0.25f, 0.5781250f},     {Ease::OutCubic, 0.70f, 0.9730000f},
    {Ease::InOutCubic, 0.25f, 0.0625000f},   {Ease::InOutCubic, 0.70f, 0.8920000f},
    {Ease::InQuart, 0.25f, 0.0039062f},      {Ease::InQuart, 0.70f, 0.2401000f},
    {Ease::OutQuart, 0.25f, 0.6835938f},     {Ease::OutQuart, 0.70f, 0.9919000f},
    {Ease::InOutQuart, 0.25f, 0.0312500f},   {Ease::InOutQuart, 0.70f, 0.9352000f},
    {Ease::InQuint, 0.25f, 0.0009766f},      {Ease::InQuint, 0.70f, 0.1680700f},
    {Ease::OutQuint, 0.25f, 0.7626953f},     {Ease::OutQuint, 0.70f, 0.9975700f},
    {Ease::InOutQuint, 0.25f, 0.0156250f},   {Ease::InOutQuint, 0.70f, 0.9611200f},
    {Ease::InSine, 0.25f, 0.0761205f},       {Ease::InSine, 0.70f, 0.5460095f},
    {Ease::OutSine, 0.25f, 0.3826834f},      {Ease::OutSine, 0.70f, 0.8910065f},
    {Ease::InOutSine, 0.25f, 0.1464466f},    {Ease::InOutSine, 0.70f, 0.7938926f},
    {Ease::InExpo, 0.25f, 0.0055243f},       {Ease::InExpo, 0.70f, 0.1250000f},
    {Ease::OutExpo, 0.25f, 0.8232233f},      {Ease::OutExpo, 0.70f, 0.9921875f},
    {Ease::InOutExpo, 0.25f, 0.0156250f},    {Ease::InOutExpo, 0.70f, 0.9687500f},
    {Ease::InCirc, 0.25f, 0.0317542f},       {Ease::InCirc, 0.70f, 0.2858572f},
    {Ease::OutCirc, 0.25f, 0.6614378f},      {Ease::OutCirc, 0.70f, 0.9539392f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},    {Ease::InOutCirc, 0.70f, 0.9000000f},
    {Ease::InBack, 0.25f, -0.0641366f},      {Ease::InBack, 0.70f, 0.0928677f},
    {Ease::OutBack, 0.25f, 0.8174097f},      {Ease::OutBack, 0.70f, 1.0801995f},
    {Ease::InOutBack, 0.25f, -0.0996818f},   {Ease::InOutBack, 0.70f, 1.0788335f},
    {Ease::InElastic, 0.25f, -0.0055243f},   {Ease::InElastic, 0.70f, 0.1250000f},
    {Ease::OutElastic, 0.25f, 0.9116117f},   {Ease::OutElastic, 0.70f, 1.0039062f},
    {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InOutElastic, 0.70f, 0.9760611f},
    {Ease::InBounce, 0.25f, 0.0273438f},     {Ease::InBounce, 0.70f, 0.3193750f},
    {Ease::OutBounce, 0.25f, 0.4726562f},    {Ease::OutBounce, 0.70f, 0.9306250f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},  {Ease::InOutBounce, 0.70f, 0.9550000f},
};

// The tolerance is absolute and leaves room for float arithmetic and for the seven decimals of the
// table. Punch and Shake have no samples here; they are checked against their keys further down.
TEST(Ease, MatchesPublishedFormulasAtSamplePoints) {
  for (const EaseSample& s : kSamples)
    EXPECT_NEAR(EvaluateEase(s.ease, s.t), s.expected, 2e-6f) << EaseName(s.ease) << " at " << s.t;
}

// Ends are compared exactly, not nearly: a tween that finishes must not be left a rounding error
// away from its target. Times before 0 and after 1 give the same values as the ends.
TEST(Ease, EndpointsAreExactAndInputIsClamped) {
  for (int i = 0; i < kEaseCount; ++i) {
    // Walks the enum by number, which relies on the eases being numbered from 0 to kEaseCount - 1
    // without gaps.
    const Ease ease = static_cast<Ease>(i);
    // Punch and Shake return to where they began, so they end at 0 while the others end at 1.
    const float end = (ease == Ease::Punch || ease == Ease::Shake) ? 0.0f : 1.0f;
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), end) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 2.0f), end) << EaseName(ease);
  }
}

TEST(Ease, PunchAndShakeFollowTheirKeys) {
  // At a key's own time the curve must give that key's value.
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.112586f), 0.9976035f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.3120486f), -0.1720615f, 1e-6f);
  // Halfway between two keys the cubic step is halfway between their values.
  EXPECT_NEAR(EvaluateEase(Ease::Punch, 0.112586f / 2.0f), 0.9976035f / 2.0f, 1e-5f);
  // One full swing: up at a quarter, back through zero at the half, down at three quarters.
  EXPECT_NEAR(EvaluateEase(Ease::Shake, 0.25f), 1.0f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Shake, 0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Shake, 0.75f), -1.0f, 1e-6f);
  // Flat tangents at a key: just beside the peak the curve is still almost at the peak.
  EXPECT_NEAR(EvaluateEase(Ease::Shake, 0.26f), 1.0f, 0.01f);
}

// FindEase reports an unknown name with an empty optional, while EaseFromName replaces it with
// OutExpo and warns. Both sides of that difference are used here.
TEST(Ease, NamesRoundTripAndUnknownNamesWarn) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // Must hold before the next line dereferences the optional.
    ASSERT_TRUE(FindEase(EaseName(ease)).has_value()) << EaseName(ease);
    EXPECT_EQ(*FindEase(EaseName(ease)), ease);
  }
  // Literal spellings are needed besides the round trip, which would still pass if a name were
  // altered in both directions.
  EXPECT_EQ(*FindEase("easeOutExpo"), Ease::OutExpo);
  EXPECT_EQ(*FindEase("linear"), Ease::Linear);
  EXPECT_EQ(*FindEase("easeInOutBack"), Ease::InOutBack);

  Log::SetStderrEnabled(false);
  // Capturing begins after the lookups above, so the counts below cover only the EaseFromName
  // calls.
  support::LogCapture capture;
  EXPECT_EQ(EaseFromName("easeOutWobble"), Ease::OutExpo);
  EXPECT_EQ(EaseFromName("EaseOutBack"), Ease::OutExpo);  // names are case-sensitive
  // Counts the exact message, so its wording is part of the test. The count without a text then
  // takes in both unknown names.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Tween: unknown ease 'easeOutWobble'; using easeOutExpo."), 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
  EXPECT_EQ(EaseFromName("easeInBounce"), Ease::InBounce);
  // Still two: a known name adds no warning.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace engine
