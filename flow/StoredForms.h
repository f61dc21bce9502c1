#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

// The forms the game layers on the store's integers and strings.
//   boolean:        an integer, 1 for true and 0 for false; true exactly when the integer is 1.
//   integer array:  a string, the Base64 of a block of 1 + 4 × n bytes: the type code 1 (32-bit
//                   integers), then each element least significant byte first.
//   JSON list:      a plain string (the empty string: nothing stored).
class StoredForms {
 public:
  // Without a default a missing key reads as false.
  static bool GetBool(const engine::PrefsStore& store, std::string_view key);
  static bool GetBool(const engine::PrefsStore& store, std::string_view key, bool defaultValue);
  static void SetBool(engine::PrefsStore& store, std::string_view key, bool value);

  // A missing key reads as `defaultSize` copies of `defaultValue` (none for a size below 1); a
  // malformed block is logged and reads as empty.
  static std::vector<int32_t> GetIntArray(const engine::PrefsStore& store, std::string_view key, int defaultSize,
                                          int32_t defaultValue);
  static void SetIntArray(engine::PrefsStore& store, std::string_view key, std::span<const int32_t> values);

  // The stored text of an integer array, and its reading; `key` only names the key in errors.
  static std::string EncodeIntArray(std::span<const int32_t> values);
  static std::vector<int32_t> DecodeIntArray(std::string_view key, std::string_view text);
  // As DecodeIntArray, but empty (rather than an empty array) when the block is malformed.
  static std::optional<std::vector<int32_t>> TryDecodeIntArray(std::string_view key, std::string_view text);
};
