#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SynthNote.h"

namespace engine {

// What the clip synthesizer makes one clip from: a named list of notes, played once or as one
// period of a loop.
struct ClipRecipe {
  std::string name;
  std::vector<SynthNote> notes;
  // > 0: the clip is one period of a loop this many seconds long, and notes ringing past its end
  // sound at its start; 0: the clip lasts until the last note ends.
  double loopSeconds = 0.0;
  // The noise generator's seed; none takes a fixed one from the name.
  std::optional<uint32_t> noiseSeed;
};

}  // namespace engine
