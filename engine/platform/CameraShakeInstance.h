#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// One running shake: smooth noise on three axes, scaled by magnitude × the fade level. The
// noise is read at a tick that advances by frame time × roughness × the fade level, so a shake
// also slows down as it fades. A one-off fades in, then straight out, and ends; a sustained one
// fades in and holds until it is faded out or removed. Fade times of 0 switch at once.
class CameraShakeInstance {
 public:
  enum class State : uint8_t { FadingIn, Sustained, FadingOut, Inactive };

  // `noiseOffset` picks where on the noise each axis starts (any values; draw them at random).
  static CameraShakeInstance OneOff(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds,
                                    const glm::vec3& noiseOffset);
  static CameraShakeInstance Sustained(float magnitude, float roughness, float fadeInSeconds,
                                       const glm::vec3& noiseOffset);

  // Advances by `seconds` and gives this frame's offset; each axis within ±0.5 × magnitude.
  glm::vec3 Update(float seconds);

  void StartFadeOut(float seconds);
  void StartFadeIn(float seconds);

  State state() const;
  // 0 (silent) to 1 (full).
  float fadeLevel() const { return fade_; }
  bool sustained() const { return sustain_; }
  // Where on the noise the shake is, in noise units from its start.
  double tick() const { return tick_; }
  // Faded out: the shaker drops it.
  bool finished() const { return state() == State::Inactive; }

  float magnitude = 1.0f;
  float roughness = 1.0f;

 private:
  CameraShakeInstance(float magnitude, float roughness, bool sustain, float fadeIn, float fadeOut,
                      const glm::vec3& noiseOffset);

  bool sustain_;
  float fadeInSeconds_;
  float fadeOutSeconds_;
  float fade_ = 0.0f;
  bool fadingIn_ = false;
  bool fadingOut_ = false;
  double tick_ = 0.0;
  glm::vec3 noiseOffset_;
};

}  // namespace engine
