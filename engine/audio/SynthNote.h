#pragma once

namespace engine {

// Timbres of the clip synthesizer. Noise is white noise low-passed at the note's frequency;
// Hiss is the part of white noise above it. Bell is a two-operator FM tone with inharmonic
// partials whose brightness follows the envelope.
enum class SynthWave { Sine, Triangle, Square, Saw, Bell, Noise, Hiss };

// One sounding event of a synthesized clip. Times in seconds, frequencies in Hz.
// Envelope: linear attack to the peak, then exponential decay with time constant `decay`
// (0: holds), and a linear fade over the last `release` seconds so every note ends at zero.
struct SynthNote {
  float start = 0.0f;
  float length = 0.1f;
  SynthWave wave = SynthWave::Sine;
  float freq = 440.0f;     // at the start; for Noise/Hiss the filter corner
  float freqEnd = 440.0f;  // at the end, reached by an exponential glide
  float gain = 1.0f;       // peak level before the clip is normalized, 0..1
  float attack = 0.005f;
  float decay = 0.0f;
  float release = 0.01f;
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;  // depth either side
};

}  // namespace engine
