#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookErrors.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Frame times are floats; a pass that ends within this much of its length counts as ended, so a
// 0.5 s tween at 60 frames a second ends on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-6;

bool Drives(Axes axes, int i) { return (static_cast<unsigned>(axes) >> i) & 1u; }

// The signed difference to - from brought into (-180, 180]: the short way round.
float ShortDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

template <class Fn, class... Args>
void Invoke(const TweenCallback<Fn>& cb, Args&&... args) {
  if (!cb.Callable()) return;
  Fn copy = cb.fn;  // the callback may replace itself through its handle
  try {
    copy(std::forward<Args>(args)...);
  } catch (...) {
    // The tween goes on without this callback; an owning component is disabled like any hook's.
    cb.failed = true;
    const Lifetime* owner = cb.hasOwner && !cb.owner.expired() ? cb.ownerObject : nullptr;
    if (auto* c = dynamic_cast<const Component*>(owner))
      HookErrors::Fail(const_cast<Component&>(*c), "A tween callback", std::current_exception());
    else
      Log::Error("A tween callback threw: " + HookErrors::What(std::current_exception()) + "; it is not called again.");
  }
}

bool Live(const TweenState& s) { return !s.dead; }

// EvaluateEase with the common linear curve inside (0, 1) answered here, without the call.
float Weight(Ease ease, float t) { return ease == Ease::Linear && t > 0.0f && t < 1.0f ? t : EvaluateEase(ease, t); }

// The driven axes of `current` set to those of `v`.
glm::vec3 Masked(Axes axes, glm::vec3 current, const glm::vec4& v) {
  for (int i = 0; i < 3; ++i)
    if (Drives(axes, i)) current[i] = v[i];
  return current;
}

// The cheap address test first; the checked reference then rules out a new object at an old address.
bool Targets(const TweenState& s, const GameObject& target) {
  return s.hasTarget && s.targetKey == &target && s.target.get() == &target;
}

}  // namespace

TweenId TweenManager::Add(TweenState state) {
  state.id = nextId_++;
  const TweenId id = state.id;
  (advancing_ ? pending_ : tweens_).push_back(std::move(state));
  return id;
}

template <class Self>
auto TweenManager::FindIn(Self& self, TweenId id) -> decltype(&self.tweens_.front()) {
  if (id == 0) return nullptr;
  for (auto* list : {&self.tweens_, &self.pending_}) {
    auto it =
        std::lower_bound(list->begin(), list->end(), id, [](const TweenState& s, TweenId key) { return s.id < key; });
    if (it != list->end() && it->id == id) return it->dead ? nullptr : &*it;
  }
  return nullptr;
}

TweenState* TweenManager::Find(TweenId id) { return FindIn(*this, id); }
bool TweenManager::IsRunning(TweenId id) const { return FindIn(*this, id) != nullptr; }

void TweenManager::Cancel(TweenId id) {
  if (TweenState* s = Find(id)) Kill(*s);
}

void TweenManager::CancelAll(const GameObject& target) {
  for (auto* list : {&tweens_, &pending_})
    for (TweenState& s : *list)
      if (Targets(s, target)) Kill(s);
}

void TweenManager::CancelAll() {
  for (auto* list : {&tweens_, &pending_})
    for (TweenState& s : *list) Kill(s);
}

bool TweenManager::IsTweening(const GameObject& target) const {
  for (const auto* list : {&tweens_, &pending_})
    for (const TweenState& s : *list)
      if (!s.dead && Targets(s, target)) return true;
  return false;
}

size_t TweenManager::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), Live) +
                             std::count_if(pending_.begin(), pending_.end(), Live));
}

void TweenManager::AdvanceTweens(World& world) { Advance(world.time().deltaTime, world.time().unscaledDeltaTime); }

void TweenManager::Advance(float scaled, float unscaled) {
  if (advancing_) return;
  advancing_ = true;
  // Callbacks add only to pending_, so tweens_ keeps its storage and size during the pass.
  for (TweenState& s : tweens_)
    if (!s.dead) Step(s, s.ignoreTimeScale ? unscaled : scaled);
  advancing_ = false;
  if (swept_ || !pending_.empty()) Compact();
}

void TweenManager::Compact() {
  swept_ = false;
  std::erase_if(tweens_, [](const TweenState& s) { return s.dead; });
  for (TweenState& s : pending_)
    if (!s.dead) tweens_.push_back(std::move(s));
  pending_.clear();
}

