/*
 * Plays named sounds through one audio source per Sound entry and applies the stored mute and
 * vibration settings. Awake builds the sources, loads both settings and starts or stops the theme;
 * Start then passes the vibration setting to the haptics. Each toggle flips its setting, stores it
 * and applies it at once. Both settings count "off" as 1, so enabling haptics means testing for 0.
 */
#include "screens/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/Progress.h"

namespace {

// Shows face `index` of a two-faced button; an index without a face is skipped.
void ShowFace(const std::vector<engine::Ref<engine::GameObject>>& faces, int index) {
  // Only switches a face on; the other face keeps whatever state it had.
  if (index < 0 || index >= static_cast<int>(faces.size())) return;
  if (engine::GameObject* face = faces[static_cast<size_t>(index)].get()) face->SetActive(true);
}

}  // namespace

void AudioManager::Awake() {
  // Comes before the theme is played, because StartPlayer skips a sound that has no source yet.
  for (Sound& sound : sounds) MakePlayer(sound);
  const Progress progress = Progress::Of(world());
  isMute = progress.IsMute();
  ShowFace(soundButtons, isMute);
  isVibration = progress.IsVibration();
  ShowFace(vibrationButtons, isVibration);
  if (isMute == 1)
    Stop(std::string(kTheme));
  else
    Play(std::string(kTheme));
}

void AudioManager::Start() { SetHapticsEnabled(isVibration == 0); }

void AudioManager::Play(const std::string& name) {
  if (isMute != 0) return;
  Sound* sound = Find(name);
  if (!sound) {
    engine::Log::Warning("AudioManager: no sound named \"" + name + "\"");
    return;
  }
  if (name == kTheme) {
    // With two themes the draw is between those two, with five between the first three. With none
    // the sound keeps the clip it already has.
    const int choices = std::min(kThemeChoices, static_cast<int>(themes.size()));
    if (choices > 0) sound->clip = themes[static_cast<size_t>(world().random().Range(0, choices))];
  }
  StartPlayer(*sound);
}

void AudioManager::PauseAllAudio(bool paused) {
  if (auto* audio = world().GetSystem<engine::AudioSystem>()) audio->SetPaused(paused);
}

void AudioManager::Stop(const std::string& name) {
  if (Sound* sound = Find(name)) StopPlayer(*sound);
}

void AudioManager::MuteToggle() {
  // Flipped before Play is called, since Play returns at once while isMute is set. Muting stops
  // the theme here; another sound already under way is not stopped.
  isMute = isMute == 0 ? 1 : 0;
  Progress::Of(world()).SetIsMute(isMute);
  if (isMute == 1)
    Stop(std::string(kTheme));
  else
    Play(std::string(kTheme));
}

void AudioManager::VibrateToggle() {
  isVibration = isVibration == 0 ? 1 : 0;
  Progress::Of(world()).SetIsVibration(isVibration);
  SetHapticsEnabled(isVibration == 0);
}

void AudioManager::OnVibrate(HapticKind kind) { Pulse(kind); }

// The first match wins when a name occurs twice. The pointer leads into `sounds`, so it must not
// be kept across a change to that vector.
Sound* AudioManager::Find(std::string_view name) {
  auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
  return it == sounds.end() ? nullptr : &*it;
}

// Volume, pitch, loop and dips are handed over once, here. Later edits to the Sound do not reach
// its source, apart from the clip, which StartPlayer compares on each start.
void AudioManager::MakePlayer(Sound& sound) {
  engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
  source.SetClip(sound.clip);
  source.SetVolume(sound.volume);
  source.SetPitch(sound.pitch);
  source.SetLoop(sound.loop);
  source.SetDips(sound.dips);
  sound.source = &source;
}

void AudioManager::StartPlayer(Sound& sound) {
  engine::AudioSource* source = sound.source.get();
  if (!source) return;
  if (source->clip() != sound.clip) source->SetClip(sound.clip);
  source->Play();
}

void AudioManager::StopPlayer(Sound& sound) {
  if (engine::AudioSource* source = sound.source.get()) source->Stop();
}

void AudioManager::SetHapticsEnabled(bool enabled) {
  if (auto* haptics = world().GetSystem<engine::Haptics>()) haptics->SetEnabled(enabled);
}

void AudioManager::Pulse(HapticKind kind) {
  // Also before the first frame has switched the haptics off.
  if (isVibration != 0) return;
  if (auto* haptics = world().GetSystem<engine::Haptics>()) haptics->Pulse(kind);
}
