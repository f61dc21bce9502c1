/*
 * Holds the parameters, states and transitions that animators play from, looked up by name while
 * building and by index while running. Mistakes such as duplicates or unknown names are logged and
 * otherwise ignored, so a faulty setup still yields a usable controller. Transitions are also
 * listed by source state and for any state, which spares an animator from searching them all.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// The first declaration wins, keeping its type and initial value. Parameters are appended, so
// indexes already handed out stay correct.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, AnimatorValue initial) {
  Touch();
  if (FindParameter(name) >= 0) {
    Log::Warning(fmt::format("AnimatorController: parameter '{}' is declared twice; the second is ignored.", name));
    return;
  }
  parameters_.push_back({std::move(name), type, initial});
}

void AnimatorController::AddBool(std::string name, bool initial) {
  AddParameter(std::move(name), AnimatorParameterType::Bool, {.flag = initial});
}
void AnimatorController::AddFloat(std::string name, float initial) {
  AddParameter(std::move(name), AnimatorParameterType::Float, {.number = initial});
}
void AnimatorController::AddInteger(std::string name, int initial) {
  AddParameter(std::move(name), AnimatorParameterType::Int, {.integer = initial});
}
void AnimatorController::AddTrigger(std::string name) {
  AddParameter(std::move(name), AnimatorParameterType::Trigger, {});
}

void AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
  Touch();
  if (FindState(name) >= 0) {
    Log::Warning(fmt::format("AnimatorController: state '{}' is added twice; the second is ignored.", name));
    return;
  }
  states_.push_back({std::move(name), std::move(clip), speed});
  // The first state added is the default until SetDefaultState picks another.
  if (defaultState_ < 0) defaultState_ = 0;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  Touch();
  const int index = FindState(name);
  if (index < 0) {
    Log::Warning(fmt::format("AnimatorController.SetDefaultState: state '{}' does not exist.", name));
    // An unknown name leaves the earlier default in place.
    return;
  }
  defaultState_ = index;
}

int AnimatorController::StateForTransition(std::string_view name, std::string_view role) {
  const int index = FindState(name);
  if (index < 0)
    Log::Warning(fmt::format("AnimatorController: transition {} state '{}', which does not exist.", role, name));
  return index;
}

// Always returns a transition, even for unknown names, so the caller can go on configuring it. One
// without a valid target stays out of the lookup lists and is therefore never tried.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  Touch();
  const int fromIndex = StateForTransition(from, "from");
  const int toIndex = StateForTransition(to, "to");
  // With an unknown source the target is dropped too, so it cannot act as an any-state transition.
  AnimatorTransition& t = transitions_.emplace_back(*this, fromIndex, fromIndex < 0 ? -1 : toIndex);
  if (t.to() >= 0) {
    const auto from = static_cast<size_t>(fromIndex);
    // Grown on demand: a first transition from state 3 makes four lists, the first three empty.
    if (fromState_.size() <= from) fromState_.resize(from + 1);
    // The lists hold pointers into transitions_, so that container must not relocate its elements
    // as it grows.
    fromState_[from].push_back(&t);
  }
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  Touch();
  AnimatorTransition& t = transitions_.emplace_back(*this, AnimatorTransition::kAnyState, StateForTransition(to, "to"));
  if (t.to() >= 0) fromAny_.push_back(&t);
  return t;
}

// States without outgoing transitions may lie past the end of fromState_, and -1 means no state;
// both get the shared empty list.
const std::vector<const AnimatorTransition*>& AnimatorController::transitionsFrom(int state) const {
  static const std::vector<const AnimatorTransition*> kNone;
  if (state < 0 || static_cast<size_t>(state) >= fromState_.size()) return kNone;
  return fromState_[static_cast<size_t>(state)];
}

// Tells an animator whether waiting alone could make a transition possible. Any-state transitions
// count for every state, so they are checked as well.
bool AnimatorController::timedFrom(int state) const {
  const auto timed = [](const AnimatorTransition* t) { return t->hasExitTime(); };
  return std::any_of(fromAny_.begin(), fromAny_.end(), timed) ||
         std::any_of(transitionsFrom(state).begin(), transitionsFrom(state).end(), timed);
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Searches by the clip's name, not the state's. When several states use clips of the same name,
// the state added first wins.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const AnimatorState& s : states_)
    if (s.clip.name() == name) return &s.clip;
  return nullptr;
}

}  // namespace engine
