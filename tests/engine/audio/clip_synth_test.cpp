#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SynthRenderer.h"

namespace engine {
namespace {

constexpr double kFullScale = 32767.0;

const SynthNote kTone{0.1f, 0.3f, SynthWave::Square, 440.0f, 660.0f, 0.4f, 0.005f, 0.0f, 0.02f};
const SynthNote kPuff{0.0f, 0.2f, SynthWave::Noise, 2000.0f, 400.0f, 0.5f, 0.005f, 0.05f, 0.02f};

TEST(ClipSynthTest, AOneShotLastsToItsLastNoteAndIsNormalized) {
  const auto clip = ClipSynth::Make({"tone", {kTone, kPuff}});
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->sampleRate(), ClipSynth::kSampleRate);
  // The last note ends at 0.4 s; a short silent tail follows.
  EXPECT_NEAR(clip->LengthSeconds(), 0.41, 2.0 / ClipSynth::kSampleRate);
  EXPECT_NEAR(clip->Peak(), ClipSynth::kPeak * kFullScale, 2.0);
  EXPECT_EQ(clip->samples().back(), 0);
}

TEST(ClipSynthTest, SamplesAreMadeOnFirstUseWithTheLengthToldBefore) {
  const auto clip = ClipSynth::Make({"tone", {kTone, kPuff}});
  const size_t told = clip->sampleCount();
  EXPECT_FALSE(clip->made());
  EXPECT_NEAR(clip->LengthSeconds(), 0.41, 2.0 / ClipSynth::kSampleRate);
  EXPECT_FALSE(clip->empty());
  EXPECT_FALSE(clip->made()) << "the length alone made the samples";
  EXPECT_EQ(clip->samples().size(), told);
  EXPECT_TRUE(clip->made());
  // A maker that returns the wrong length is held to the one told.
  const AudioClip odd("odd", AudioClip::Deferred{}, 5, [] { return std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7}; });
  EXPECT_EQ(odd.samples(), (std::vector<int16_t>{1, 2, 3, 4, 5}));
  const AudioClip shortOne("short", AudioClip::Deferred{}, 4, [] { return std::vector<int16_t>{9}; });
  EXPECT_EQ(shortOne.samples(), (std::vector<int16_t>{9, 0, 0, 0}));
}

TEST(ClipSynthTest, ALoopIsOnePeriodWithTailsWrappedToItsStart) {
  // The tone rings from 0.1 s to 0.4 s; in a 0.25 s loop its last 0.15 s sound at the start.
  const auto loop = ClipSynth::Make({"loop", {kTone}, 0.25});
  ASSERT_EQ(loop->sampleCount(), static_cast<size_t>(0.25 * ClipSynth::kSampleRate));
  std::vector<float> mix(loop->sampleCount(), 0.0f);
  SynthRenderer(ClipSynth::kSampleRate, 1).Render(kTone, mix, /*wrap=*/true);  // no noise: any seed
  EXPECT_EQ(loop->samples(), SynthRenderer::ToPcm(mix, ClipSynth::kPeak));
  EXPECT_NE(loop->samples().front(), 0) << "the tail should ring at the start";
}

TEST(ClipSynthTest, NoiseIsSeededByTheNameUnlessASeedIsGiven) {
  const ClipRecipe a{"puff", {kPuff}};
  const ClipRecipe b{"other puff", {kPuff}};
  EXPECT_EQ(ClipSynth::Make(a)->samples(), ClipSynth::Make(a)->samples());
  EXPECT_NE(ClipSynth::Make(a)->samples(), ClipSynth::Make(b)->samples());
  ClipRecipe seededA = a, seededB = b;
  seededA.noiseSeed = seededB.noiseSeed = 42u;
  EXPECT_EQ(ClipSynth::Make(seededA)->samples(), ClipSynth::Make(seededB)->samples());
}

TEST(ClipSynthTest, GetAsksForARecipeOncePerName) {
  int asked = 0;
  const auto recipe = [&asked] {
    ++asked;
    return ClipRecipe{"kept tone", {kTone}};
  };
  const auto first = ClipSynth::Get("kept tone", recipe);
  EXPECT_EQ(ClipSynth::Get("kept tone", recipe), first);
  EXPECT_EQ(asked, 1);
  EXPECT_NE(ClipSynth::Get("another kept tone", [] { return ClipRecipe{"another kept tone", {kPuff}}; }), first);
}

TEST(SynthRendererTest, WrappedTailsContinueAtTheStart) {
  // A note that crosses the end of a loop buffer must sound at its start exactly as it would
  // have sounded after the end in a buffer twice as long.
  const SynthNote note{0.08f, 0.05f, SynthWave::Triangle, 300.0f, 500.0f, 0.7f, 0.004f, 0.02f, 0.01f, 6.0f, 0.3f};
  const size_t n = 4410;  // 0.1 s
  std::vector<float> loop(n, 0.0f), straight(2 * n, 0.0f);
  SynthRenderer(44100, 1).Render(note, loop, /*wrap=*/true);
  SynthRenderer(44100, 1).Render(note, straight, /*wrap=*/false);
  double startEnergy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    ASSERT_NEAR(loop[i], straight[i] + straight[n + i], 1e-6) << "sample " << i;
    if (i < n / 2) startEnergy += std::abs(loop[i]);
  }
  EXPECT_GT(startEnergy, 1.0) << "the tail should ring at the start";

  std::vector<float> clipped(n, 0.0f);
  SynthRenderer(44100, 1).Render(note, clipped, /*wrap=*/false);
  for (size_t i = 0; i < n / 2; ++i) ASSERT_EQ(clipped[i], 0.0f);
}

TEST(SynthRendererTest, NotesStartAndEndAtZero) {
  // A click at the start or end of a note is a step from or to silence; the envelope rules it out.
  for (SynthWave wave : {SynthWave::Sine, SynthWave::Triangle, SynthWave::Square, SynthWave::Saw, SynthWave::Bell,
                         SynthWave::Noise, SynthWave::Hiss}) {
    SCOPED_TRACE(static_cast<int>(wave));
    const SynthNote note{0.01f, 0.1f, wave, 440.0f, 440.0f, 1.0f, 0.005f, 0.0f, 0.01f};
    std::vector<float> mix(44100 / 5, 0.0f);
    SynthRenderer(44100, 7).Render(note, mix, false);
    const size_t first = 441, last = first + 4410 - 1;
    EXPECT_LT(std::abs(mix[first]), 0.01f);
    EXPECT_LT(std::abs(mix[last]), 0.01f);
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.2f);
    EXPECT_EQ(mix[first - 1], 0.0f);
    EXPECT_EQ(mix[last + 1], 0.0f);
  }
}

TEST(SynthRendererTest, PcmIsNormalizedAndSilenceStaysSilent) {
  const auto pcm = SynthRenderer::ToPcm({0.0f, 2.0f, -4.0f, 1.0f}, 0.5f);
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 8192, -16384, 4096}));
  EXPECT_EQ(SynthRenderer::ToPcm({0.0f, 0.0f}, 0.8f), (std::vector<int16_t>{0, 0}));
}

}  // namespace
}  // namespace engine
