#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// One named sound of the AudioManager. All fields but `source` are set by the scene builder.
struct Sound {
  std::string name;  // what callers pass to Play, e.g. "LevelComplete"
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  bool dips = false;                        // dips under the other sounds while they play (the music)
  engine::Ref<engine::AudioSource> source;  // made at creation; empty before
};
