#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "racers/Animals.h"

// Reads typed members of an authored JSON document and keeps the first problem found, with
// where it was ("_Levels[3]._Tracks[0]._Animals: \"Lion\" is not an animal"). Readers return
// nothing on a problem, so a caller can stop at the first empty result.
class JsonFields {
 public:
  bool ok() const { return problem_.empty(); }
  // Empty while ok().
  const std::string& problem() const { return problem_; }
  // Keeps only the first problem.
  void Fail(std::string_view where, std::string_view what);
  // A table's record of `name` given a second time, or not at all (`rule` says what is needed).
  void FailTwice(std::string_view where, std::string_view name);
  void FailMissing(std::string_view where, std::string_view name, std::string_view rule);

  // The error line of a tuning table that cannot be used.
  static std::string TableNotWellFormed(std::string_view path, std::string_view problem);

  // "where.key", or "key" at the top.
  static std::string Path(std::string_view where, std::string_view key);
  // "where[index]".
  static std::string Path(std::string_view where, size_t index);

  // The member `key`; a problem when `object` is not an object or lacks it.
  const nlohmann::json* Member(const nlohmann::json& object, std::string_view key, std::string_view where);
  // The member `key`, which must be an array.
  const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, std::string_view where);
  // A number in [min, max].
  std::optional<float> Number(const nlohmann::json& object, std::string_view key, std::string_view where, float min,
                              float max);
  // A whole number in [min, max].
  std::optional<int> Integer(const nlohmann::json& object, std::string_view key, std::string_view where, int min,
                             int max);
  // A string member; `fallback` when the member is absent (a problem when there is no fallback).
  std::optional<std::string> String(const nlohmann::json& object, std::string_view key, std::string_view where,
                                    std::optional<std::string> fallback = std::nullopt);
  // A boolean member; `fallback` when the member is absent (a problem when there is no fallback).
  std::optional<bool> Bool(const nlohmann::json& object, std::string_view key, std::string_view where,
                           std::optional<bool> fallback = std::nullopt);
  // A colour [r, g, b] or [r, g, b, a], each in 0..1; alpha 1 when left out.
  std::optional<glm::vec4> Color(const nlohmann::json& object, std::string_view key, std::string_view where);
  // An animal given by name ("Leopard") or value (0); `where` names the value itself.
  std::optional<Animals> Animal(const nlohmann::json& value, std::string_view where);
  std::optional<Animals> Animal(const nlohmann::json& object, std::string_view key, std::string_view where);

 private:
  std::string problem_;
};
