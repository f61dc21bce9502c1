// The output stage: sums past full scale come out below it, quiet sound comes out as asked.
#include "engine/audio/MasterLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// A stereo sine as the mixer hands it over: `level` of full scale at the asked gain, so at
// kHeadroom of that in the buffer.
std::vector<int16_t> MixedSine(float level, double seconds, double hz = 440.0) {
  std::vector<int16_t> out;
  const auto frames = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < frames; ++i) {
    const double v = level * MasterLimiter::kHeadroom * std::sin(2.0 * M_PI * hz * i / kRate) * 32767.0;
    const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    out.push_back(s);
    out.push_back(s);
  }
  return out;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

long Clipped(const std::vector<int16_t>& s) {
  return std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32767; });
}

TEST(MasterLimiterTest, LoudSumsNeverReachFullScale) {
  // Two, three and four clips at the synthesizer's peak summed: 1.6 to 3.2 times full scale
  // before the limiter (the last is past the headroom, so the mixer already flattened it).
  for (float level : {1.0f, 1.6f, 2.4f, 3.2f}) {
    SCOPED_TRACE(level);
    auto samples = MixedSine(level, 0.5);
    MasterLimiter limiter(kRate, 2);
    limiter.Process(samples.data(), samples.size());
    EXPECT_EQ(Clipped(samples), 0);
    EXPECT_LE(Peak(samples), static_cast<int>(MasterLimiter::kCeiling * 32768.0f) + 1);
    EXPECT_GT(Peak(samples), 28000) << "a loud sum stays loud";
  }
}

TEST(MasterLimiterTest, QuietSoundPassesAtItsOwnLevel) {
  auto samples = MixedSine(0.5f, 0.2);
  MasterLimiter limiter(kRate, 2);
  limiter.Process(samples.data(), samples.size());
  EXPECT_NEAR(Peak(samples), 0.5 * 32767, 40) << "the headroom is given back, nothing more";
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiterTest, GainRecoversAfterAPeakAndKeepsChannelsTogether) {
  MasterLimiter limiter(kRate, 2);
  auto loud = MixedSine(1.8f, 0.1);
  limiter.Process(loud.data(), loud.size());
  EXPECT_LT(limiter.gain(), 0.6f);
  // Left quiet, right silent: one gain for both, and it climbs back over a few release times.
  auto quiet = MixedSine(0.5f, 1.0);
  for (size_t i = 1; i < quiet.size(); i += 2) quiet[i] = 0;
  limiter.Process(quiet.data(), quiet.size());
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(Peak(quiet, quiet.size() - 2 * kRate / 10), 0.5 * 32767, 200);
  EXPECT_EQ(Peak(std::vector<int16_t>{quiet[1], quiet[3], quiet[101]}), 0);
}

}  // namespace
}  // namespace engine
