/*
 * Converts bytes to Base64 text and back by packing three bytes, or four 6-bit values, into one
 * 24-bit group. Encode pads a short final group; Decode goes through a table built at compile time
 * from the same alphabet, so the two directions cannot disagree. Decode gives up at the first bad
 * group and returns no partial result.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int8_t kInvalid = -1;

// Character → 6-bit value, kInvalid for anything outside the alphabet (padding included).
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One byte fills 8 of the 12 bits that two characters carry, the rest being zero: 0x4D gives
    // 19 and 16, so "TQ==".
    const uint32_t group = uint32_t{bytes[i]} << 16;
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kPad;
    out += kPad;
  } else if (rest == 2) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kPad;
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding may stand only in the last two places of the last group, and "x=y=" is not a form.
    size_t pads = 0;
    // A '=' anywhere else is not counted here, so it reaches the table lookup and is rejected as
    // invalid.
    if (last && text[i + 3] == kPad) pads = text[i + 2] == kPad ? 2 : 1;
    int8_t v[4];
    for (size_t j = 0; j < 4 - pads; ++j) {
      // The cast keeps characters above 127 from becoming negative indexes where char is signed.
      v[j] = kDecode[static_cast<uint8_t>(text[i + j])];
      if (v[j] == kInvalid) return std::nullopt;
    }
    for (size_t j = 4 - pads; j < 4; ++j) v[j] = 0;
    const uint32_t group = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    // Canonical only: the bits a padded group does not carry must be zero.
    if (pads == 1 && (group & 0xFF) != 0) return std::nullopt;
    // "TR==" leaves 0x1000 in the low 16 bits and is refused; otherwise it would decode to the
    // same byte as "TQ==".
    if (pads == 2 && (group & 0xFFFF) != 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(group >> 16));
    if (pads < 2) out.push_back(static_cast<uint8_t>(group >> 8));
    if (pads < 1) out.push_back(static_cast<uint8_t>(group));
  }
  return out;
}

}  // namespace engine
