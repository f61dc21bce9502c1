#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace content {

// Every sound of the game, made by the engine's synthesizer from a table that maps each name to
// a recipe of synth notes (or to a theme variant); a name with no recipe gets a generic blip and
// a warning.
class GameSounds {
 public:
  // Every name with a recipe, in table order. "Theme", "Theme2" and "Theme3" are the looping
  // themes.
  static std::vector<std::string_view> Names();
  static bool Knows(std::string_view name);
  static engine::ClipRecipe Recipe(std::string_view name);
  // The volume (0..1) the name plays at, so the sounds are balanced against each other; an
  // unknown name gets the animal calls' level.
  static float Volume(std::string_view name);
  // A fresh clip named `name`.
  static std::shared_ptr<const engine::AudioClip> Make(std::string_view name);
  // The run's one clip of that name (see engine::ClipSynth::Get).
  static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
};

}  // namespace content
