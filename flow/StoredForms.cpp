#include "flow/StoredForms.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"

namespace {

// Array-type codes of the block's first byte. Only 32-bit integer arrays are stored.
struct ArrayType {
  uint8_t code;
  std::string_view name;  // as the wrong-type error names it
};
constexpr ArrayType kInt32Array{1, "Int32"};
constexpr size_t kElementBytes = 4;

void LogCorrupt(std::string_view key) { engine::Log::Error("Corrupt preference file for " + std::string(key)); }

}  // namespace

bool StoredForms::GetBool(const engine::PrefsStore& store, std::string_view key) { return store.GetInt(key, 0) == 1; }

bool StoredForms::GetBool(const engine::PrefsStore& store, std::string_view key, bool defaultValue) {
  return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoredForms::SetBool(engine::PrefsStore& store, std::string_view key, bool value) {
  store.SetInt(key, value ? 1 : 0);
}

std::vector<int32_t> StoredForms::GetIntArray(const engine::PrefsStore& store, std::string_view key, int defaultSize,
                                              int32_t defaultValue) {
  if (!store.HasKey(key)) return std::vector<int32_t>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
  // A key stored as a number reads as the empty string, which is a malformed block too.
  return DecodeIntArray(key, store.GetString(key));
}

void StoredForms::SetIntArray(engine::PrefsStore& store, std::string_view key, std::span<const int32_t> values) {
  store.SetString(key, EncodeIntArray(values));
}

std::string StoredForms::EncodeIntArray(std::span<const int32_t> values) {
  std::vector<uint8_t> block;
  block.reserve(1 + kElementBytes * values.size());
  block.push_back(kInt32Array.code);
  for (const int32_t value : values) {
    const auto bits = static_cast<uint32_t>(value);
    for (size_t b = 0; b < kElementBytes; ++b) block.push_back(static_cast<uint8_t>(bits >> (8 * b)));
  }
  return engine::Base64::Encode(block);
}

std::vector<int32_t> StoredForms::DecodeIntArray(std::string_view key, std::string_view text) {
  return TryDecodeIntArray(key, text).value_or(std::vector<int32_t>());
}

std::optional<std::vector<int32_t>> StoredForms::TryDecodeIntArray(std::string_view key, std::string_view text) {
  const auto block = engine::Base64::Decode(text);
  // Text that is no Base64 at all is as corrupt as a block of the wrong length.
  if (!block || block->empty() || (block->size() - 1) % kElementBytes != 0) {
    LogCorrupt(key);
    return std::nullopt;
  }
  if ((*block)[0] != kInt32Array.code) {
    engine::Log::Error(std::string(key) + " is not a " + std::string(kInt32Array.name) + " array");
    return std::nullopt;
  }
  std::vector<int32_t> values((block->size() - 1) / kElementBytes);
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t bits = 0;
    for (size_t b = 0; b < kElementBytes; ++b) bits |= uint32_t{(*block)[1 + i * kElementBytes + b]} << (8 * b);
    values[i] = static_cast<int32_t>(bits);
  }
  return values;
}
