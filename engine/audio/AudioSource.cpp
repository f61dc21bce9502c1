/*
 * Keeps one sound's settings and turns them into calls on a single voice, which the first
 * successful Play opens and ReleaseVoice gives back. Volume and dips are pushed to an open voice
 * at once; pitch and loop are only handed over by Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

AudioSystem* AudioSource::Audio() {
  // A failed lookup is not remembered, so the next Play looks for the system again.
  if (!audio_) audio_ = world().GetSystem<AudioSystem>();
  return audio_;
}

void AudioSource::ReleaseVoice() {
  if (audio_ && voice_.valid()) audio_->CloseVoice(voice_);
  // Clearing the handle lets OnDestroy and the destructor both call this: the second call finds
  // nothing to close.
  voice_ = {};
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  if (audio_ && voice_.valid()) audio_->SetVoiceVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, AudioSystem::kMinPitch, AudioSystem::kMaxPitch);
}

void AudioSource::SetDips(bool dips) {
  dips_ = dips;
  if (audio_ && voice_.valid()) audio_->SetVoiceDips(voice_, dips_);
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource on \"" + name() + "\": Play with no clip; nothing plays");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + name() + "\": cannot play \"" + clip_->name() + "\" while disabled or inactive");
    return;
  }
  AudioSystem* audio = Audio();
  if (!audio) {
    if (!warnedNoSystem_) Log::Warning("AudioSource on \"" + name() + "\": the world has no AudioSystem; no sound");
    warnedNoSystem_ = true;
    return;
  }
  if (!voice_.valid()) {
    voice_ = audio->OpenVoice();
    // A new voice starts with dips off, so a flag set before the first Play is passed on here.
    audio->SetVoiceDips(voice_, dips_);
  }
  ++playCount_;
  audio->PlayVoice(voice_, clip_, pitch_, volume_, loop_);
}

void AudioSource::Stop() {
  if (audio_ && voice_.valid()) audio_->StopVoice(voice_);
}

bool AudioSource::IsPlaying() const { return audio_ && voice_.valid() && audio_->VoicePlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine
