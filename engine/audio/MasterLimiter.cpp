/*
 * Doubles the mixed samples to undo the headroom, then scales each frame by one gain that carries
 * over from call to call.
 */
#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MasterLimiter::Process(int16_t* samples, size_t count) {
  constexpr float kMakeup = 1.0f / kHeadroom / 32768.0f;
  const auto channels = static_cast<size_t>(channels_);
  for (size_t frame = 0; frame + channels <= count; frame += channels) {
    float loudest = 0.0f;
    for (size_t c = 0; c < channels; ++c)
      loudest = std::max(loudest, std::abs(static_cast<float>(samples[frame + c]) * kMakeup));
    const float allowed = loudest > kCeiling ? kCeiling / loudest : 1.0f;
    // The min takes a drop at once but a rise only by the release share: from gain 1, a loudest
    // sample of 20000 becomes 1.22 of full scale, allowed is 0.77, and 30802 is written.
    gain_ = std::min(allowed, gain_ + (1.0f - gain_) * release_);
    for (size_t c = 0; c < channels; ++c) {
      const float out = static_cast<float>(samples[frame + c]) * kMakeup * gain_ * 32768.0f;
      samples[frame + c] = static_cast<int16_t>(std::lround(std::clamp(out, -32767.0f, 32767.0f)));
    }
  }
}

}  // namespace engine
