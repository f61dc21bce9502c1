#include "engine/tween/TweenHandle.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

template <class Fn>
void Assign(TweenState& s, TweenCallback<Fn> TweenCallbacks::*slot, Fn fn, const Lifetime* owner) {
  if (!s.callbacks) s.callbacks = std::make_unique<TweenCallbacks>();
  TweenCallback<Fn>& cb = (*s.callbacks).*slot;
  cb.fn = std::move(fn);
  cb.hasOwner = owner != nullptr;
  cb.ownerObject = owner;
  cb.owner = owner ? owner->token() : std::weak_ptr<const void>();
}

}  // namespace

// Fetched for each call and not kept, so the handle holds no pointer to a state that may have
// ended.
TweenState* TweenHandle::state() const { return manager_ ? manager_->Find(id_) : nullptr; }

bool TweenHandle::running() const { return state() != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* s = state()) s->ease = ease;
  return *this;
}

// The name is resolved before the tween is looked up, so an unknown one warns even on an ended
// tween.
TweenHandle& TweenHandle::SetEase(std::string_view name) { return SetEase(EaseFromName(name)); }

TweenHandle& TweenHandle::SetDelay(float seconds) {
  TweenState* s = state();
  if (!s || s->started) return *this;
  // Written as a negation so that NaN is caught along with negative values.
  if (!(seconds >= 0.0f)) {
    Log::Warning(fmt::format("Tween: delay {:g} is not a time; using 0.", seconds));
    seconds = 0.0f;
  }
  s->delayLeft = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetTime(float seconds) {
  TweenState* s = state();
  if (!s) return *this;
  if (!(seconds >= 0.0f)) {
    Log::Warning(fmt::format("Tween: duration {:g} is not a time; using 0.", seconds));
    seconds = 0.0f;
  }
  s->duration = seconds;
  // Drops a speed set earlier; otherwise it would still decide the duration at the start.
  s->speed = 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetSpeed(float perSecond) {
  TweenState* s = state();
  if (!s || s->started) return *this;
  // Zero, negative and NaN speeds change nothing, so a valid speed set before stays in force.
  if (!(perSecond > 0.0f)) {
    Log::Warning(fmt::format("Tween: speed {:g} is not positive; keeping the duration.", perSecond));
    return *this;
  }
  s->speed = perSecond;
  return *this;
}

// Counts single passes, with -1 for endless. A ping-pong round trip is two passes, so a count of 3
// gives 6. Calling this on a running tween restarts the count.
TweenHandle& TweenHandle::SetLoop(LoopType type, int count) {
  TweenState* s = state();
  if (!s) return *this;
  s->loop = type;
  switch (type) {
    case LoopType::None: s->passesLeft = 1; break;
    case LoopType::Loop: s->passesLeft = count > 0 ? count : -1; break;
    case LoopType::PingPong: s->passesLeft = count > 0 ? 2 * count : -1; break;
  }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (TweenState* s = state()) s->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn, const Lifetime* owner) {
  if (TweenState* s = state()) Assign(*s, &TweenCallbacks::start, std::move(fn), owner);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn, const Lifetime* owner) {
  if (TweenState* s = state()) Assign(*s, &TweenCallbacks::update, std::move(fn), owner);
  return *this;
}

TweenHandle& TweenHandle::OnUpdateVector(std::function<void(const glm::vec3&)> fn, const Lifetime* owner) {
  if (TweenState* s = state()) Assign(*s, &TweenCallbacks::updateVector, std::move(fn), owner);
  return *this;
}

TweenHandle& TweenHandle::OnUpdateColor(std::function<void(const glm::vec4&)> fn, const Lifetime* owner) {
  if (TweenState* s = state()) Assign(*s, &TweenCallbacks::updateColor, std::move(fn), owner);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn, const Lifetime* owner) {
  if (TweenState* s = state()) Assign(*s, &TweenCallbacks::complete, std::move(fn), owner);
  return *this;
}

void TweenHandle::Cancel() {
  if (manager_) manager_->Cancel(id_);
}

}  // namespace engine
