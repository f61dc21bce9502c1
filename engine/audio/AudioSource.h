#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

// One player for one named sound: a clip with its volume, pitch and loop flag, played from the
// start on its own voice of the world's AudioSystem. With no AudioSystem in the world it keeps
// its settings and plays nothing (one warning). Disabling it, or deactivating its object, stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Changing the clip stops what plays; may be null (Play then does nothing).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // 0..1; takes effect at once, also while playing.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Clamped to [AudioSystem::kMinPitch, kMaxPitch]; takes effect at the next Play.
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  // Dips under the world's other sounds while they play (for a music bed); takes effect at once.
  void SetDips(bool dips);
  bool dips() const { return dips_; }
  bool loop() const { return loop_; }

  // From the beginning, replacing this source's own sound if it still plays.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Plays started by this source (for tests and diagnostics).
  int playCount() const { return playCount_; }
  // Its voice in the AudioSystem; invalid until the first Play.
  AudioSystem::VoiceId voice() const { return voice_; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* Audio();
  void ReleaseVoice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool dips_ = false;
  int playCount_ = 0;
  AudioSystem* audio_ = nullptr;  // systems outlive every object of their world
  AudioSystem::VoiceId voice_;
  bool warnedNoSystem_ = false;
};

}  // namespace engine
