/*
 * Builds an animation clip: a length, a time-sorted event list and an optional pose function. Bad
 * times are corrected with a warning rather than rejected, so events stay within the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(length_ >= 0.0f)) {
    Log::Warning(fmt::format("AnimationClip '{}': length {:g} is not a time; using 0.", name_, lengthSeconds));
    length_ = 0.0f;
  }
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::string argument) {
  if (!(time >= 0.0f && time <= length_)) {
    // In a 2 s clip, 2.5 becomes 2, while -1 and NaN become 0.
    const float clamped = time > length_ ? length_ : 0.0f;
    Log::Warning(fmt::format("AnimationClip '{}': event '{}' at {:g} s lies outside the clip; moved to {:g} s.", name_,
                             name, time, clamped));
    time = clamped;
  }
  // The name is moved from here on, so the warning above has to come first.
  AnimationEvent event{time, std::move(name), std::move(argument)};
  // After any events at the same time, so events keep the order they were added in.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
  return *this;
}

AnimationClip& AnimationClip::SetSampler(Sampler sampler) {
  sampler_ = std::move(sampler);
  return *this;
}

}  // namespace engine
