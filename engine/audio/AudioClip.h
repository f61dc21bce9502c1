#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono signed 16-bit PCM. Immutable once made, so players share it
// through shared_ptr<const AudioClip>. May be empty (zero samples); an empty clip plays as silence
// that ends at once. A clip may be made lazily: its length is known at once, its samples are made
// on first use (a run that never plays it, headless, never pays for them).
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kDefaultSampleRate);
  // `make` is called at most once, on the first call that needs the samples; what it returns is
  // cut or padded with silence to `sampleCount`, so the length told before stays true.
  struct Deferred {};
  AudioClip(std::string name, Deferred, size_t sampleCount, std::function<std::vector<int16_t>()> make,
            int sampleRate = kDefaultSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const;
  int sampleRate() const { return sampleRate_; }
  size_t sampleCount() const { return sampleCount_; }
  bool empty() const { return sampleCount_ == 0; }
  // Whether the samples exist yet (always for a clip made from samples).
  bool made() const { return !make_; }
  // Seconds at pitch 1.
  double LengthSeconds() const;
  // Largest |sample|, 0..32768.
  int Peak() const;

  // The clip as heard at `pitch` (speed and tone together, like a tape run faster): 1/pitch as
  // long, linear interpolation between neighbours. With `wrap` the last samples interpolate
  // towards the first, so a looping clip stays seamless.
  std::vector<int16_t> Resampled(float pitch, bool wrap) const;

  // A complete RIFF/WAVE image (mono, 16-bit) of `samples`, for loaders that convert it to the
  // output device's format.
  static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

 private:
  std::string name_;
  size_t sampleCount_;
  mutable std::function<std::vector<int16_t>()> make_;
  mutable std::once_flag once_;
  mutable std::vector<int16_t> samples_;
  int sampleRate_;
};

}  // namespace engine
