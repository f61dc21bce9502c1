#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

// Haptic kinds the game asks for.
enum class HapticKind { Selection, Success, Failure, MediumImpact };

// Plays the game's named sounds and haptics, and keeps the mute and vibration toggles.
class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return engine::SceneInstance<AudioManager>::Get(); }

  void Play(const std::string& name);
  void OnVibrate(HapticKind kind);
};
