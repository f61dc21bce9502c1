#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace engine {

// Makes clips from synth recipes, so no audio file ships; a clip's samples are made when it is
// first played. Clips are normalized to 80 % of full scale, so they never clip.
class ClipSynth {
 public:
  static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
  static constexpr float kPeak = 0.8f;

  // A fresh clip named after the recipe.
  static std::shared_ptr<const AudioClip> Make(const ClipRecipe& recipe);
  // Make, remembered: the same clip object for the same name for the rest of the run (scene
  // reloads do not synthesize again). `recipe` is asked only the first time, so a name stands
  // for one recipe for the whole run.
  static std::shared_ptr<const AudioClip> Get(std::string_view name, const std::function<ClipRecipe()>& recipe);
};

}  // namespace engine
