/*
 * Holds mono 16-bit samples, given at construction or made by a callback on first request, and
 * derives from them a length, a peak, a pitch-shifted copy and a WAV image. Peak and Resampled go
 * through samples(), which triggers the deferred make, while LengthSeconds needs only the count
 * fixed at construction. EncodeWav is independent of any clip and takes whatever samples it is
 * handed.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

// Members initialize in the header's order, where sampleCount_ comes before samples_, so the size
// is read before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

AudioClip::AudioClip(std::string name, Deferred, size_t sampleCount, std::function<std::vector<int16_t>()> make,
                     int sampleRate)
    : name_(std::move(name)),
      sampleCount_(sampleCount),
      make_(std::move(make)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

const std::vector<int16_t>& AudioClip::samples() const {
  // Once: a clip is shared, and the mixer's thread may be the first to ask.
  std::call_once(once_, [this] {
    if (!make_) return;
    samples_ = make_();
    samples_.resize(sampleCount_, 0);
    // Dropping the callback frees what it captured and turns made() true.
    make_ = nullptr;
  });
  return samples_;
}

double AudioClip::LengthSeconds() const { return static_cast<double>(sampleCount_) / sampleRate_; }

int AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::vector<int16_t> AudioClip::Resampled(float pitch, bool wrap) const {
  const std::vector<int16_t>& in = samples();
  // Written as !(pitch > 0) so that NaN also returns the unchanged copy.
  if (in.empty() || !(pitch > 0.0f) || pitch == 1.0f) return in;
  const size_t n = in.size();
  const auto outCount = static_cast<size_t>(std::max(1.0, std::floor(static_cast<double>(n) / pitch)));
  std::vector<int16_t> out(outCount);
  for (size_t i = 0; i < outCount; ++i) {
    const double pos = static_cast<double>(i) * pitch;
    const auto i0 = std::min(static_cast<size_t>(pos), n - 1);
    // For 4 samples at pitch 0.5, output 7 reads position 3.5: with wrap it lies halfway between
    // in[3] and in[0], without it in[3] is held.
    const size_t i1 = i0 + 1 < n ? i0 + 1 : (wrap ? 0 : i0);
    const double f = pos - static_cast<double>(i0);
    const double v = in[i0] + (in[i1] - in[i0]) * f;
    out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
  }
  return out;
}

namespace {

// Writes little-endian fields at a cursor into a buffer sized up front.
struct ByteWriter {
  uint8_t* at;
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(v >> (8 * i));
  }
  void U16(uint16_t v) {
    *at++ = static_cast<uint8_t>(v);
    *at++ = static_cast<uint8_t>(v >> 8);
  }
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(tag[i]);
  }
};

}  // namespace

std::vector<uint8_t> AudioClip::EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  ByteWriter w{out.data()};
  w.Tag("RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size: 2 samples give 4 data bytes, size 40
  // and a 48-byte image.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);  // PCM format chunk size
  w.U16(1);   // PCM
  w.U16(1);   // mono
  w.U32(static_cast<uint32_t>(sampleRate));
  w.U32(static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
  w.U16(2);                                      // bytes per frame
  w.U16(16);                                     // bits per sample
  w.Tag("data");
  w.U32(dataBytes);
  for (int16_t s : samples) w.U16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
