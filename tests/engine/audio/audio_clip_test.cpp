/*
 * Checks the clip's sample arithmetic in memory, with no audio device: resampling for pitch,
 * packing samples into a WAV image, and length and peak. The pitch test builds a sine, resamples
 * it and then measures sample count, zero crossings and peak, so an error in length, tone or level
 * shows up separately. Each test builds its own clips, so their order does not matter.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

std::vector<int16_t> Sine(double hz, size_t count, int rate = 44100) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i)
    s[i] = static_cast<int16_t>(std::lround(10000 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return s;
}

int UpwardZeroCrossings(const std::vector<int16_t>& s) {
  int n = 0;
  // Counts once per cycle, on the step from negative to zero or above. A sine that starts at 0 has
  // no sample before its first rise, so 441 cycles give 440 crossings, which the caller's
  // tolerance of 1 allows.
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

TEST(AudioClipTest, PitchChangesLengthAndToneTogether) {
  const AudioClip clip("tone", Sine(441.0, 44100));  // 441 cycles in 1 s
  struct Case {
    float pitch;
    size_t count;
    int cycles;  // whole cycles fit: crossings stay 441 at any pitch, the length changes
  } cases[] = {{1.0f, 44100, 441}, {2.0f, 22050, 441}, {0.5f, 88200, 441}, {1.5f, 29400, 441}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    const auto out = clip.Resampled(c.pitch, false);
    EXPECT_EQ(out.size(), c.count);
    EXPECT_NEAR(UpwardZeroCrossings(out), c.cycles, 1);
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, 10000, 60);
  }
}

TEST(AudioClipTest, WrappedResampleInterpolatesTowardsTheStart) {
  const AudioClip clip("ramp", {0, 1000, 2000, 3000});
  EXPECT_EQ(clip.Resampled(0.5f, false).back(), 3000);
  // At pitch 0.5 the four samples become eight and the last one sits at position 3.5. Wrapping
  // blends 3000 with the first sample, 0, while the unwrapped call holds 3000.
  EXPECT_EQ(clip.Resampled(0.5f, true).back(), 1500);  // halfway from the last sample back to the first
}

TEST(AudioClipTest, WavImageDescribesMono16BitPcm) {
  const std::vector<int16_t> samples = {0, -1, 32767, -32768};
  const auto wav = AudioClip::EncodeWav(samples, 22050);
  ASSERT_EQ(wav.size(), 44u + 8u);
  auto u32 = [&](size_t at) {
    // The top byte is made unsigned before the shift because a value of 0x80 or more would not fit
    // a signed int.
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24;
  };
  auto u16 = [&](size_t at) { return static_cast<unsigned>(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own tag and size field: 52 - 8 = 44.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: 22050 samples of 2 bytes on one channel.
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(u32(40), 8u);
  EXPECT_EQ(u16(46), 0xFFFFu);
  EXPECT_EQ(u16(48), 0x7FFFu);
  EXPECT_EQ(u16(50), 0x8000u);
}

TEST(AudioClipTest, LengthAndPeak) {
  const AudioClip clip("x", {0, -32768, 5}, 4);
  EXPECT_DOUBLE_EQ(clip.LengthSeconds(), 0.75);
  // The magnitude of -32768 does not fit int16_t, so the peak needs a wider type.
  EXPECT_EQ(clip.Peak(), 32768);
  EXPECT_TRUE(AudioClip("empty", {}).empty());
  EXPECT_EQ(AudioClip("bad rate", {1}, 0).sampleRate(), AudioClip::kDefaultSampleRate);
}

}  // namespace
}  // namespace engine
