#include "engine/audio/SynthRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kTableSize = 4096;
using WaveTable = std::array<float, kTableSize + 1>;  // one period, last entry repeats the first

// Band-limited tables keep the square and saw from buzzing with aliases at high notes.
// `harmonics` (odd only or all) with 1/n amplitudes and Lanczos smoothing, scaled to peak 1.
WaveTable BuildTable(int harmonics, bool oddOnly) {
  WaveTable t{};
  for (int i = 0; i <= kTableSize; ++i) {
    const double x = 2.0 * std::numbers::pi * i / kTableSize;
    double v = 0.0;
    for (int n = 1; n <= harmonics; n += oddOnly ? 2 : 1) {
      const double sigma =
          n == 1 ? 1.0 : std::sin(std::numbers::pi * n / (harmonics + 1)) / (std::numbers::pi * n / (harmonics + 1));
      v += sigma * std::sin(n * x) / n;
    }
    t[i] = static_cast<float>(v);
  }
  float peak = 0.0f;
  for (float v : t) peak = std::max(peak, std::abs(v));
  for (float& v : t) v /= peak;
  return t;
}

const WaveTable& SineTable() {
  static const WaveTable table = BuildTable(1, false);
  return table;
}
const WaveTable& SquareTable() {
  static const WaveTable table = BuildTable(11, true);
  return table;
}
const WaveTable& SawTable() {
  static const WaveTable table = BuildTable(10, false);
  return table;
}

