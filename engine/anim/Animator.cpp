/*
 * Runs one animator over a shared controller, keeping its own parameter values and play head.
 * Advance drives a frame: it tries transitions, moves the time, fires the events passed and then
 * poses the object. State changes go through Enter, which raises entries_, and event dispatch
 * compares that counter to notice that a receiver has moved the animator. The settled_ flag lets
 * frames skip the transition search until something relevant changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <fmt/format.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Frame times are floats; an exit time reached within this many lengths counts as reached.
constexpr double kExitEpsilon = 1e-6;
// A tiny looping clip under a long frame fires each event at most this many times a step.
constexpr double kMaxPassesPerStep = 1000.0;

// Maps seconds played to the 0..1 time a sampler expects. At 5 s into a 2 s clip, a looping clip
// has made 2.5 passes and gives 0.5, while one that does not loop gives 1.
float SamplerTime(const AnimationClip& clip, double seconds) {
  const double length = clip.length();
  // A clip without length counts as finished, which also avoids dividing by zero.
  if (length <= 0.0) return 1.0f;
  if (!clip.loop()) return static_cast<float>(std::min(seconds / length, 1.0));
  const double passes = seconds / length;
  return static_cast<float>(passes - std::floor(passes));
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Clears everything tied to the old controller before reading the new one. Without a controller,
// or with one that has no default state, the animator is left with state_ at -1.
void Animator::Rebind() {
  settled_ = false;
  values_.clear();
  state_ = -1;
  time_ = 0.0;
  fresh_ = true;
  // Counted even when no state is entered below, so an event dispatch in progress stops if a
  // receiver rebinds or removes the controller.
  ++entries_;
  if (!controller_) return;
  // One value per parameter, in the controller's order, so an index found by Resolve serves both
  // lists.
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.initial);
  if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0.0);
}

int Animator::Resolve(std::string_view op, std::string_view name, AnimatorParameterType type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    Log::Warning(fmt::format("Animator.{}: parameter '{}' does not exist.", op, name));
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    Log::Warning(fmt::format("Animator.{}: parameter '{}' is a {}, not a {}.", op, name, ParameterTypeName(actual),
                             ParameterTypeName(type)));
    return -1;
  }
  return index;
}

template <class V>
void Animator::Store(V& slot, V value) {
  // The same value (bit for bit: -0 is kept apart from 0) changes no outcome: a settled
  // animator stays settled.
  bool same;
  // Comparing bits also makes a NaN equal to itself, so storing the same NaN every frame does not
  // unsettle the animator.
  if constexpr (std::is_same_v<V, float>)
    same = std::bit_cast<uint32_t>(slot) == std::bit_cast<uint32_t>(value);
  else
    same = slot == value;
  if (same) return;
  slot = value;
  settled_ = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Resolve("SetBool", name, AnimatorParameterType::Bool);
  if (i >= 0) Store(values_[static_cast<size_t>(i)].flag, value);
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Resolve("GetBool", name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)].flag;
}
void Animator::SetFloat(std::string_view name, float value) {
  const int i = Resolve("SetFloat", name, AnimatorParameterType::Float);
  if (i >= 0) Store(values_[static_cast<size_t>(i)].number, value);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Resolve("GetFloat", name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  const int i = Resolve("SetInteger", name, AnimatorParameterType::Int);
  if (i >= 0) Store(values_[static_cast<size_t>(i)].integer, value);
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Resolve("GetInteger", name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<size_t>(i)].integer : 0;
}
// Setting a trigger that is already set changes nothing: triggers do not add up, and one
// transition uses it up.
void Animator::SetTrigger(std::string_view name) {
  const int i = Resolve("SetTrigger", name, AnimatorParameterType::Trigger);
  if (i >= 0) Store(values_[static_cast<size_t>(i)].flag, true);
}
void Animator::ResetTrigger(std::string_view name) {
  const int i = Resolve("ResetTrigger", name, AnimatorParameterType::Trigger);
  if (i >= 0) Store(values_[static_cast<size_t>(i)].flag, false);
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning(fmt::format("Animator.Play: state '{}' does not exist.", state));
    return;
  }
  const float length = controller_->states()[static_cast<size_t>(index)].clip.length();
  // A negative or NaN time becomes 0. Values above 1 are kept: 1.5 in a 2 s clip starts at 3 s,
  // halfway through the second pass if it loops.
  Enter(index, std::max(0.0f, normalizedTime) * static_cast<double>(length));
}

// Entering the current state again is a full restart: the counter still grows, and events lying
// exactly at the start time are due again.
void Animator::Enter(int state, double seconds) {
  settled_ = false;
  state_ = state;
  time_ = seconds;
  fresh_ = true;
  ++entries_;
}

const std::string& Animator::currentStateName() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states()[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view state) const { return state_ >= 0 && currentStateName() == state; }

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  const double length = controller_->states()[static_cast<size_t>(state_)].clip.length();
  // A clip of zero length reports 1, so an exit time of up to 1 is met at once.
  return length > 0.0 ? static_cast<float>(time_ / length) : 1.0f;
}

float Animator::GetClipLength(std::string_view clip) const {
  const AnimationClip* found = controller_ ? controller_->FindClip(clip) : nullptr;
  if (!found) {
    Log::Warning(fmt::format("Animator.GetClipLength: clip '{}' does not exist.", clip));
    return 0.0f;
  }
  return found->length();
}

// Evaluates one condition against this animator's values, reading the field that matches the
// parameter's type. Greater and Less compare as float, so they work for integers too.
bool Animator::Holds(const AnimatorCondition& c) const {
  if (c.parameter < 0) return false;
  const auto index = static_cast<size_t>(c.parameter);
  const AnimatorValue& v = values_[index];
  const bool isFloat = controller_->parameters()[index].type == AnimatorParameterType::Float;
  const float number = isFloat ? v.number : static_cast<float>(v.integer);
  switch (c.mode) {
    case AnimatorConditionMode::If: return v.flag;
    case AnimatorConditionMode::IfNot: return !v.flag;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    // The threshold is cut to a whole number: 2.7 compares as 2.
    case AnimatorConditionMode::Equals: return v.integer == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual: return v.integer != static_cast<int>(c.threshold);
  }
  return false;
}

// Takes the first transition that passes, trying any-state ones before those of the current state,
// each group in the order it was added. At most one is taken per call, so a chain of states needs
// several frames.
bool Animator::TryTransitions() {
  if (settled_ && settledRevision_ == controller_->revision()) return false;
  for (const bool anyState : {true, false}) {
    const auto& candidates = anyState ? controller_->anyStateTransitions() : controller_->transitionsFrom(state_);
    for (const AnimatorTransition* t : candidates) {
      // Without this, an any-state transition whose conditions stay true would restart its own
      // target each frame.
      if (anyState && t->to() == state_ && !t->canTransitionToSelf()) continue;
      if (t->hasExitTime() && normalizedTime() + kExitEpsilon < t->exitTime()) continue;
      // A transition without conditions passes here, leaving its exit time, if it has one, to
      // decide.
      if (!std::all_of(t->conditions().begin(), t->conditions().end(),
                       [&](const AnimatorCondition& c) { return Holds(c); }))
        continue;
      // Triggers are cleared once the whole transition is accepted. One that failed on another
      // condition leaves its trigger set for later frames.
      for (const AnimatorCondition& c : t->conditions())
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
          values_[static_cast<size_t>(c.parameter)].flag = false;
      Enter(t->to(), 0.0);
      return true;
    }
  }
  // Exit times can come due just by time passing, so a state with a timed candidate has to be
  // tried again every frame.
  settled_ = !controller_->timedFrom(state_);
  settledRevision_ = controller_->revision();
  return false;
}

// Fires the events between two play head positions. The start is excluded, since the previous step
// already covered it, except right after entry, when an event exactly at the start is still due.
void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
  const auto& events = clip.events();
  if (events.empty()) return;
  const uint64_t entry = entries_;
  const bool inclusive = fresh_;
  auto due = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
  auto fire = [&](const AnimationEvent& e) {
    const auto receivers = gameObject().GetComponents<AnimationEventReceiver>();
    if (receivers.empty()) {
      Log::Warning(
          fmt::format("Animator on '{}': event '{}' of clip '{}' has no receiver.", name(), e.name, clip.name()));
      return true;
    }
    // Everyone hears the event; if a receiver moved the animator elsewhere, later events wait.
    for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(e.name, e.argument);
    // False once a receiver has caused any state entry, even into the same state, which ends the
    // dispatch.
    return entries_ == entry;
  };

  const double length = clip.length();
  if (!clip.loop() || length <= 0.0) {
    for (const AnimationEvent& e : events)
      if (due(e.time) && !fire(e)) return;
    return;
  }
  // Event times are unrolled over passes. With a 1 s loop going from 0.9 to 1.1, passes 0 and 1
  // are visited, and an event at 0 fires as 1.0 in pass 1.
  const double first = std::floor(std::max(from, 0.0) / length);
  const double last = std::min(std::floor(to / length), first + kMaxPassesPerStep);
  for (double pass = first; pass <= last; pass += 1.0)
    for (const AnimationEvent& e : events)
      if (due(pass * length + e.time) && !fire(e)) return;
}

// Transitions are tested before time moves, so an exit time reached in this step is acted on in
// the next one. A state entered here plays the whole step at once.
void Animator::Advance(float seconds, bool pose) {
  if (!controller_) return;
  const std::shared_ptr<const AnimatorController> keep = controller_;  // a receiver may replace it
  // The cheap tests of TryTransitions and FireEvents made here: most frames take no transition
  // and play a clip without events.
  if (!settled_ || settledRevision_ != keep->revision()) TryTransitions();
  if (state_ < 0) return;
  const AnimatorState& state = keep->states()[static_cast<size_t>(state_)];
  const double from = time_;
  // No factor can be negative, so the play head never runs backwards, which FireEvents relies on.
  time_ += static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, state.speed) * speed_;
  if (!state.clip.events().empty()) {
    const uint64_t entry = entries_;
    FireEvents(state.clip, from, time_);
    // Returning here leaves fresh_ set by the entry, so events at the new state's start time are
    // not lost.
    if (entries_ != entry) return;  // an event moved the animator; the new state plays next frame
  }
  fresh_ = false;
  if (pose && state.clip.sampler()) state.clip.sampler()(transform(), SamplerTime(state.clip, time_));
}

void Animator::OnEnable() {
  if (auto* system = world().GetSystem<AnimatorSystem>()) {
    system->Register(*this);
  } else {
    Log::Warning(fmt::format("Animator on '{}': the world has no AnimatorSystem; it will not play.", name()));
  }
}

void Animator::OnDisable() {
  if (auto* system = world().GetSystem<AnimatorSystem>()) system->Unregister(*this);
}

}  // namespace engine