void TweenManager::Begin(TweenState& s) {
  GameObject* go = s.target.get();
  Transform* tr = go ? &go->transform() : nullptr;
  float distance = 0.0f;
  auto captureVector = [&](const glm::vec3& current) {
    s.from = glm::vec4(current, 0.0f);
    glm::vec3 d(0.0f);
    for (int i = 0; i < 3; ++i)
      if (Drives(s.axes, i)) d[i] = s.to[i] - s.from[i];
    distance = glm::length(d);
  };
  auto captureEuler = [&](const glm::vec3& current) {
    s.from = glm::vec4(current, 0.0f);
    glm::vec3 d(0.0f);
    for (int i = 0; i < 3; ++i) d[i] = Drives(s.axes, i) ? ShortDelta(current[i], s.to[i]) : 0.0f;
    s.to = s.from + glm::vec4(d, 0.0f);
    distance = glm::length(d);
  };
  switch (s.kind) {
    case TweenKind::Position: captureVector(tr->position()); break;
    case TweenKind::LocalPosition: captureVector(tr->localPosition()); break;
    case TweenKind::Scale: captureVector(tr->localScale()); break;
    case TweenKind::Rotation: captureEuler(tr->eulerAngles()); break;
    case TweenKind::LocalRotation: captureEuler(tr->localEulerAngles()); break;
    case TweenKind::RotateBy:
      s.startRotation = tr->localRotation();
      distance = std::abs(s.to.x);
      break;
    case TweenKind::RotateByWorld:
      s.startRotation = tr->rotation();
      distance = std::abs(s.to.x);
      break;
    case TweenKind::Float: distance = std::abs(s.to.x - s.from.x); break;
    case TweenKind::Vector: distance = glm::length(glm::vec3(s.to) - glm::vec3(s.from)); break;
    case TweenKind::Color: distance = glm::length(s.to - s.from); break;
  }
  if (s.speed > 0.0f) s.duration = distance / s.speed;
}

void TweenManager::Apply(TweenState& s, GameObject& go, const glm::vec4& v) {
  Transform& tr = go.transform();
  switch (s.kind) {
    case TweenKind::Position: tr.SetPosition(Masked(s.axes, tr.position(), v)); break;
    case TweenKind::LocalPosition: tr.SetLocalPosition(Masked(s.axes, tr.localPosition(), v)); break;
    case TweenKind::Scale: tr.SetLocalScale(Masked(s.axes, tr.localScale(), v)); break;
    case TweenKind::Rotation: tr.SetEulerAngles(glm::vec3(v)); break;
    case TweenKind::LocalRotation: tr.SetLocalEulerAngles(glm::vec3(v)); break;
    case TweenKind::RotateBy: tr.SetLocalRotation(s.startRotation * glm::angleAxis(glm::radians(v.x), s.axis)); break;
    case TweenKind::RotateByWorld: tr.SetRotation(glm::angleAxis(glm::radians(v.x), s.axis) * s.startRotation); break;
    case TweenKind::Float:
    case TweenKind::Vector:
    case TweenKind::Color: break;
  }
}

bool TweenManager::StartIfDue(TweenState& s, float& dt) {
  s.delayLeft -= dt;
  if (s.delayLeft > kTimeEpsilon) return false;
  dt = std::max(0.0f, -s.delayLeft);  // the part of the frame after the delay counts
  s.delayLeft = 0.0f;
  Begin(s);
  s.started = true;
  if (s.callbacks) Invoke(s.callbacks->start);
  return !s.dead;
}

bool TweenManager::EndPasses(TweenState& s, bool& endReversed) {
  const bool pingPong = s.loop == LoopType::PingPong;
  const double d = s.duration;
  if (d <= 0.0) {  // nothing to play, not even an endless loop: straight to the end
    endReversed = pingPong;
    return true;
  }
  const double passes = std::floor((s.elapsed + kTimeEpsilon) / d);
  if (s.passesLeft >= 0 && passes >= s.passesLeft) {
    endReversed = s.reversed != (pingPong && (s.passesLeft - 1) % 2 == 1);
    return true;
  }
  if (s.passesLeft >= 0) s.passesLeft -= static_cast<int>(passes);
  s.elapsed = std::max(0.0, s.elapsed - passes * d);
  if (pingPong && std::fmod(passes, 2.0) == 1.0) s.reversed = !s.reversed;
  return false;
}

void TweenManager::Notify(const TweenState& s, const glm::vec4& v, float weight, bool finished) {
  Invoke(s.callbacks->update, s.kind == TweenKind::Float ? v.x : weight);
  Invoke(s.callbacks->updateVector, glm::vec3(v));
  Invoke(s.callbacks->updateColor, v);
  if (finished) Invoke(s.callbacks->complete);
}

void TweenManager::Step(TweenState& s, float dt) {
  // The common frame of a running tween stays here; starts, pass ends and callbacks are calls.
  GameObject* go = s.target.get();
  if (s.hasTarget && !go) {
    Kill(s);  // target destroyed: stop without callbacks
    return;
  }
  if (!s.started) {
    if (!StartIfDue(s, dt)) return;
    go = s.target.get();  // the start callback may have ended it
  }

  s.elapsed += dt;
  const double d = s.duration;
  bool endReversed = false;
  const bool finished = (d <= 0.0 || s.elapsed + kTimeEpsilon >= d) && EndPasses(s, endReversed);
  float weight;
  if (finished) {
    weight = EvaluateEase(s.ease, endReversed ? 0.0f : 1.0f);
  } else {
    const float t = static_cast<float>(s.elapsed / d);
    weight = Weight(s.ease, s.reversed ? 1.0f - t : t);
  }
  // Written so that weight 0 gives `from` and weight 1 gives `to` exactly.
  const glm::vec4 v = s.from * (1.0f - weight) + s.to * weight;
  if (go) {
    if (s.kind == TweenKind::LocalPosition) {  // the most common kind, without the call
      Transform& tr = go->transform();
      tr.SetLocalPosition(Masked(s.axes, tr.localPosition(), v));
    } else {
      Apply(s, *go, v);
    }
  }
  if (finished) Kill(s);
  if (s.callbacks) Notify(s, v, weight, finished);
}

}  // namespace engine
