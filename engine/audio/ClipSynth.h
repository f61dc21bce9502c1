#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Every sound of the game made in code at start, so no audio file ships. A table maps each name
// to a recipe of synth notes (or to a theme variant); a name with no recipe gets a generic blip
// and a warning. Clips are normalized to 80 % of full scale, so they never clip.
class ClipSynth {
 public:
  static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
  static constexpr float kPeak = 0.8f;

  // A fresh clip named `name`. "Theme", "Theme2" and "Theme3" are the looping themes.
  static std::shared_ptr<const AudioClip> Make(std::string_view name);
  // Make, remembered: the same clip object for the same name for the rest of the run (scene
  // reloads do not synthesize again).
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static bool Knows(std::string_view name);
  // Every name with a recipe, in table order.
  static std::vector<std::string_view> Names();
};

}  // namespace engine
