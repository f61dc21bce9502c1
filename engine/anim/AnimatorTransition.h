#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

class AnimatorController;

// A way from one state (or from any state) to another. It is taken when every condition holds
// and, with an exit time, once the state has played that many lengths (normalized, counted over
// all passes of a loop). Triggers its conditions test are consumed when it is taken. Conditions
// name parameters declared on the controller before them; an unknown name or a wrong type logs a
// warning and gives a condition that never holds.
class AnimatorTransition {
 public:
  static constexpr int kAnyState = -1;

  AnimatorTransition(const AnimatorController& controller, int from, int to)
      : controller_(&controller), from_(from), to_(to) {}

  AnimatorTransition& If(std::string_view parameter);
  AnimatorTransition& IfNot(std::string_view parameter);
  AnimatorTransition& Greater(std::string_view parameter, float threshold);
  AnimatorTransition& Less(std::string_view parameter, float threshold);
  AnimatorTransition& Equals(std::string_view parameter, int value);
  AnimatorTransition& NotEqual(std::string_view parameter, int value);
  AnimatorTransition& SetExitTime(float normalizedTime);
  // Any-state transitions skip the state they lead to unless this is set.
  AnimatorTransition& SetCanTransitionToSelf(bool can);

  int from() const { return from_; }
  int to() const { return to_; }  // -1 when it named an unknown state: never taken
  const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
  bool hasExitTime() const { return hasExitTime_; }
  float exitTime() const { return exitTime_; }
  bool canTransitionToSelf() const { return canTransitionToSelf_; }

 private:
  AnimatorTransition& Add(std::string_view parameter, AnimatorConditionMode mode, float threshold);

  const AnimatorController* controller_;
  int from_;
  int to_;
  std::vector<AnimatorCondition> conditions_;
  bool hasExitTime_ = false;
  float exitTime_ = 1.0f;
  bool canTransitionToSelf_ = false;
};

}  // namespace engine