// `phase` in [0, 1]; the clamp keeps a phase rounded up to exactly 1 inside the table.
inline float Lookup(const WaveTable& t, double phase) {
  const double pos = phase * kTableSize;
  const int i = std::min(static_cast<int>(pos), kTableSize - 1);
  const float f = static_cast<float>(pos - i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

inline double Wrap01(double phase) { return phase - std::floor(phase); }

constexpr double kBellRatio = 3.5;   // modulator / carrier: inharmonic, bell-like
constexpr double kBellIndex = 0.45;  // peak modulation, in periods of the carrier

}  // namespace

SynthRenderer::SynthRenderer(int sampleRate, uint32_t noiseSeed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), noiseState_(noiseSeed ? noiseSeed : 0x9E3779B9u) {}

float SynthRenderer::NextNoise() {
  // xorshift32: cheap and fixed, so a clip is the same on every run.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

size_t SynthRenderer::LengthFor(std::span<const SynthNote> notes) const {
  double end = 0.0;
  for (const auto& n : notes)
    end = std::max(end, static_cast<double>(std::max(0.0f, n.start) + std::max(0.0f, n.length)));
  return static_cast<size_t>(std::lround((end + 0.01) * sampleRate_));
}

namespace {

// Pitch, vibrato and the noise filter change slowly, so they are worked out once per block of
// this many samples; the per-sample loop only steps phases and the envelope.
constexpr long kControlBlock = 32;

struct NoteRun {
  float* mix;
  size_t size;
  size_t index;  // where the next sample goes
  bool wrap;
  long count;
  long attackN;
  long releaseN;
  double decayStep;
  double gain;
};

// Runs the note's envelope and writes `wave(step, env)` samples; `control(i)` returns the phase
// step (cycles per sample) at sample i and is called once per control block.
template <class Control, class Wave>
void RunNote(NoteRun r, Control&& control, Wave&& wave) {
  double level = 1.0;
  for (long blockStart = 0; blockStart < r.count; blockStart += kControlBlock) {
    const double step = control(blockStart);
    const long blockEnd = std::min(r.count, blockStart + kControlBlock);
    for (long i = blockStart; i < blockEnd; ++i) {
      double env = level;
      if (i < r.attackN)
        env *= static_cast<double>(i) / r.attackN;
      else
        level *= r.decayStep;
      const long left = r.count - i;
      if (left < r.releaseN) env *= static_cast<double>(left) / r.releaseN;
      r.mix[r.index] += static_cast<float>(r.gain * env * wave(step, env));
      if (++r.index == r.size) {
        if (!r.wrap) return;
        r.index = 0;
      }
    }
  }
}

inline double Advance(double& phase, double step) {
  const double p = phase;
  phase += step;
  if (phase >= 1.0) phase -= 1.0;
  return p;
}

}  // namespace

void SynthRenderer::Render(const SynthNote& note, std::vector<float>& mix, bool wrap) {
  if (mix.empty()) return;
  const double sr = sampleRate_;
  const long count = std::lround(std::max(0.0f, note.length) * sr);
  auto first = static_cast<size_t>(std::lround(std::max(0.0f, note.start) * sr));
  if (count <= 0) return;
  if (first >= mix.size()) {
    if (!wrap) return;
    first %= mix.size();
  }

  NoteRun run{mix.data(),
              mix.size(),
              first,
              wrap,
              count,
              std::max(1L, std::lround(std::max(0.0f, note.attack) * sr)),
              std::max(1L, std::lround(std::max(0.002f, note.release) * sr)),
              note.decay > 0.0f ? std::exp(-1.0 / (note.decay * sr)) : 1.0,
              note.gain};

  const double f0 = std::max(1.0f, note.freq);
  const double octaves = std::log2(std::max(1.0f, note.freqEnd) / f0);
  const bool vibrato = note.vibratoSemitones > 0.0f && note.vibratoHz > 0.0f;
  const WaveTable& sine = SineTable();
  // Cycles per sample at sample i: exponential glide times vibrato, capped below Nyquist.
  auto control = [&](long i) {
    const double t = static_cast<double>(i) / count;
    double f = f0 * std::exp2(octaves * t);
    if (vibrato) {
      const double lfo = std::sin(2.0 * std::numbers::pi * note.vibratoHz * (i / sr));
      f *= std::exp2(note.vibratoSemitones / 12.0 * lfo);
    }
    return std::min(f / sr, 0.45);
  };

  double phase = 0.0;
  switch (note.wave) {
    case SynthWave::Sine:
      RunNote(run, control, [&](double step, double) { return Lookup(sine, Advance(phase, step)); });
      break;
    case SynthWave::Triangle:
      RunNote(run, control, [&](double step, double) { return 4.0 * std::abs(Advance(phase, step) - 0.5) - 1.0; });
      break;
    case SynthWave::Square: {
      const WaveTable& square = SquareTable();
      RunNote(run, control, [&](double step, double) { return Lookup(square, Advance(phase, step)); });
      break;
    }
    case SynthWave::Saw: {
      const WaveTable& saw = SawTable();
      RunNote(run, control, [&](double step, double) { return Lookup(saw, Advance(phase, step)); });
      break;
    }
    case SynthWave::Bell: {
      double modPhase = 0.0;
      RunNote(run, control, [&](double step, double env) {
        const double mod = kBellIndex * env * Lookup(sine, Advance(modPhase, step * kBellRatio));
        return Lookup(sine, Wrap01(Advance(phase, step) + mod));
      });
      break;
    }
    case SynthWave::Noise:
    case SynthWave::Hiss: {
      const bool lowPart = note.wave == SynthWave::Noise;
      double low = 0.0, a = 0.0, makeUp = 1.0, lastStep = -1.0;
      RunNote(run, control, [&](double step, double) {
        if (step != lastStep) {
          const double w = 2.0 * std::numbers::pi * step;
          a = w / (1.0 + w);
          // Low-passed noise loses loudness with the corner; this brings its RMS back to that
          // of the white noise, so recipe gains mean the same for every corner.
          makeUp = std::sqrt((2.0 - a) / a);
          lastStep = step;
        }
        const double white = NextNoise();
        low += a * (white - low);
        return lowPart ? low * makeUp : white - low;
      });
      break;
    }
  }
}

void SynthRenderer::RenderAll(std::span<const SynthNote> notes, std::vector<float>& mix, bool wrap) {
  for (const auto& n : notes) Render(n, mix, wrap);
}

std::vector<int16_t> SynthRenderer::ToPcm(const std::vector<float>& mix, float peak) {
  float largest = 0.0f;
  for (float v : mix) largest = std::max(largest, std::abs(v));
  const double scale = largest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0 / largest : 0.0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
  return out;
}

}  // namespace engine
