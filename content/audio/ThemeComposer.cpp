/*
 * Turns a small table of styles into the synth notes of one loop. Melodies are written in beats
 * and scale degrees; Notes converts them to seconds and hertz with the style's tempo and tonic,
 * then derives bass, chords and drums from the style's four chord roots. LoopSeconds takes its
 * tempo from the same style through StyleOf, so the length of the loop and the timing of its notes
 * agree. Recipe joins both under a name. The tables are constant, so calls share no changing
 * state.
 */
#include "content/audio/ThemeComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace content {

using engine::SynthNote;
using engine::SynthWave;

namespace {

// A melody note: start and length in beats, pitch as a degree of the major scale above the
// tonic (7 is the octave).
struct MelodyNote {
  float beat;
  float beats;
  int degree;
};

// The spans own nothing, so they must point at arrays with static lifetime, such as the constexpr
// ones below.
struct ThemeStyle {
  float bpm;
  int tonicMidi;                       // tonic of the melody's octave
  std::array<int, 4> chordRoots;       // scale degree of each bar's chord in the phrase
  std::span<const MelodyNote> phrase;  // beats 0..16
  std::span<const MelodyNote> ending;  // beats 0..4; replaces the phrase's last bar the second time
};

// I–V–vi–IV in C.
constexpr MelodyNote kPhrase0[] = {
    {0, 0.5, 4},  {0.5, 0.5, 4},  {1, 0.5, 2}, {1.5, 0.5, 4}, {2, 1, 7},    {3, 1, 4},      {4, 1, 6},
    {5, 0.5, 4},  {5.5, 0.5, 5},  {6, 1, 6},   {7, 1, 8},     {8, 0.5, 7},  {8.5, 0.5, 5},  {9, 1, 2},
    {10, 0.5, 5}, {10.5, 0.5, 7}, {11, 1, 9},  {12, 1, 8},    {13, 0.5, 7}, {13.5, 0.5, 5}, {14, 2, 3},
};
constexpr MelodyNote kEnding0[] = {{0, 0.5, 3}, {0.5, 0.5, 5}, {1, 1, 7}, {2, 0.5, 6}, {2.5, 0.5, 5}, {3, 1, 4}};

// I–vi–IV–V in F.
constexpr MelodyNote kPhrase1[] = {
    {0, 0.5, 0},   {0.5, 0.5, 2}, {1, 1, 4},   {2, 0.5, 4},   {2.5, 0.5, 5},  {3, 1, 4},  {4, 0.5, 5},
    {4.5, 0.5, 4}, {5, 1, 2},     {6, 0.5, 0}, {6.5, 0.5, 2}, {7, 1, 5},      {8, 1, 3},  {9, 0.5, 5},
    {9.5, 0.5, 7}, {10, 1, 5},    {11, 1, 3},  {12, 1.5, 4},  {13.5, 0.5, 1}, {14, 1, 6}, {15, 1, 4},
};
constexpr MelodyNote kEnding1[] = {{0, 0.5, 4}, {0.5, 0.5, 6}, {1, 1, 8}, {2, 0.5, 6}, {2.5, 0.5, 4}, {3, 1, 1}};

// I–IV–I–V in G, a bouncy march.
constexpr MelodyNote kPhrase2[] = {
    {0, 0.5, 0}, {0.5, 0.5, 4}, {1, 0.5, 4},    {1.5, 0.5, 4}, {2, 0.5, 5},  {2.5, 0.5, 4},
    {3, 1, 2},   {4, 0.5, 3},   {4.5, 0.5, 5},  {5, 1, 7},     {6, 0.5, 5},  {6.5, 0.5, 3},
    {7, 1, 0},   {8, 0.5, 2},   {8.5, 0.5, 4},  {9, 1, 7},     {10, 0.5, 9}, {10.5, 0.5, 7},
    {11, 1, 4},  {12, 0.5, 6},  {12.5, 0.5, 4}, {13, 1, 1},    {14, 1, 4},   {15, 1, 6},
};
constexpr MelodyNote kEnding2[] = {{0, 0.5, 8}, {0.5, 0.5, 6}, {1, 1, 4}, {2, 0.5, 1}, {2.5, 0.5, 4}, {3, 1, 6}};

// A higher kVariantCount needs a new row here: a missing row would be zero-filled, and Notes and
// LoopSeconds both divide by bpm.
constexpr ThemeStyle kStyles[ThemeComposer::kVariantCount] = {
    {120.0f, 72, {0, 4, 5, 3}, kPhrase0, kEnding0},
    {126.0f, 77, {0, 5, 3, 4}, kPhrase1, kEnding1},
    {116.0f, 79, {0, 3, 0, 4}, kPhrase2, kEnding2},
};

constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};

// Rounds the octave down for negative degrees too, so the scale index stays within 0..6. Degree 9
// is octave 1, index 2: 4 + 12 = 16 semitones. Degree -1 is octave -1, index 6: 11 - 12 = -1.
int DegreeToSemitones(int degree) {
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return kMajorScale[degree - octave * 7] + 12 * octave;
}

