#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/audio/ThemeComposer.h"
#include "engine/audio/ClipSynth.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

using engine::ClipSynth;
using engine::LogLevel;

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

TEST(GameSoundsTest, EveryGameSoundIsAudibleAndDoesNotClip) {
  support::LogCapture log;
  const auto blip = GameSounds::Make("no such sound");
  log.Clear();
  for (const auto& name : kGameSounds) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(GameSounds::Knows(name));
    const auto clip = GameSounds::Make(name);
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

TEST(GameSoundsTest, SoundsAreDistinctAndRepeatable) {
  std::set<std::vector<int16_t>> seen;
  for (const auto& name : kGameSounds) {
    const auto clip = GameSounds::Make(name);
    EXPECT_TRUE(seen.insert(clip->samples()).second) << name << " sounds exactly like another sound";
    EXPECT_EQ(GameSounds::Make(name)->samples(), clip->samples()) << name << " differs between runs";
  }
}

TEST(GameSoundsTest, UnknownNameGivesABlipAndOneWarning) {
  support::LogCapture log;
  const auto clip = GameSounds::Make("Kazoo");
  EXPECT_FALSE(GameSounds::Knows("Kazoo"));
  EXPECT_EQ(clip->name(), "Kazoo");
  EXPECT_GT(clip->sampleCount(), 0u);
  EXPECT_GT(clip->Peak(), 1000);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Kazoo\""));
}

TEST(GameSoundsTest, GetKeepsOneClipPerName) {
  const auto a = GameSounds::Get("Hit");
  EXPECT_EQ(GameSounds::Get("Hit"), a);
  EXPECT_NE(GameSounds::Make("Hit"), a);
  EXPECT_NE(GameSounds::Get("Combo1"), a);
}

// The loop point must not be heard: the samples either side of it join without a step, and the
// music plays through it (no fade out at the end nor fade in at the start).
TEST(GameSoundsTest, ThemesLoopSeamlessly) {
  const char* names[] = {"Theme", "Theme2", "Theme3"};
  for (int variant = 0; variant < ThemeComposer::kVariantCount; ++variant) {
    SCOPED_TRACE(names[variant]);
    const auto clip = GameSounds::Make(names[variant]);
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

}  // namespace
}  // namespace content
