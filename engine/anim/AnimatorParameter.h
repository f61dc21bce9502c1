#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType : uint8_t { Bool, Float, Int, Trigger };

// "bool", "float", "integer", "trigger": the words used in log messages.
constexpr std::string_view ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "bool";
}

// The value of one parameter; only the field of its type is used (`flag` for bools and triggers).
struct AnimatorValue {
  bool flag = false;
  float number = 0.0f;
  int integer = 0;
};

// A parameter the animator declares up front, with the value it starts (and rebinds) with.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  AnimatorValue initial;
};

}  // namespace engine
