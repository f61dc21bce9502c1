#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/SynthNote.h"

namespace engine {

// Mixes synth notes into a float buffer (mono, nominal range ±1) and turns the mix into 16-bit
// PCM. Deterministic: noise comes from the renderer's own seeded generator.
class SynthRenderer {
 public:
  SynthRenderer(int sampleRate, uint32_t noiseSeed);

  int sampleRate() const { return sampleRate_; }
  // Samples long enough to hold every note of `notes` (plus a short silent tail).
  size_t LengthFor(std::span<const SynthNote> notes) const;

  // Adds `note` into `mix`. With `wrap` the buffer is one period of a loop: samples past its end
  // continue at its start, so tails ring across the loop point exactly as they would in a repeat.
  // Without `wrap` samples past the end are dropped.
  void Render(const SynthNote& note, std::vector<float>& mix, bool wrap);
  void RenderAll(std::span<const SynthNote> notes, std::vector<float>& mix, bool wrap);

  // Scales the mix so its largest magnitude is `peak` (0..1 of full scale) and rounds to PCM.
  // A silent mix stays silent.
  static std::vector<int16_t> ToPcm(const std::vector<float>& mix, float peak);

 private:
  float NextNoise();

  int sampleRate_;
  uint32_t noiseState_;
};

}  // namespace engine
