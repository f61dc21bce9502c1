#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneInstance.h"
#include "engine/platform/Haptics.h"
#include "screens/Sound.h"
#include "screens/SoundNames.h"

// The haptic kinds the game asks for are the platform's.
using HapticKind = engine::HapticKind;

// Plays the game's named sounds and the theme, sends haptic pulses, and keeps the main page's
// mute and vibration toggles (stored as "IsMute" and "IsVibration").
class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return engine::SceneInstance<AudioManager>::Get(); }

  static constexpr std::string_view kTheme = sound_names::kTheme;
  // The theme takes one of the first this many `themes` each time it is played.
  static constexpr int kThemeChoices = 3;

  std::vector<std::shared_ptr<const engine::AudioClip>> themes;
  std::vector<Sound> sounds;
  std::vector<engine::Ref<engine::GameObject>> soundButtons;      // 0: sound on, 1: muted
  std::vector<engine::Ref<engine::GameObject>> vibrationButtons;  // 0: haptics on, 1: off
  int isMute = 0;                                                 // 1: muted
  int isVibration = 0;                                            // 1: haptics off

  void Awake() override;
  void Start() override;

  // Nothing while muted. A name with no sound plays nothing (a warning) and the caller goes on.
  void Play(const std::string& name);
  // Also while muted.
  void Stop(const std::string& name);
  // The global pause of every sound, the theme too (a rewarded video pauses the game's audio);
  // sounds resume where they were. Independent of the mute toggle.
  void PauseAllAudio(bool paused);
  void MuteToggle();
  void VibrateToggle();
  // One pulse of that kind, unless haptics are switched off.
  void OnVibrate(HapticKind kind);

 private:
  Sound* Find(std::string_view name);
  // Players are AudioSource components on this object; pulses go to the world's Haptics.
  void MakePlayer(Sound& sound);
  void StartPlayer(Sound& sound);
  void StopPlayer(Sound& sound);
  void SetHapticsEnabled(bool enabled);
  void Pulse(HapticKind kind);
};
