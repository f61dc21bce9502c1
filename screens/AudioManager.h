#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"
#include "engine/platform/Haptics.h"

// The haptic kinds the game asks for are the platform's.
using HapticKind = engine::HapticKind;

// Plays the game's named sounds and haptics, and keeps the mute and vibration toggles.
class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return engine::SceneInstance<AudioManager>::Get(); }

  void Play(const std::string& name);
  void OnVibrate(HapticKind kind);
};
