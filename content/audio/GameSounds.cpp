/*
 * Holds the game's sounds as note lists in code and turns a sound's name into a clip. One table
 * links each name to its notes or to a theme variant, and to a volume; the name list, the lookup
 * test, the volume and the recipe are all read from it. Make and Get both go through Recipe, which
 * gives an unknown name a short blip instead of failing. The clip itself does not carry the
 * volume: a caller asks for it separately by the same name.
 */
#include "content/audio/GameSounds.h"

#include <iterator>
#include <span>
#include <string>

#include "content/audio/ThemeComposer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "screens/SoundNames.h"

namespace content {

namespace {

using engine::SynthNote;
using W = engine::SynthWave;

// Fields: start, length, wave, freq, freqEnd, gain, attack, decay, release, vibrato Hz, vibrato
// semitones. Times in seconds, frequencies in Hz.

// ---- flow and rewards
constexpr SynthNote kLevelComplete[] = {
    // fanfare: C–E–G rising to a held C with its chord
    {0.00f, 0.12f, W::Square, 523.25f, 523.25f, 0.5f, 0.005f, 0.0f, 0.02f},
    {0.13f, 0.12f, W::Square, 659.26f, 659.26f, 0.5f, 0.005f, 0.0f, 0.02f},
    {0.26f, 0.12f, W::Square, 783.99f, 783.99f, 0.5f, 0.005f, 0.0f, 0.02f},
    {0.39f, 0.80f, W::Square, 1046.5f, 1046.5f, 0.5f, 0.01f, 0.6f, 0.2f, 5.5f, 0.15f},
    {0.39f, 0.80f, W::Saw, 659.26f, 659.26f, 0.22f, 0.01f, 0.6f, 0.2f},
    {0.39f, 0.80f, W::Saw, 783.99f, 783.99f, 0.22f, 0.01f, 0.6f, 0.2f},
    {0.39f, 0.80f, W::Triangle, 130.81f, 130.81f, 0.5f, 0.01f, 0.5f, 0.2f},
    {0.39f, 0.30f, W::Sine, 150.0f, 50.0f, 0.5f, 0.001f, 0.1f, 0.05f},
    {0.45f, 0.50f, W::Bell, 2093.0f, 2093.0f, 0.15f, 0.002f, 0.15f, 0.1f},
    {0.55f, 0.50f, W::Bell, 2637.0f, 2637.0f, 0.15f, 0.002f, 0.15f, 0.1f},
    {0.65f, 0.50f, W::Bell, 3136.0f, 3136.0f, 0.15f, 0.002f, 0.15f, 0.1f},
};
// Each step is a semitone lower: 392, 370, 349, then 330 sliding down to 311. The triangle runs an
// octave below at half the frequency. Steps start 0.32 s apart and last 0.28, leaving short gaps
// between them.
constexpr SynthNote kLevelFail[] = {
    // sad trombone: three steps down and a long wobbling note
    {0.00f, 0.28f, W::Saw, 392.0f, 392.0f, 0.4f, 0.01f, 0.0f, 0.04f, 5.0f, 0.1f},
    {0.00f, 0.28f, W::Triangle, 196.0f, 196.0f, 0.3f, 0.01f, 0.0f, 0.04f},
    {0.32f, 0.28f, W::Saw, 369.99f, 369.99f, 0.4f, 0.01f, 0.0f, 0.04f, 5.0f, 0.1f},
    {0.32f, 0.28f, W::Triangle, 185.0f, 185.0f, 0.3f, 0.01f, 0.0f, 0.04f},
    {0.64f, 0.28f, W::Saw, 349.23f, 349.23f, 0.4f, 0.01f, 0.0f, 0.04f, 5.0f, 0.1f},
    {0.64f, 0.28f, W::Triangle, 174.61f, 174.61f, 0.3f, 0.01f, 0.0f, 0.04f},
    {0.96f, 0.90f, W::Saw, 329.63f, 311.13f, 0.4f, 0.01f, 0.8f, 0.3f, 5.5f, 0.35f},
    {0.96f, 0.90f, W::Triangle, 164.81f, 155.56f, 0.3f, 0.01f, 0.8f, 0.3f},
};
// The noise sweeps from 2500 down to 300 Hz over 0.4 s. The three bells enter at 0.05, 0.12 and
// 0.18 s, each higher and softer than the last, so the sparkle rises while the puff falls.
constexpr SynthNote kTransform[] = {
    // poof: a falling puff of noise with a sparkle
    {0.00f, 0.40f, W::Noise, 2500.0f, 300.0f, 1.0f, 0.005f, 0.1f, 0.1f},
    {0.00f, 0.25f, W::Sine, 220.0f, 80.0f, 0.6f, 0.002f, 0.08f, 0.05f},
    {0.05f, 0.25f, W::Bell, 1760.0f, 1760.0f, 0.25f, 0.002f, 0.08f, 0.05f},
    {0.12f, 0.25f, W::Bell, 2349.3f, 2349.3f, 0.2f, 0.002f, 0.08f, 0.05f},
    {0.18f, 0.25f, W::Bell, 2793.8f, 2793.8f, 0.15f, 0.002f, 0.08f, 0.05f},
};
// All three layers start together. The noise lasts only 0.08 s and gives the attack, while the
// falling sine carries on to 0.25 s as the body of the blow.
constexpr SynthNote kHit[] = {
    // thud
    {0.00f, 0.25f, W::Sine, 160.0f, 50.0f, 1.0f, 0.001f, 0.07f, 0.03f},
    {0.00f, 0.08f, W::Noise, 3000.0f, 500.0f, 0.5f, 0.001f, 0.02f, 0.01f},
    {0.00f, 0.10f, W::Square, 90.0f, 60.0f, 0.3f, 0.001f, 0.03f, 0.02f},
};
// Bells enter every 0.07 s but last 0.45, so all five overlap: the last starts at 0.28, before the
// first ends. The whistle fades in over 0.05 s from 0.30 and ends the sound at 0.80.
constexpr SynthNote kMystryFood[] = {
    // magic shimmer: rising bells and a floating whistle
    {0.00f, 0.45f, W::Bell, 783.99f, 783.99f, 0.5f, 0.002f, 0.15f, 0.05f},
    {0.07f, 0.45f, W::Bell, 987.77f, 987.77f, 0.5f, 0.002f, 0.15f, 0.05f},
    {0.14f, 0.45f, W::Bell, 1174.7f, 1174.7f, 0.5f, 0.002f, 0.15f, 0.05f},
    {0.21f, 0.45f, W::Bell, 1568.0f, 1568.0f, 0.5f, 0.002f, 0.15f, 0.05f},
    {0.28f, 0.45f, W::Bell, 1975.5f, 1975.5f, 0.5f, 0.002f, 0.15f, 0.05f},
    {0.30f, 0.50f, W::Sine, 2637.0f, 2637.0f, 0.2f, 0.05f, 0.2f, 0.1f, 7.0f, 0.5f},
};
// The sine doubles the bell's frequency, 2093 over 1046.5, and stops 0.2 s earlier, so the tone is
// brightest at its start. The other two chimes pair bell and sine in the same way.
constexpr SynthNote kCombo1[] = {
    // star chimes, one step higher per star
    {0.00f, 0.60f, W::Bell, 1046.5f, 1046.5f, 0.7f, 0.002f, 0.2f, 0.1f},
    {0.00f, 0.40f, W::Sine, 2093.0f, 2093.0f, 0.2f, 0.002f, 0.12f, 0.1f},
};
// A short lower note leads in and overlaps the main one by 0.01 s, so there is no gap. The main
// bell is at 1318.5 Hz, above the first chime's 1046.5 and below the third's 1568.
constexpr SynthNote kCombo2[] = {
    {0.00f, 0.08f, W::Bell, 1174.7f, 1174.7f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.07f, 0.60f, W::Bell, 1318.5f, 1318.5f, 0.7f, 0.002f, 0.2f, 0.1f},
    {0.07f, 0.40f, W::Sine, 2637.0f, 2637.0f, 0.2f, 0.002f, 0.12f, 0.1f},
};
constexpr SynthNote kCombo3[] = {
    {0.00f, 0.60f, W::Bell, 1568.0f, 1568.0f, 0.7f, 0.002f, 0.22f, 0.1f},
    {0.00f, 0.40f, W::Sine, 3136.0f, 3136.0f, 0.2f, 0.002f, 0.12f, 0.1f},
    {0.08f, 0.30f, W::Bell, 2093.0f, 2093.0f, 0.25f, 0.002f, 0.08f, 0.05f},
    {0.14f, 0.30f, W::Bell, 2637.0f, 2637.0f, 0.25f, 0.002f, 0.08f, 0.05f},
    {0.20f, 0.30f, W::Bell, 3136.0f, 3136.0f, 0.25f, 0.002f, 0.08f, 0.05f},
    {0.26f, 0.30f, W::Bell, 4186.0f, 4186.0f, 0.25f, 0.002f, 0.08f, 0.05f},
};
// Kept to 0.08 s at its longest because it is repeated in quick succession; a longer ring would
// smear the ticks together.
constexpr SynthNote kCoinSpawn[] = {
    // tiny tick, played ten times in a row
    {0.00f, 0.05f, W::Triangle, 1568.0f, 1760.0f, 0.6f, 0.002f, 0.02f, 0.01f},
    {0.00f, 0.08f, W::Bell, 2637.0f, 2637.0f, 0.2f, 0.001f, 0.03f, 0.02f},
};
// The square wave is a 0.04 s click, and the first bell enters at 0.03, just before it ends. The
// second bell follows at 0.06, so the whole sound takes 0.36 s.
constexpr SynthNote kIncCoin[] = {
    // register ching
    {0.00f, 0.04f, W::Square, 1318.5f, 1318.5f, 0.3f, 0.001f, 0.0f, 0.01f},
    {0.03f, 0.30f, W::Bell, 2093.0f, 2093.0f, 0.6f, 0.001f, 0.1f, 0.05f},
    {0.06f, 0.30f, W::Bell, 2637.0f, 2637.0f, 0.4f, 0.001f, 0.1f, 0.05f},
};
// The sweep triples its pitch, from 400 to 1200 Hz, and ends at 0.35 s. The ping starts at 0.30,
// so the two overlap by 0.05 s and join without a hole.
constexpr SynthNote kAnimalProgress[] = {
    // rising sweep ending on a ping
    {0.00f, 0.35f, W::Triangle, 400.0f, 1200.0f, 0.6f, 0.02f, 0.0f, 0.05f},
    {0.30f, 0.35f, W::Bell, 1568.0f, 1568.0f, 0.5f, 0.002f, 0.1f, 0.05f},
};
// Three 0.10 s notes run end to end into a top note held from 0.30 to 0.90. The two soft bells end
// at 0.75 and 0.85, inside that held note.
constexpr SynthNote kAnimalUnlock[] = {
    // short fanfare
    {0.00f, 0.10f, W::Square, 783.99f, 783.99f, 0.4f, 0.004f, 0.0f, 0.02f},
    {0.10f, 0.10f, W::Square, 1046.5f, 1046.5f, 0.4f, 0.004f, 0.0f, 0.02f},
    {0.20f, 0.10f, W::Square, 1318.5f, 1318.5f, 0.4f, 0.004f, 0.0f, 0.02f},
    {0.30f, 0.60f, W::Square, 1568.0f, 1568.0f, 0.4f, 0.005f, 0.4f, 0.15f, 5.5f, 0.12f},
    {0.30f, 0.60f, W::Triangle, 523.25f, 523.25f, 0.4f, 0.005f, 0.4f, 0.15f},
    {0.35f, 0.40f, W::Bell, 3136.0f, 3136.0f, 0.15f, 0.002f, 0.1f, 0.05f},
    {0.45f, 0.40f, W::Bell, 4186.0f, 4186.0f, 0.12f, 0.002f, 0.1f, 0.05f},
};
// The second crunch starts at 0.09 s, 0.03 after the first has ended, and is lower and softer.
// Closing that gap would make the two bites sound like one.
constexpr SynthNote kFoodBite[] = {
    // two crunches
    {0.00f, 0.06f, W::Noise, 2500.0f, 1200.0f, 0.8f, 0.001f, 0.02f, 0.01f},
    {0.00f, 0.05f, W::Sine, 180.0f, 90.0f, 0.4f, 0.001f, 0.02f, 0.01f},
    {0.09f, 0.07f, W::Noise, 2000.0f, 900.0f, 0.7f, 0.001f, 0.02f, 0.01f},
    {0.09f, 0.05f, W::Sine, 160.0f, 80.0f, 0.35f, 0.001f, 0.02f, 0.01f},
};
// Six notes enter every 0.06 s and last 0.10, so neighbours overlap by 0.04. The top starts at
// 0.36, one more step of the same rhythm, and rings until 0.96.
constexpr SynthNote kAnimalLevelUp[] = {
    // quick arpeggio up two octaves, then a ringing top
    {0.00f, 0.10f, W::Square, 523.25f, 523.25f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.06f, 0.10f, W::Square, 659.26f, 659.26f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.12f, 0.10f, W::Square, 783.99f, 783.99f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.18f, 0.10f, W::Square, 1046.5f, 1046.5f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.24f, 0.10f, W::Square, 1318.5f, 1318.5f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.30f, 0.10f, W::Square, 1568.0f, 1568.0f, 0.4f, 0.002f, 0.05f, 0.02f},
    {0.36f, 0.60f, W::Bell, 2093.0f, 2093.0f, 0.5f, 0.002f, 0.2f, 0.1f},
    {0.36f, 0.60f, W::Triangle, 1046.5f, 1046.5f, 0.3f, 0.005f, 0.3f, 0.1f, 6.0f, 0.1f},
};

// ---- gold pickups (a coin's list names some of these)
constexpr SynthNote kCoin1[] = {
    {0.00f, 0.07f, W::Square, 987.77f, 987.77f, 0.5f, 0.001f, 0.0f, 0.005f},
    {0.07f, 0.30f, W::Square, 1318.5f, 1318.5f, 0.5f, 0.001f, 0.09f, 0.05f},
};
// The coin sounds share one shape: a 0.07 s note, then one a fourth higher for 0.30 s. The pairs
// 988 to 1319, 1047 to 1397 and 1175 to 1568 all have a ratio near 1.335, so only the pitch
// differs.
constexpr SynthNote kCoin2[] = {
    {0.00f, 0.07f, W::Square, 1046.5f, 1046.5f, 0.5f, 0.001f, 0.0f, 0.005f},
    {0.07f, 0.30f, W::Square, 1396.9f, 1396.9f, 0.5f, 0.001f, 0.09f, 0.05f},
};
// The highest of the three pairs; timing, gains and envelope must stay equal to the others for the
// sounds to match.
constexpr SynthNote kCoin3[] = {
    {0.00f, 0.07f, W::Square, 1174.7f, 1174.7f, 0.5f, 0.001f, 0.0f, 0.005f},
    {0.07f, 0.30f, W::Square, 1568.0f, 1568.0f, 0.5f, 0.001f, 0.09f, 0.05f},
};

// ---- interface and world effects
constexpr SynthNote kClick[] = {
    {0.00f, 0.03f, W::Sine, 1800.0f, 900.0f, 0.8f, 0.0005f, 0.008f, 0.005f},
    {0.00f, 0.015f, W::Hiss, 3000.0f, 3000.0f, 0.3f, 0.0005f, 0.004f, 0.005f},
};
constexpr SynthNote kWhoosh[] = {
    {0.00f, 0.40f, W::Noise, 300.0f, 2500.0f, 1.0f, 0.15f, 0.0f, 0.2f},
};
// The noise falls from 6000 to 800 Hz for the spray, the short sine gives the plunge, and the hiss
// enters 0.05 s late as falling drops.
constexpr SynthNote kSplash[] = {
    {0.00f, 0.45f, W::Noise, 6000.0f, 800.0f, 1.0f, 0.003f, 0.12f, 0.1f},
    {0.00f, 0.12f, W::Sine, 400.0f, 150.0f, 0.4f, 0.002f, 0.04f, 0.02f},
    {0.05f, 0.30f, W::Hiss, 4000.0f, 4000.0f, 0.3f, 0.002f, 0.08f, 0.05f},
};
// A sine that rises threefold in 0.06 s; the rise is what makes it a pop and not a thud.
constexpr SynthNote kPop[] = {
    {0.00f, 0.06f, W::Sine, 300.0f, 900.0f, 0.8f, 0.001f, 0.02f, 0.01f},
};

// ---- the animals' own calls (a fed animal's food record is named after it)
constexpr SynthNote kLeopard[] = {
    // growl
    {0.00f, 0.60f, W::Saw, 110.0f, 85.0f, 0.6f, 0.05f, 0.4f, 0.1f, 28.0f, 1.5f},
    {0.00f, 0.60f, W::Noise, 700.0f, 400.0f, 0.5f, 0.05f, 0.3f, 0.1f},
};
// The first note slides up to 600 Hz and the second begins at that pitch 0.03 s before the first
// ends, so the call sounds like one breath. The square doubles the saw at half the gain.
constexpr SynthNote kElephant[] = {
    // trumpet
    {0.00f, 0.25f, W::Saw, 300.0f, 600.0f, 0.5f, 0.02f, 0.0f, 0.03f},
    {0.22f, 0.60f, W::Saw, 600.0f, 450.0f, 0.5f, 0.01f, 0.5f, 0.15f, 6.0f, 0.5f},
    {0.22f, 0.60f, W::Square, 600.0f, 450.0f, 0.25f, 0.01f, 0.5f, 0.15f, 6.0f, 0.5f},
};
// Long attack and release on the noise, 0.25 and 0.3 s out of 0.70, make it rise and sink slowly
// over the low sine.
constexpr SynthNote kShark[] = {
    // deep swell
    {0.00f, 0.70f, W::Noise, 150.0f, 800.0f, 1.0f, 0.25f, 0.0f, 0.3f},
    {0.00f, 0.70f, W::Sine, 70.0f, 55.0f, 0.5f, 0.1f, 0.5f, 0.2f},
};
// The first two chirps are alike and rise; the third is slightly longer and falls. Each pause is
// 0.04 s. The fast 30 Hz vibrato adds the trill.
constexpr SynthNote kBird[] = {
    // three chirps
    {0.00f, 0.08f, W::Sine, 2500.0f, 4000.0f, 0.7f, 0.005f, 0.0f, 0.02f, 30.0f, 0.5f},
    {0.12f, 0.08f, W::Sine, 2500.0f, 4000.0f, 0.7f, 0.005f, 0.0f, 0.02f, 30.0f, 0.5f},
    {0.24f, 0.10f, W::Sine, 3500.0f, 2500.0f, 0.7f, 0.005f, 0.0f, 0.02f, 30.0f, 0.5f},
};
// Every syllable is a square and a triangle with the same pitch and timing, so a change to one
// needs the same change to its partner. Syllables start 0.16 s apart, each higher, and the last is
// more than twice as long.
constexpr SynthNote kMonkey[] = {
    // ooh ooh aah
    {0.00f, 0.12f, W::Square, 400.0f, 700.0f, 0.4f, 0.01f, 0.0f, 0.03f},
    {0.00f, 0.12f, W::Triangle, 400.0f, 700.0f, 0.3f, 0.01f, 0.0f, 0.03f},
    {0.16f, 0.12f, W::Square, 450.0f, 750.0f, 0.4f, 0.01f, 0.0f, 0.03f},
    {0.16f, 0.12f, W::Triangle, 450.0f, 750.0f, 0.3f, 0.01f, 0.0f, 0.03f},
    {0.32f, 0.28f, W::Square, 500.0f, 900.0f, 0.45f, 0.01f, 0.3f, 0.08f, 8.0f, 0.8f},
    {0.32f, 0.28f, W::Triangle, 500.0f, 900.0f, 0.3f, 0.01f, 0.3f, 0.08f, 8.0f, 0.8f},
};
// A single band of hiss; the slow 0.08 s attack keeps it from starting with a click.
constexpr SynthNote kSnake[] = {
    // hiss
    {0.00f, 0.70f, W::Hiss, 5000.0f, 6000.0f, 0.8f, 0.08f, 0.5f, 0.15f},
};
// Six clicks of 0.02 s come every 0.05 s with gains alternating between 0.7 and 0.6, which makes
// the run less mechanical. The faint sine under them lasts 0.30 s, just past the last click's end
// at 0.27.
constexpr SynthNote kSpider[] = {
    // skitter of clicks
    {0.00f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.7f, 0.0005f, 0.005f, 0.005f},
    {0.05f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.6f, 0.0005f, 0.005f, 0.005f},
    {0.10f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.7f, 0.0005f, 0.005f, 0.005f},
    {0.15f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.6f, 0.0005f, 0.005f, 0.005f},
    {0.20f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.7f, 0.0005f, 0.005f, 0.005f},
    {0.25f, 0.02f, W::Hiss, 6000.0f, 6000.0f, 0.6f, 0.0005f, 0.005f, 0.005f},
    {0.00f, 0.30f, W::Sine, 3000.0f, 2600.0f, 0.15f, 0.002f, 0.1f, 0.05f, 20.0f, 0.5f},
};
// The square stays exactly an octave above the saw, 280 to 210 over 140 to 105, with the same
// envelope and vibrato, so the two blend into one voice.
constexpr SynthNote kBull[] = {
    // moo
    {0.00f, 0.80f, W::Saw, 140.0f, 105.0f, 0.6f, 0.1f, 0.8f, 0.2f, 4.0f, 0.3f},
    {0.00f, 0.80f, W::Square, 280.0f, 210.0f, 0.2f, 0.1f, 0.8f, 0.2f, 4.0f, 0.3f},
};
// The second squawk starts higher and ends lower than the first, 750 to 480 against 700 to 500. A
// wide vibrato of 2 semitones at 30 Hz gives the rasp.
constexpr SynthNote kPenguin[] = {
    // two squawks
    {0.00f, 0.18f, W::Square, 700.0f, 500.0f, 0.5f, 0.005f, 0.2f, 0.03f, 30.0f, 2.0f},
    {0.22f, 0.22f, W::Square, 750.0f, 480.0f, 0.5f, 0.005f, 0.2f, 0.03f, 30.0f, 2.0f},
};
// Four equal beats, 0.14 s apart, each a falling sine with a short noise slap on top. A sine lasts
// 0.12 s, so 0.02 s of quiet separates the beats and the last ends at 0.54.
constexpr SynthNote kGorilla[] = {
    // chest thumps
    {0.00f, 0.12f, W::Sine, 120.0f, 60.0f, 0.8f, 0.001f, 0.05f, 0.02f},
    {0.00f, 0.05f, W::Noise, 400.0f, 300.0f, 0.4f, 0.001f, 0.02f, 0.01f},
    {0.14f, 0.12f, W::Sine, 120.0f, 60.0f, 0.8f, 0.001f, 0.05f, 0.02f},
    {0.14f, 0.05f, W::Noise, 400.0f, 300.0f, 0.4f, 0.001f, 0.02f, 0.01f},
    {0.28f, 0.12f, W::Sine, 120.0f, 60.0f, 0.8f, 0.001f, 0.05f, 0.02f},
    {0.28f, 0.05f, W::Noise, 400.0f, 300.0f, 0.4f, 0.001f, 0.02f, 0.01f},
    {0.42f, 0.12f, W::Sine, 120.0f, 60.0f, 0.8f, 0.001f, 0.05f, 0.02f},
    {0.42f, 0.05f, W::Noise, 400.0f, 300.0f, 0.4f, 0.001f, 0.02f, 0.01f},
};
// The 20 Hz vibrato over 1.5 semitones is fast enough to be heard as roughness, not as a wavering
// pitch.
constexpr SynthNote kCamel[] = {
    // grunt
    {0.00f, 0.45f, W::Saw, 90.0f, 70.0f, 0.6f, 0.03f, 0.4f, 0.1f, 20.0f, 1.5f},
    {0.00f, 0.45f, W::Noise, 500.0f, 300.0f, 0.3f, 0.03f, 0.3f, 0.1f},
};
// The same grunt twice, at 0.00 and 0.18 s, with 0.06 s between. Square and saw share pitch and
// envelope and differ only in gain.
constexpr SynthNote kPig[] = {
    // oink oink
    {0.00f, 0.12f, W::Square, 300.0f, 220.0f, 0.5f, 0.005f, 0.15f, 0.03f, 25.0f, 1.0f},
    {0.00f, 0.12f, W::Saw, 300.0f, 220.0f, 0.3f, 0.005f, 0.15f, 0.03f, 25.0f, 1.0f},
    {0.18f, 0.12f, W::Square, 300.0f, 220.0f, 0.5f, 0.005f, 0.15f, 0.03f, 25.0f, 1.0f},
    {0.18f, 0.12f, W::Saw, 300.0f, 220.0f, 0.3f, 0.005f, 0.15f, 0.03f, 25.0f, 1.0f},
};
// Four identical rising squeaks, 0.07 s apart and 0.05 long, so 0.25 s is left for a pause before
// the next
constexpr SynthNote kSquirrel[] = {
    // squeaks
    {0.00f, 0.05f, W::Sine, 3000.0f, 3600.0f, 0.6f, 0.003f, 0.0f, 0.01f},
    {0.07f, 0.05f, W::Sine, 3000.0f, 3600.0f, 0.6f, 0.003f, 0.0f, 0.01f},
    {0.14f, 0.05f, W::Sine, 3000.0f, 3600.0f, 0.6f, 0.003f, 0.0f, 0.01f},
    {0.21f, 0.05f, W::Sine, 3000.0f, 3600.0f, 0.6f, 0.003f, 0.0f, 0.01f},
};
// The second blip starts at 180 Hz, where the first one stopped, so the pair reads as one slow
// descent broken by a pause of 0.05 s.
constexpr SynthNote kTurtle[] = {
    // slow, low blips
    {0.00f, 0.30f, W::Triangle, 220.0f, 180.0f, 0.7f, 0.02f, 0.3f, 0.08f},
    {0.35f, 0.30f, W::Triangle, 180.0f, 150.0f, 0.7f, 0.02f, 0.3f, 0.08f},
};
// Two equal quacks, 0.06 s apart. Built like the pig's grunt, but an octave higher and with a
// faster vibrato.
constexpr SynthNote kDuck[] = {
    // quack quack
    {0.00f, 0.14f, W::Saw, 600.0f, 420.0f, 0.5f, 0.005f, 0.2f, 0.03f, 35.0f, 1.2f},
    {0.00f, 0.14f, W::Square, 600.0f, 420.0f, 0.3f, 0.005f, 0.2f, 0.03f, 35.0f, 1.2f},
    {0.20f, 0.14f, W::Saw, 600.0f, 420.0f, 0.5f, 0.005f, 0.2f, 0.03f, 35.0f, 1.2f},
    {0.20f, 0.14f, W::Square, 600.0f, 420.0f, 0.3f, 0.005f, 0.2f, 0.03f, 35.0f, 1.2f},
};

constexpr float kThemeVolume = 0.5f;
// Serves twice: as the default for table entries that give no volume, such as the animals, and as
// the answer for unknown names.
constexpr float kAnimalCallVolume = 0.5f;

// Stands in for any name without a recipe, so that a wrong name is heard as a beep and does not
// leave a caller without a clip.
constexpr SynthNote kGenericBlip[] = {
    {0.00f, 0.08f, W::Square, 880.0f, 880.0f, 0.5f, 0.002f, 0.03f, 0.02f},
};

// A name's recipe: synth notes, or a theme variant (notes empty), and the volume it plays at.
// Every clip is normalized to one peak, so the volumes set the balance: square waves and broad
// noise sound loudest at a given peak and get the lowest, sounds that repeat quickly (coins, up
// to three a second) sit under the rest, and two effects at once stay inside the limiter's
// headroom.
struct Entry {
  std::string_view name;
  // A view of one of the arrays above, not a copy. The arrays live as long as the program, so the
  // view stays valid.
  std::span<const SynthNote> notes;
  // From 0 up it selects a theme and the notes are ignored; -1 means that the notes are the sound.
  int themeVariant = -1;
  float volume = kAnimalCallVolume;
};

// One row per name. Two names may share notes, as kCoin and kCoin1 do. The animal rows give only
// name and notes and take the defaults for the rest. If a name were entered twice, the first row
// would win.
constexpr Entry kRecipes[] = {
    {sound_names::kTheme, {}, 0, kThemeVolume},
    {sound_names::kTheme2, {}, 1, kThemeVolume},
    {sound_names::kTheme3, {}, 2, kThemeVolume},
    {sound_names::kLevelComplete, kLevelComplete, -1, 0.55f},
    {sound_names::kLevelFail, kLevelFail, -1, 0.55f},
    {sound_names::kTransform, kTransform, -1, 0.55f},
    {sound_names::kHit, kHit, -1, 0.7f},
    {sound_names::kMystryFood, kMystryFood, -1, 0.55f},
    {sound_names::kCombo1, kCombo1, -1, 0.6f},
    {sound_names::kCombo2, kCombo2, -1, 0.6f},
    {sound_names::kCombo3, kCombo3, -1, 0.6f},
    {sound_names::kCoinSpawn, kCoinSpawn, -1, 0.35f},
    {sound_names::kIncCoin, kIncCoin, -1, 0.4f},
    {sound_names::kAnimalProgress, kAnimalProgress, -1, 0.55f},
    {sound_names::kAnimalUnlock, kAnimalUnlock, -1, 0.5f},
    {sound_names::kFoodBite, kFoodBite, -1, 0.6f},
    {sound_names::kAnimalLevelUp, kAnimalLevelUp, -1, 0.45f},
    {sound_names::kCoin, kCoin1, -1, 0.3f},
    {sound_names::kCoin1, kCoin1, -1, 0.3f},
    {sound_names::kCoin2, kCoin2, -1, 0.3f},
    {sound_names::kCoin3, kCoin3, -1, 0.3f},
    {sound_names::kClick, kClick, -1, 0.5f},
    {sound_names::kWhoosh, kWhoosh, -1, 0.45f},
    {sound_names::kSplash, kSplash, -1, 0.5f},
    {sound_names::kPop, kPop, -1, 0.5f},
    {"Leopard", kLeopard},
    {"Elephant", kElephant},
    {"Shark", kShark},
    {"Bird", kBird},
    {"Monkey", kMonkey},
    {"Snake", kSnake},
    {"Spider", kSpider},
    {"Bull", kBull},
    {"Penguin", kPenguin},
    {"Gorilla", kGorilla},
    {"Camel", kCamel},
    {"Pig", kPig},
    {"Squirrel", kSquirrel},
    {"Turtle", kTurtle},
    {"Duck", kDuck},
};

// A plain search from the top with an exact, case-sensitive comparison: "Duck" is found, "duck" is
// not. The pointer refers to the constant table, so callers may hold it; null means an unknown
// name.
const Entry* FindRecipe(std::string_view name) {
  for (const auto& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

// Gives the names in table order, theme names included. The blip is not listed, as it has no name
// of its own.
std::vector<std::string_view> GameSounds::Names() {
  std::vector<std::string_view> names;
  for (const auto& r : kRecipes) names.push_back(r.name);
  return names;
}

bool GameSounds::Knows(std::string_view name) { return FindRecipe(name) != nullptr; }

// Unlike Recipe, this gives no warning for an unknown name; it answers 0.5, which is then the
// blip's volume.
float GameSounds::Volume(std::string_view name) {
  const Entry* recipe = FindRecipe(name);
  return recipe ? recipe->volume : kAnimalCallVolume;
}

// Ends in one of three ways: the blip for an unknown name, a composed theme for a variant of 0 or
// more, or a copy of the row's notes.
engine::ClipRecipe GameSounds::Recipe(std::string_view name) {
  const Entry* recipe = FindRecipe(name);
  if (!recipe) {
    engine::Log::Warning("GameSounds: no recipe for \"" + std::string(name) + "\"; a generic blip stands in");
    // The blip keeps the name that was asked for, so the resulting clip still shows which sound
    // was missing.
    return {std::string(name), {std::begin(kGenericBlip), std::end(kGenericBlip)}};
  }
  // Has to be tested before the notes are used: a theme's row has an empty note list and would
  // otherwise yield a recipe without notes.
  if (recipe->themeVariant >= 0) return ThemeComposer::Recipe(recipe->themeVariant, std::string(name));
  return {std::string(name), {recipe->notes.begin(), recipe->notes.end()}};
}

// Builds the recipe at once and passes it on finished, whereas Get below passes a function that
// can build it.
std::shared_ptr<const engine::AudioClip> GameSounds::Make(std::string_view name) {
  return engine::ClipSynth::Make(Recipe(name));
}

std::shared_ptr<const engine::AudioClip> GameSounds::Get(std::string_view name) {
  // The recipe is put together only if ClipSynth calls the function. The lambda holds a view of
  // the name, not its text, so the caller's characters must last as long as that call may come.
  return engine::ClipSynth::Get(name, [name] { return Recipe(name); });
}

}  // namespace content
