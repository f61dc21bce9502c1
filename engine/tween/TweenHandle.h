#pragma once

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenManager;

// The fluent face of one tween: Tween::MoveLocalY(go, 1, 0.65f).SetEase(Ease::OutBack)… Each
// setter changes the live tween and returns the handle; on a tween that has ended or was
// cancelled (or an empty handle) setters do nothing. Valid as long as the world that owns the
// manager lives. Options that shape the start (delay, speed) take effect only before it starts.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

  TweenId id() const { return id_; }
  // The tween is still live (delayed, running, or queued to start).
  bool running() const;

  TweenHandle& SetEase(Ease ease);
  // A standard name ("easeOutExpo", "linear", …); an unknown one warns and gives easeOutExpo.
  TweenHandle& SetEase(std::string_view name);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetTime(float seconds);
  // Units (moves, scales, values) or degrees (rotations) per second; the duration becomes
  // distance / speed when the tween starts.
  TweenHandle& SetSpeed(float perSecond);
  // count <= 0: endless. Loop: `count` passes, each from the start value; ping-pong: `count`
  // round trips, each there in the duration and back in the duration.
  TweenHandle& SetLoop(LoopType type, int count = -1);
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);

  // With an owner, the callback is skipped once that object or component is gone.
  TweenHandle& OnStart(std::function<void()> fn, const Lifetime* owner = nullptr);
  // Each frame after the value is applied: the value of a float tween, else the eased weight.
  TweenHandle& OnUpdate(std::function<void(float)> fn, const Lifetime* owner = nullptr);
  // The value of a vector tween (or the xyz of any tween's value).
  TweenHandle& OnUpdateVector(std::function<void(const glm::vec3&)> fn, const Lifetime* owner = nullptr);
  // The value of a colour tween.
  TweenHandle& OnUpdateColor(std::function<void(const glm::vec4&)> fn, const Lifetime* owner = nullptr);
  // Once, after the last pass; never for an endless loop, nor after a cancel.
  TweenHandle& OnComplete(std::function<void()> fn, const Lifetime* owner = nullptr);

  void Cancel();

 private:
  TweenState* state() const;

  TweenManager* manager_ = nullptr;
  TweenId id_ = 0;
};

}  // namespace engine
