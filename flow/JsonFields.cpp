/*
 * Reads typed values out of parsed JSON and turns the first failure into a message that says where
 * it happened. The keyed readers fetch through Member, then check the value's kind, then its range
 * or size, so each step can rely on the one before. Failures go to Fail, which fills the shared
 * problem_; no code here clears it, so an object that has failed once stays failed. A null pointer
 * or an empty optional means that a problem has been reported.
 */
#include "flow/JsonFields.h"

#include <sstream>

#include "racers/AnimalNames.h"

namespace {

// Shortest plain form: 100, 0.5, 1000.
std::string Plain(double number) {
  // A default stream drops trailing zeros, so 0.5 prints as 0.5, where std::to_string would give
  // 0.500000.
  std::ostringstream out;
  out << number;
  return out.str();
}

}  // namespace

void JsonFields::Fail(std::string_view where, std::string_view what) {
  // Later problems are dropped, so a caller that reads on after a failure cannot hide the cause.
  if (!problem_.empty()) return;
  // With where "a.b" and what "is missing" this gives "a.b: is missing"; with no where, the text
  // stands alone.
  problem_ = where.empty() ? std::string(what) : std::string(where) + ": " + std::string(what);
}

void JsonFields::FailTwice(std::string_view where, std::string_view name) {
  Fail(where, std::string(name) + " appears twice");
}

void JsonFields::FailMissing(std::string_view where, std::string_view name, std::string_view rule) {
  Fail(where, std::string(name) + " is missing; " + std::string(rule));
}

std::string JsonFields::TableNotWellFormed(std::string_view path, std::string_view problem) {
  return "Tuning table '" + std::string(path) + "' is not well formed (" + std::string(problem) + ").";
}

std::string JsonFields::Path(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

std::string JsonFields::Path(std::string_view where, size_t index) {
  return std::string(where) + "[" + std::to_string(index) + "]";
}

// The result points into the caller's document, so it is good only while that document lives
// unchanged. A non-object is blamed on `where`, a missing key on the key's own path. A member
// holding JSON null counts as present and is left to the caller's kind check.
const nlohmann::json* JsonFields::Member(const nlohmann::json& object, std::string_view key, std::string_view where) {
  if (!object.is_object()) {
    Fail(where, "is not an object");
    return nullptr;
  }
  const auto it = object.find(key);
  if (it == object.end()) {
    Fail(Path(where, key), "is missing");
    return nullptr;
  }
  return &*it;
}

const nlohmann::json* JsonFields::Array(const nlohmann::json& object, std::string_view key, std::string_view where) {
  const nlohmann::json* value = Member(object, key, where);
  // A null value has already been reported by Member and is passed on as it is.
  if (value && !value->is_array()) {
    Fail(Path(where, key), "is not an array");
    return nullptr;
  }
  return value;
}

std::optional<float> JsonFields::Number(const nlohmann::json& object, std::string_view key, std::string_view where,
                                        float min, float max) {
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  if (!value->is_number()) {
    Fail(Path(where, key), "is not a number");
    return std::nullopt;
  }
  const auto number = value->get<double>();
  // Negated so that a NaN, for which both comparisons are false, is refused too. The test runs on
  // the double, before the narrowing to float.
  if (!(number >= min && number <= max)) {
    Fail(Path(where, key), value->dump() + " is outside " + Plain(min) + " to " + Plain(max));
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<int> JsonFields::Integer(const nlohmann::json& object, std::string_view key, std::string_view where,
                                       int min, int max) {
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  // Goes by how the number is stored: 3 passes, 3.0 is a floating-point value and is refused.
  if (!value->is_number_integer()) {
    Fail(Path(where, key), value->dump() + " is not a whole number");
    return std::nullopt;
  }
  // Held in 64 bits so that 3000000000 is compared with max as it is, before the cast to int.
  const auto number = value->get<int64_t>();
  if (number < min || number > max) {
    Fail(Path(where, key), value->dump() + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<std::string> JsonFields::String(const nlohmann::json& object, std::string_view key,
                                              std::string_view where, std::optional<std::string> fallback) {
  // The fallback covers only an absent key in a real object. A non-object, or a member of the
  // wrong kind, null included, is still a problem.
  if (fallback && object.is_object() && !object.contains(key)) return fallback;
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    Fail(Path(where, key), "is not a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<bool> JsonFields::Bool(const nlohmann::json& object, std::string_view key, std::string_view where,
                                     std::optional<bool> fallback) {
  // Same rule as in String: a present member must be a real boolean, so 1 or "true" is refused
  // even with a fallback.
  if (fallback && object.is_object() && !object.contains(key)) return fallback;
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    Fail(Path(where, key), "is not true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<glm::vec4> JsonFields::Color(const nlohmann::json& object, std::string_view key, std::string_view where) {
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  const std::string path = Path(where, key);
  if (!value->is_array() || value->size() < 3 || value->size() > 4) {
    Fail(path, "is not a colour [r, g, b] or [r, g, b, a]");
    return std::nullopt;
  }
  // Starts as all ones and the loop overwrites only the given parts, so [1, 0.5, 0] becomes (1,
  // 0.5, 0, 1).
  glm::vec4 colour{1.0f};
  for (size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& part = (*value)[i];
    // The kind test must come first, because get<double> throws on a value that is not a number.
    if (!part.is_number() || !(part.get<double>() >= 0.0 && part.get<double>() <= 1.0)) {
      Fail(Path(path, i), part.dump() + " is not a colour component from 0 to 1");
      return std::nullopt;
    }
    colour[static_cast<glm::length_t>(i)] = part.get<float>();
  }
  return colour;
}

// Takes the value itself, so it also serves array elements, which have no key.
std::optional<Animals> JsonFields::Animal(const nlohmann::json& value, std::string_view where) {
  const std::optional<Animals> animal = AnimalFromJson(value);
  if (!animal) Fail(where, value.dump() + " is not an animal (a name such as \"Leopard\" or a value 0 to 14)");
  return animal;
}

std::optional<Animals> JsonFields::Animal(const nlohmann::json& object, std::string_view key, std::string_view where) {
  const nlohmann::json* value = Member(object, key, where);
  if (!value) return std::nullopt;
  return Animal(*value, Path(where, key));
}
