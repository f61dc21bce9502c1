#pragma once

#include <string>
#include <vector>

#include "engine/audio/ClipRecipe.h"
#include "engine/audio/SynthNote.h"

namespace content {

// The looping theme music: eight bars (a four-bar phrase played twice, the second time with a
// lead-in ending) of melody, bass, off-beat chords and drums. Rendered as one period of a loop,
// so notes ringing over the end sound at the start and the loop point cannot be heard.
class ThemeComposer {
 public:
  static constexpr int kVariantCount = 3;
  static constexpr int kBars = 8;
  static constexpr int kBeatsPerBar = 4;

  // `variant` is taken modulo kVariantCount.
  static std::vector<engine::SynthNote> Notes(int variant);
  // Seconds of one period of the loop.
  static double LoopSeconds(int variant);
  // The synthesizer's recipe of one variant, as a clip named `name`.
  static engine::ClipRecipe Recipe(int variant, std::string name);
};

}  // namespace content
