#pragma once

#include <nlohmann/json.hpp>

// PELLORA_JSON_RECORD(Type, field1, field2, ...): JSON conversions of a plain record for
// JsonHelper and the stored texts. Written fields appear in the order listed here (list them in
// declaration order); reading keeps a field's default when the text lacks it. Use it at
// namespace scope, in the record's own namespace, so the conversions are found by argument-
// dependent lookup. Conversions for nlohmann::json are defined too.
#define PELLORA_JSON_RECORD(Type, ...)                                                          \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
    const Type nlohmann_json_default_obj{};                                                     \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))     \
  }                                                                                             \
  inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {         \
    const Type nlohmann_json_default_obj{};                                                     \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))     \
  }
