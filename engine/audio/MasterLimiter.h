#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The last stage of the output: the mixer sums its channels at `kHeadroom` of their gain, so a
// sum of loud sounds still fits in 16 bits, and this stage gives that level back and pulls any
// peak that would pass `kCeiling` down to it. The gain drops at once on a loud sample and comes
// back over `kReleaseSeconds`, linked across the channels of a frame so the stereo image holds.
// No sample it writes reaches full scale.
class MasterLimiter {
 public:
  static constexpr float kHeadroom = 0.5f;         // channel gain as mixed, of the gain asked for
  static constexpr float kCeiling = 0.94f;         // of full scale
  static constexpr float kReleaseSeconds = 0.15f;  // time constant of the gain's recovery

  MasterLimiter(int sampleRate, int channels);

  // Interleaved frames in place: `count` samples, a whole number of frames.
  void Process(int16_t* samples, size_t count);
  // The gain applied to the last frame (1: untouched).
  float gain() const { return gain_; }

 private:
  int channels_;
  float release_;  // share of the way back to 1 per frame
  float gain_ = 1.0f;
};

}  // namespace engine
