#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// The shared definition an animator plays: its parameters (declared up front), states with their
// clips, and the transitions between them. Built once, then shared by every animator of that kind
// (hold it in a std::shared_ptr<const AnimatorController>). Declare parameters before the
// transitions that test them. The first state added is the default one.
class AnimatorController {
 public:
  AnimatorController() = default;
  AnimatorController(const AnimatorController&) = delete;  // transitions point back at it
  AnimatorController& operator=(const AnimatorController&) = delete;

  // A second parameter of the same name logs a warning and is ignored.
  void AddBool(std::string name, bool initial = false);
  void AddFloat(std::string name, float initial = 0.0f);
  void AddInteger(std::string name, int initial = 0);
  void AddTrigger(std::string name);

  // A second state of the same name logs a warning and is ignored.
  void AddState(std::string name, AnimationClip clip, float speed = 1.0f);
  void SetDefaultState(std::string_view name);

  // Transitions are tried in the order added, any-state ones before those of the current state.
  // An unknown state name logs a warning; the transition is kept but never taken.
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);

  // Index, or -1 when absent.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  // The clip of that name in any state; nullptr when none.
  const AnimationClip* FindClip(std::string_view name) const;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  // The transitions an animator tries, in order: from any state, and from state `state` (none for
  // an unknown index). Those leading to an unknown state are left out, as they are never taken.
  const std::vector<const AnimatorTransition*>& anyStateTransitions() const { return fromAny_; }
  const std::vector<const AnimatorTransition*>& transitionsFrom(int state) const;
  // Whether an animator in `state` tries a transition with an exit time (its outcome then depends
  // on the time played, not only on the parameters).
  bool timedFrom(int state) const;
  // Grows with every change (transitions report theirs), so animators can tell the definition
  // changed under them.
  uint64_t revision() const { return revision_; }
  int defaultState() const { return defaultState_; }  // -1 while there are no states

 private:
  friend class AnimatorTransition;
  void Touch() const { ++revision_; }
  void AddParameter(std::string name, AnimatorParameterType type, AnimatorValue initial);
  int StateForTransition(std::string_view name, std::string_view role);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;  // stable addresses for the builders' chaining
  std::vector<const AnimatorTransition*> fromAny_;
  std::vector<std::vector<const AnimatorTransition*>> fromState_;  // by source state; may be shorter
  mutable uint64_t revision_ = 0;  // bumped through Touch by the transitions' builders too
  int defaultState_ = -1;
};

}  // namespace engine
