/*
 * Produces one camera shake as a noise offset per update, scaled by a fade level between 0 and 1.
 * A one-off shake fades in and then starts its own fade-out; a sustained one holds at full level
 * until StartFadeOut is called. Update moves the fade first, then samples the noise, then advances
 * the noise position for the next call.
 */
#include "engine/platform/CameraShakeInstance.h"

#include <algorithm>

#include "engine/platform/PerlinNoise.h"

namespace engine {

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, bool sustain, float fadeIn, float fadeOut,
                                         const glm::vec3& noiseOffset)
    : magnitude(magnitude),
      roughness(roughness),
      sustain_(sustain),
      fadeInSeconds_(std::max(0.0f, fadeIn)),
      fadeOutSeconds_(std::max(0.0f, fadeOut)),
      noiseOffset_(noiseOffset) {
  StartFadeIn(fadeInSeconds_);
}

CameraShakeInstance CameraShakeInstance::OneOff(float magnitude, float roughness, float fadeInSeconds,
                                                float fadeOutSeconds, const glm::vec3& noiseOffset) {
  return CameraShakeInstance(magnitude, roughness, false, fadeInSeconds, fadeOutSeconds, noiseOffset);
}

CameraShakeInstance CameraShakeInstance::Sustained(float magnitude, float roughness, float fadeInSeconds,
                                                   const glm::vec3& noiseOffset) {
  // The zero is never used as a fade time: only one-off shakes start a fade-out from the stored
  // value, and StartFadeOut overwrites it.
  return CameraShakeInstance(magnitude, roughness, true, fadeInSeconds, 0.0f, noiseOffset);
}

// The fade level is not reset, so a restart continues from where it is: from 0.4, a 2 second
// fade-in takes 1.2 seconds.
void CameraShakeInstance::StartFadeIn(float seconds) {
  fadeInSeconds_ = std::max(0.0f, seconds);
  fadingOut_ = false;
  fadingIn_ = true;
  // Finishing at once also keeps Update from dividing by zero. A one-off with both times zero ends
  // up inactive straight away.
  if (fadeInSeconds_ <= 0.0f) {
    fade_ = 1.0f;
    fadingIn_ = false;
    if (!sustain_) StartFadeOut(fadeOutSeconds_);
  }
}

void CameraShakeInstance::StartFadeOut(float seconds) {
  fadeOutSeconds_ = std::max(0.0f, seconds);
  fadingIn_ = false;
  fadingOut_ = true;
  if (fadeOutSeconds_ <= 0.0f) fade_ = 0.0f;
}

CameraShakeInstance::State CameraShakeInstance::state() const {
  if (fadingIn_) return State::FadingIn;
  if (fadingOut_) return fade_ > 0.0f ? State::FadingOut : State::Inactive;
  return State::Sustained;
}

glm::vec3 CameraShakeInstance::Update(float seconds) {
  seconds = std::max(0.0f, seconds);
  if (fadingIn_) {
    fade_ = std::min(1.0f, fade_ + seconds / fadeInSeconds_);  // fadeInSeconds_ > 0 while fading in
    // Time left over in this update is not carried into the fade-out, which starts with the next
    // one.
    if (fade_ >= 1.0f) {
      fadingIn_ = false;
      if (!sustain_) StartFadeOut(fadeOutSeconds_);
    }
  } else if (fadingOut_ && fade_ > 0.0f) {
    fade_ = std::max(0.0f, fade_ - seconds / fadeOutSeconds_);  // fadeOutSeconds_ > 0 while fade_ > 0
  }

  const auto t = static_cast<float>(tick_);
  // Each axis reads its own line through the noise plane, off the lattice rows where it is 0.
  const glm::vec3 noise(PerlinNoise::Sample(t + noiseOffset_.x, 0.37f), PerlinNoise::Sample(t + noiseOffset_.y, 1.73f),
                        PerlinNoise::Sample(t + noiseOffset_.z, 2.91f));
  // Scaling by the fade slows the noise as the shake weakens, and stops it at 0. At full fade,
  // roughness 2 over 0.5 seconds moves it by 1.
  tick_ += static_cast<double>(seconds) * roughness * fade_;
  return noise * magnitude * fade_;
}

}  // namespace engine
