#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/SynthRenderer.h"
#include "engine/audio/ThemeComposer.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr double kFullScale = 32767.0;

// Every sound name the game plays: the fixed names, the animals' own calls (the food records
// are named after the animals) and the gold pickups' list.
const std::vector<std::string> kGameSounds = {
    "Theme",        "Theme2",   "Theme3",        "LevelComplete", "LevelFail", "Transform", "Hit",
    "MystryFood",   "Combo1",   "Combo2",        "Combo3",        "CoinSpawn", "IncCoin",   "AnimalProgress",
    "AnimalUnlock", "FoodBite", "AnimalLevelUp", "Coin1",         "Coin2",     "Coin3",     "Leopard",
    "Elephant",     "Shark",    "Bird",          "Monkey",        "Snake",     "Spider",    "Bull",
    "Penguin",      "Gorilla",  "Camel",         "Pig",           "Squirrel",  "Turtle",    "Duck",
};

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(ClipSynthTest, EveryGameSoundIsAudibleAndDoesNotClip) {
  support::LogCapture log;
  const auto blip = ClipSynth::Make("no such sound");
  log.Clear();
  for (const auto& name : kGameSounds) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ClipSynth::Knows(name));
    const auto clip = ClipSynth::Make(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), ClipSynth::kSampleRate);
    EXPECT_GT(clip->LengthSeconds(), 0.03);
    EXPECT_LT(clip->LengthSeconds(), 20.0);
    // Normalized to 80 % of full scale: loud enough, with headroom, never at the rails.
    EXPECT_NEAR(clip->Peak(), ClipSynth::kPeak * kFullScale, 2.0);
    EXPECT_GT(Rms(clip->samples(), 0, clip->sampleCount()), 0.03 * kFullScale);
    EXPECT_NE(clip->samples(), blip->samples()) << "fell back to the generic blip";
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(ClipSynthTest, SoundsAreDistinctAndRepeatable) {
  std::set<std::vector<int16_t>> seen;
  for (const auto& name : kGameSounds) {
    const auto clip = ClipSynth::Make(name);
    EXPECT_TRUE(seen.insert(clip->samples()).second) << name << " sounds exactly like another sound";
    EXPECT_EQ(ClipSynth::Make(name)->samples(), clip->samples()) << name << " differs between runs";
  }
}

TEST(ClipSynthTest, UnknownNameGivesABlipAndOneWarning) {
  support::LogCapture log;
  const auto clip = ClipSynth::Make("Kazoo");
  EXPECT_FALSE(ClipSynth::Knows("Kazoo"));
  EXPECT_EQ(clip->name(), "Kazoo");
  EXPECT_GT(clip->sampleCount(), 0u);
  EXPECT_GT(clip->Peak(), 1000);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Kazoo\""));
}

TEST(ClipSynthTest, GetKeepsOneClipPerName) {
  const auto a = ClipSynth::Get("Hit");
  EXPECT_EQ(ClipSynth::Get("Hit"), a);
  EXPECT_NE(ClipSynth::Make("Hit"), a);
  EXPECT_NE(ClipSynth::Get("Combo1"), a);
}

// The loop point must not be heard: the samples either side of it join without a step, and the
// music plays through it (no fade out at the end nor fade in at the start).
TEST(ClipSynthTest, ThemesLoopSeamlessly) {
  const char* names[] = {"Theme", "Theme2", "Theme3"};
  for (int variant = 0; variant < ThemeComposer::kVariantCount; ++variant) {
    SCOPED_TRACE(names[variant]);
    const auto clip = ClipSynth::Make(names[variant]);
    const auto& s = clip->samples();
    const size_t n = s.size();
    EXPECT_NEAR(clip->LengthSeconds(), ThemeComposer::LoopSeconds(variant), 1.0 / clip->sampleRate());
    EXPECT_LE(std::abs(s.front() - s.back()), 0.01 * kFullScale);
    const double whole = Rms(s, 0, n);
    const auto beat = static_cast<size_t>(ThemeComposer::LoopSeconds(variant) * clip->sampleRate() /
                                          (ThemeComposer::kBars * ThemeComposer::kBeatsPerBar));
    EXPECT_GT(Rms(s, 0, beat), 0.3 * whole) << "fades in";
    EXPECT_GT(Rms(s, n - beat, n), 0.3 * whole) << "fades out";
  }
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
