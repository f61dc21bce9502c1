#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/System.h"

namespace engine {

// The world's sound service. Players (AudioSource components) each hold one voice, which owns one
// mixer channel, so any number of sounds overlap and a replay restarts only its own sound.
// Without a device (headless, or silent after a failed open) every call still works: playback
// is simulated on the unscaled frame clock, so IsPlaying, pause and the play record behave the
// same and the game goes on.
class AudioSystem final : public System {
 public:
  enum class Mode {
    Device,    // open SDL_mixer, with the fallback chain
    Headless,  // never touch a device (for --headless and tests)
  };
  struct Options {
    Mode mode = Mode::Device;
    AudioDevice::Request device;
  };

  // A voice slot with a generation, so a handle kept past CloseVoice reads as closed.
  struct VoiceId {
    int slot = -1;
    uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
  };

  // One entry per Play of any voice: clip name and the world's unscaled time (0 before the
  // system has seen its first frame).
  struct PlayRecord {
    std::string clip;
    double at = 0.0;
  };
  static constexpr size_t kPlayRecordLimit = 1024;  // the oldest entries drop first

  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  static constexpr float kDipGain = 0.45f;         // a dipping voice's share while effects play
  static constexpr double kDipDownSeconds = 0.04;  // from full to kDipGain
  static constexpr double kDipUpSeconds = 0.6;     // back, once the last effect ends

  AudioSystem();
  explicit AudioSystem(Options options);
  ~AudioSystem() override;

  AudioOutput output() const { return output_; }
  bool hasDevice() const { return device_.isOpen(); }
  const AudioDevice& device() const { return device_; }

  // --- Voices ---
  VoiceId OpenVoice();
  // Stops it and frees its slot; a closed or stale id is ignored.
  void CloseVoice(VoiceId id);
  // Starts `clip` from its beginning on the voice, replacing what it played. `pitch` (clamped to
  // [kMinPitch, kMaxPitch]) resamples the clip, changing speed and tone; `volume` 0..1.
  // While the global pause is on the sound starts paused.
  void PlayVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, float pitch, float volume, bool loop);
  void StopVoice(VoiceId id);
  // True from Play until it ends or is stopped; a paused sound still counts as playing.
  bool VoicePlaying(VoiceId id) const;
  void SetVoiceVolume(VoiceId id, float volume);
  // Makes the voice dip under the others (see kDipGain); off for a new voice.
  void SetVoiceDips(VoiceId id, bool dips);
  // The gain the voice is heard with: volume × master volume (× the dip level for a dipping
  // voice), 0 while muted.
  float VoiceGain(VoiceId id) const;
  // Where the dipping voices stand: 1 with no effect playing, down to kDipGain.
  float dipLevel() const { return dip_; }
  int openVoiceCount() const;

  // --- Global controls ---
  // Pauses every channel; sounds resume where they were when the pause ends.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Master volume 0 without forgetting the level set.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  void SetMasterVolume(float volume);  // 0..1
  float masterVolume() const { return masterVolume_; }
  void StopAll();

  // Moves simulated playback on (headless and silent outputs; nothing to do with a device).
  // The frame calls it with the unscaled frame time; paused time does not count.
  void Advance(double seconds);

  const std::deque<PlayRecord>& plays() const { return plays_; }
  // How many recorded plays used a clip of that name.
  int PlayCount(const std::string& clipName) const;
  void ClearPlays() { plays_.clear(); }

  void EndFrame(World& world) override;
  void Quit(World& world) override;

 private:
  struct Voice {
    uint32_t generation = 0;
    bool open = false;
    bool playing = false;
    bool loop = false;
    bool dips = false;
    float volume = 1.0f;
    double remaining = 0.0;  // simulated seconds left; unused with a device
    std::shared_ptr<const AudioClip> clip;
  };
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* key = nullptr;
    float pitch = 1.0f;
    bool loop = false;
    Mix_Chunk* chunk = nullptr;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  float GainOf(const Voice& voice) const;
  void ApplyGain(int slot);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop);
  void DropUnusedChunks();
  // Moves the dip level towards where the playing voices ask, over `seconds` of real time.
  void UpdateDip(double seconds);

  Options options_;
  AudioDevice device_;
  AudioOutput output_ = AudioOutput::Headless;
  std::vector<Voice> voices_;
  std::vector<int> freeSlots_;
  std::vector<CachedChunk> chunks_;
  std::deque<PlayRecord> plays_;
  const World* world_ = nullptr;  // the world running this system, known from its first frame
  bool paused_ = false;
  bool muted_ = false;
  float masterVolume_ = 1.0f;
  float dip_ = 1.0f;
};

}  // namespace engine
