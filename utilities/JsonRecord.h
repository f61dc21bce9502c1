#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace PELLORA::json_record {

// Reads one field, keeping `fallback` when the text lacks it. A number outside the range of a
// numeric field (1e99 for an int, 1e39 for a float) throws std::out_of_range instead of being
// converted, which would be undefined.
template <class Json, class T>
void ReadField(const Json& j, const char* name, T& out, const T& fallback) {
  const auto it = j.find(name);
  if (it == j.end()) {
    out = fallback;
    return;
  }
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number()) {
      bool fits = true;
      if constexpr (std::is_integral_v<T>) {
        if (it->is_number_float()) {
          // 2^digits bounds the type from above, exactly as a double (and is excluded).
          const double d = it->template get<double>();
          const double top = std::ldexp(1.0, std::numeric_limits<T>::digits);
          fits = d < top && (std::is_signed_v<T> ? d >= -top : d >= 0.0);
        } else if (it->is_number_unsigned()) {
          fits = it->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else {
          const int64_t v = it->template get<int64_t>();
          fits = std::is_signed_v<T>
                     ? v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                           v <= static_cast<int64_t>(std::numeric_limits<T>::max())
                     : v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        }
      } else {
        const double d = it->template get<double>();
        fits = std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
      }
      if (!fits)
        throw std::out_of_range(std::string("the field \"") + name + "\" holds " + it->dump() + ", out of its range");
    }
  }
  it->get_to(out);
}

}  // namespace PELLORA::json_record

#define PELLORA_JSON_FROM_CHECKED(v1) \
  ::PELLORA::json_record::ReadField(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);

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
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PELLORA_JSON_FROM_CHECKED, __VA_ARGS__))           \
  }                                                                                             \
  inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {         \
    const Type nlohmann_json_default_obj{};                                                     \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PELLORA_JSON_FROM_CHECKED, __VA_ARGS__))           \
  }
