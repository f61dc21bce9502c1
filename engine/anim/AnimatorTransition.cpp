/*
 * Fills in a transition's conditions and settings through chained calls. The six named tests all
 * go through Add, which turns the parameter name into an index on the controller, checks the
 * parameter's type against a table of rules and appends the condition. Every change also calls the
 * controller's Touch, so its revision moves on, and returns the transition itself for the next
 * call.
 */
#include "engine/anim/AnimatorTransition.h"

#include <fmt/format.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ModeRule {
  const char* name;
  bool bools;  // also accepts triggers for If
  bool numbers;
  // Narrows `numbers`: Equals takes an integer parameter but refuses a float one, while Greater
  // takes both.
  bool integersOnly;
};

// Indexed by AnimatorConditionMode: which parameter types each test accepts.
constexpr ModeRule kModeRules[] = {
    {"If", true, false, false},   {"IfNot", true, false, false}, {"Greater", false, true, false},
    {"Less", false, true, false}, {"Equals", false, true, true}, {"NotEqual", false, true, true},
};

// The row is picked by the enum's numeric value, so the table must keep the order of
// AnimatorConditionMode. Triggers bypass the row's flags: IfNot has `bools` set yet still refuses
// a trigger.
bool Accepts(AnimatorConditionMode mode, AnimatorParameterType type) {
  const ModeRule& rule = kModeRules[static_cast<int>(mode)];
  switch (type) {
    case AnimatorParameterType::Bool: return rule.bools;
    case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Float: return rule.numbers && !rule.integersOnly;
    case AnimatorParameterType::Int: return rule.numbers;
  }
  return false;
}

}  // namespace

// A bad name or type only logs; the call still returns normally, so a chain of builders carries
// on.
AnimatorTransition& AnimatorTransition::Add(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
  AnimatorCondition condition{controller_->FindParameter(parameter), mode, threshold};
  const char* modeName = kModeRules[static_cast<int>(mode)].name;
  if (condition.parameter < 0) {
    Log::Warning(
        fmt::format("AnimatorController: condition {} on parameter '{}', which does not exist.", modeName, parameter));
  } else {
    const AnimatorParameterType type = controller_->parameters()[static_cast<size_t>(condition.parameter)].type;
    if (!Accepts(mode, type)) {
      Log::Warning(fmt::format("AnimatorController: condition {} cannot test the {} parameter '{}'.", modeName,
                               ParameterTypeName(type), parameter));
      // Same marker as an unknown name. The condition is still stored below: dropping it would
      // leave the transition with fewer tests and make it easier to take.
      condition.parameter = -1;
    }
  }
  conditions_.push_back(condition);
  controller_->Touch();
  return *this;
}

AnimatorTransition& AnimatorTransition::If(std::string_view parameter) {
  return Add(parameter, AnimatorConditionMode::If, 0.0f);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string_view parameter) {
  return Add(parameter, AnimatorConditionMode::IfNot, 0.0f);
}
AnimatorTransition& AnimatorTransition::Greater(std::string_view parameter, float threshold) {
  return Add(parameter, AnimatorConditionMode::Greater, threshold);
}
AnimatorTransition& AnimatorTransition::Less(std::string_view parameter, float threshold) {
  return Add(parameter, AnimatorConditionMode::Less, threshold);
}
// The integer travels in the float threshold shared by all modes, which is exact for magnitudes up
// to 16777216.
AnimatorTransition& AnimatorTransition::Equals(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::Equals, static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::NotEqual, static_cast<float>(value));
}

// The flag, not the value, switches the exit time on, so 0 counts as a set exit time.
AnimatorTransition& AnimatorTransition::SetExitTime(float normalizedTime) {
  hasExitTime_ = true;
  exitTime_ = normalizedTime;
  controller_->Touch();
  return *this;
}

AnimatorTransition& AnimatorTransition::SetCanTransitionToSelf(bool can) {
  canTransitionToSelf_ = can;
  controller_->Touch();
  return *this;
}

}  // namespace engine
