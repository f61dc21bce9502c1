#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 of RFC 4648: the standard alphabet ("A–Z a–z 0–9 + /"), padded with '=' to a multiple
// of four characters.
class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  // Only the canonical form is accepted: no whitespace, no characters outside the alphabet,
  // padding only at the end and only as much as needed, and zero bits in the unused tail of
  // the last character. Anything else gives std::nullopt. The empty text is zero bytes.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
