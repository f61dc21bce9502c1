#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class Transform;

// One animation: a name, a length in seconds (>= 0), whether it loops, the events it fires in
// time order, and an optional sampler that poses the animated object procedurally. The sampler
// gets the animator's own transform and the normalized time: 0..1 within the current pass of a
// looping clip; 0..1, held at 1 after the end, for a clip that does not loop.
class AnimationClip {
 public:
  using Sampler = std::function<void(Transform& root, float normalizedTime)>;

  AnimationClip(std::string name, float lengthSeconds, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }

  // Keeps the events sorted by time; a time outside [0, length] is clamped with a warning.
  AnimationClip& AddEvent(float time, std::string name, std::string argument = {});
  AnimationClip& SetSampler(Sampler sampler);

  const std::vector<AnimationEvent>& events() const { return events_; }
  const Sampler& sampler() const { return sampler_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
  Sampler sampler_;
};

}  // namespace engine
