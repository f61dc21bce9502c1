/*
 * Plays clips on voices whose slot number is also their mixer channel, so voices_ and the channels
 * must stay in step. PlayVoice records the play, fetches a resampled chunk from the cache and
 * starts the channel; without a device it only sets the state that Advance counts down. EndFrame
 * drives the clock: it moves simulated playback on, then lowers or raises the level of the dipping
 * voices. Changes to volume, mute or dip reach the mixer through ApplyGain, which takes their
 * product from GainOf.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : options_(std::move(options)) {
  output_ = options_.mode == Mode::Headless ? AudioOutput::Headless : device_.Open(options_.device);
}

AudioSystem::~AudioSystem() {
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  StopAll();
  for (auto& c : chunks_) AudioDevice::FreeChunk(c.chunk);
  chunks_.clear();
  device_.Close();
}

// ---------------------------------------------------------------- voices

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  if (id.slot < 0 || id.slot >= static_cast<int>(voices_.size())) return nullptr;
  Voice& v = voices_[id.slot];
  // A slot's generation rises with each OpenVoice, so after slot 0 is closed and reopened, a
  // handle with generation 1 no longer matches 2.
  return v.open && v.generation == id.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

AudioSystem::VoiceId AudioSystem::OpenVoice() {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[slot];
  const uint32_t generation = v.generation + 1;
  v = Voice{};
  v.generation = generation;
  v.open = true;
  // Growing to the number of slots gives the highest slot a channel of its own.
  device_.EnsureChannels(static_cast<int>(voices_.size()));
  return VoiceId{slot, generation};
}

void AudioSystem::CloseVoice(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  StopVoice(id);
  v->open = false;
  v->clip.reset();
  freeSlots_.push_back(id.slot);
}

void AudioSystem::PlayVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float pitch, float volume, bool loop) {
  Voice* v = Find(id);
  if (!v) return;
  if (!clip) {
    Log::Warning("audio: play asked with no clip; nothing plays");
    StopVoice(id);
    return;
  }
  pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  v->loop = loop;
  v->clip = std::move(clip);
  v->playing = true;
  // Length at this speed: a 3 second clip at pitch 2 counts down from 1.5.
  v->remaining = v->clip->LengthSeconds() / pitch;
  plays_.push_back(PlayRecord{v->clip->name(), world_ ? world_->time().unscaledTime : 0.0});
  if (plays_.size() > kPlayRecordLimit) plays_.pop_front();

  if (!device_.isOpen()) return;
  // Halted before ChunkFor, which may free the chunk this channel was playing if the replaced clip
  // has just lost its last owner.
  Mix_HaltChannel(id.slot);
  Mix_Chunk* chunk = ChunkFor(v->clip, pitch, loop);
  if (!chunk || Mix_PlayChannel(id.slot, chunk, loop ? -1 : 0) < 0) {
    if (chunk) Log::Error("audio: could not play \"" + v->clip->name() + "\": " + Mix_GetError());
    v->playing = false;
    return;
  }
  // A channel keeps the volume of whatever used it before, so the gain is set on each start.
  ApplyGain(id.slot);
  if (paused_) Mix_Pause(id.slot);
}

void AudioSystem::StopVoice(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  v->playing = false;
  v->remaining = 0.0;
  if (device_.isOpen()) Mix_HaltChannel(id.slot);
}

bool AudioSystem::VoicePlaying(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v || !v->playing) return false;
  // Without a device Advance clears the flag at the end; with one, the flag stays true after a
  // natural end and the channel itself must be asked.
  if (!device_.isOpen()) return true;
  return Mix_Playing(id.slot) != 0;
}

void AudioSystem::SetVoiceVolume(VoiceId id, float volume) {
  Voice* v = Find(id);
  if (!v) return;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain(id.slot);
}

void AudioSystem::SetVoiceDips(VoiceId id, bool dips) {
  Voice* v = Find(id);
  if (!v || v->dips == dips) return;
  v->dips = dips;
  ApplyGain(id.slot);
}

float AudioSystem::VoiceGain(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? GainOf(*v) : 0.0f;
}

int AudioSystem::openVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.open; }));
}

float AudioSystem::GainOf(const Voice& voice) const {
  if (muted_) return 0.0f;
  return voice.volume * masterVolume_ * (voice.dips ? dip_ : 1.0f);
}

void AudioSystem::UpdateDip(double seconds) {
  if (paused_ || !(seconds > 0.0)) return;
  bool effectPlaying = false;
  for (size_t i = 0; i < voices_.size() && !effectPlaying; ++i) {
    const Voice& v = voices_[i];
    // Only voices that do not dip count here, or a dipping voice would hold itself down.
    effectPlaying = v.open && !v.dips && VoicePlaying(VoiceId{static_cast<int>(i), v.generation});
  }
  const float target = effectPlaying ? kDipGain : 1.0f;
  if (dip_ == target) return;
  const double span = 1.0 - kDipGain;
  // The step covers the 0.55 span in the given time: a 0.016 second frame moves down 0.22, so 1
  // becomes 0.78, 0.56, then 0.45, where max stops it.
  const auto step = static_cast<float>(span * seconds / (effectPlaying ? kDipDownSeconds : kDipUpSeconds));
  dip_ = effectPlaying ? std::max(target, dip_ - step) : std::min(target, dip_ + step);
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].open && voices_[i].dips) ApplyGain(static_cast<int>(i));
}

void AudioSystem::ApplyGain(int slot) {
  if (!device_.isOpen()) return;
  Mix_Volume(slot, AudioDevice::ChannelVolume(GainOf(voices_[slot])));
}

// ---------------------------------------------------------------- chunks

Mix_Chunk* AudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop) {
  // The address alone could match a new clip allocated where a dead one lay, so the expired check
  // is needed too.
  for (auto& c : chunks_)
    if (c.key == clip.get() && !c.clip.expired() && c.pitch == pitch && c.loop == loop) return c.chunk;
  DropUnusedChunks();
  // Resampled once per (clip, pitch): the mixer has no rate control, and a per-play resample of
  // the theme would cost more than a frame.
  Mix_Chunk* chunk = device_.MakeChunk(clip->Resampled(pitch, loop), clip->sampleRate());
  // Held weakly, so the cache does not keep a clip alive; a refused chunk is not stored and is
  // tried again at the next play.
  if (chunk) chunks_.push_back(CachedChunk{clip, clip.get(), pitch, loop, chunk});
  return chunk;
}

void AudioSystem::DropUnusedChunks() {
  // A voice keeps its clip alive while it may play it, so an expired clip means an idle chunk.
  std::erase_if(chunks_, [](const CachedChunk& c) {
    if (!c.clip.expired()) return false;
    AudioDevice::FreeChunk(c.chunk);
    return true;
  });
}

// ---------------------------------------------------------------- global controls

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!device_.isOpen()) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].open) ApplyGain(static_cast<int>(i));
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  // Passes the current mute state back in for its side effect of applying the gain to each open
  // voice.
  SetMuted(muted_);
}

void AudioSystem::StopAll() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].open) StopVoice(VoiceId{static_cast<int>(i), voices_[i].generation});
}

void AudioSystem::Advance(double seconds) {
  if (device_.isOpen() || paused_ || !(seconds > 0.0)) return;
  for (auto& v : voices_) {
    if (!v.open || !v.playing || v.loop) continue;
    v.remaining -= seconds;
    if (v.remaining <= 0.0) v.playing = false;
  }
}

int AudioSystem::PlayCount(const std::string& clipName) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

void AudioSystem::EndFrame(World& world) {
  world_ = &world;
  // Advance goes first, so a simulated effect that ends in this frame no longer holds the dip
  // down.
  Advance(world.time().unscaledDeltaTime);
  UpdateDip(world.time().unscaledDeltaTime);
}

void AudioSystem::Quit(World& /*world*/) { StopAll(); }

}  // namespace engine