float MidiToHz(int midi) { return 440.0f * std::exp2((midi - 69) / 12.0f); }

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 2, the last style.
const ThemeStyle& StyleOf(int variant) {
  const int v =
      ((variant % ThemeComposer::kVariantCount) + ThemeComposer::kVariantCount) % ThemeComposer::kVariantCount;
  return kStyles[v];
}

// Bass walk per beat, in scale degrees above the chord root: root, fifth, octave, fifth.
constexpr std::array<int, 4> kBassWalk = {0, 4, 7, 4};

}  // namespace

// 32 beats at 120 bpm last 16 seconds.
double ThemeComposer::LoopSeconds(int variant) { return kBars * kBeatsPerBar * 60.0 / StyleOf(variant).bpm; }

std::vector<SynthNote> ThemeComposer::Notes(int variant) {
  const ThemeStyle& style = StyleOf(variant);
  const float spb = 60.0f / style.bpm;  // seconds per beat
  const float phraseBeats = 4.0f * kBeatsPerBar;
  std::vector<SynthNote> notes;
  auto hz = [&](int degree, int octaveShift) {
    return MidiToHz(style.tonicMidi + DegreeToSemitones(degree) + 12 * octaveShift);
  };
  auto lead = [&](float beat, const MelodyNote& m) {
    const float t = beat * spb;
    const float f = hz(m.degree, 0);
    // Sounding for 92% of the written length leaves a gap before the next note, so repeated
    // pitches stay separate: one beat at 120 bpm sounds for 0.46 of its 0.5 seconds.
    notes.push_back({t, m.beats * spb * 0.92f, SynthWave::Square, f, f, 0.20f, 0.01f, 0.6f, 0.03f, 5.5f, 0.1f});
    // A bell doubles the melody an octave up, cut to 0.45 seconds under long notes.
    notes.push_back({t, std::min(m.beats * spb, 0.45f), SynthWave::Bell, 2 * f, 2 * f, 0.07f, 0.003f, 0.15f, 0.03f});
  };

  // Notes are grouped by half, melody first, so the list is not in time order.
  for (int half = 0; half < 2; ++half) {
    const float base = half * phraseBeats;
    // The second time, notes from beat 12 on are left out; the ending fills that bar, from beat 28
    // of the loop.
    for (const auto& m : style.phrase)
      if (half == 0 || m.beat < phraseBeats - kBeatsPerBar) lead(base + m.beat, m);
    if (half == 1)
      for (const auto& m : style.ending) lead(base + phraseBeats - kBeatsPerBar + m.beat, m);

    for (int bar = 0; bar < 4; ++bar) {
      const int root = style.chordRoots[bar];
      const float barBeat = base + bar * kBeatsPerBar;
      for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        const float t = (barBeat + beat) * spb;
        // Two octaves below the melody: with tonic 72 and root 0 the walk is MIDI 48, 55, 60, 55.
        const float bass = hz(root + kBassWalk[beat], -2);
        notes.push_back({t, 0.85f * spb, SynthWave::Triangle, bass, bass, 0.55f, 0.004f, 0.35f, 0.03f});
        notes.push_back({t, 0.5f * spb, SynthWave::Saw, bass, bass, 0.06f, 0.004f, 0.12f, 0.03f});
        // Off-beat chord stab: the triad one octave under the melody.
        for (int third = 0; third < 3; ++third) {
          // Stacking every second scale degree lets the scale decide between major and minor: root
          // 5 gives degrees 5, 7, 9, a minor triad.
          const float f = hz(root + 2 * third, -1);
          notes.push_back({t + 0.5f * spb, 0.25f * spb, SynthWave::Square, f, f, 0.05f, 0.003f, 0.07f, 0.02f});
        }
        if (beat % 2 == 0)  // kick
          notes.push_back({t, 0.22f, SynthWave::Sine, 140.0f, 45.0f, 0.65f, 0.001f, 0.08f, 0.02f});
        else {  // snare: noise and a short body
          notes.push_back({t, 0.16f, SynthWave::Noise, 3500.0f, 2500.0f, 0.22f, 0.001f, 0.05f, 0.02f});
          notes.push_back({t, 0.08f, SynthWave::Sine, 200.0f, 160.0f, 0.22f, 0.001f, 0.03f, 0.02f});
        }
        notes.push_back({t + 0.5f * spb, 0.04f, SynthWave::Hiss, 7000.0f, 7000.0f, 0.10f, 0.001f, 0.012f, 0.01f});
      }
    }
  }
  return notes;
}

engine::ClipRecipe ThemeComposer::Recipe(int variant, std::string name) {
  return {std::move(name), Notes(variant), LoopSeconds(variant), 0x7E3A11u + static_cast<uint32_t>(variant)};
}

}  // namespace content
