#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Base64;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The test vectors of RFC 4648, section 10.
struct Vector {
  const char* plain;
  const char* encoded;
};
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, RfcVectorsBothWays) {
  for (const Vector& v : kRfcVectors) {
    SCOPED_TRACE(v.plain);
    EXPECT_EQ(Base64::Encode(Bytes(v.plain)), v.encoded);
    const auto decoded = Base64::Decode(v.encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes(v.plain));
  }
}

TEST(Base64, EveryByteValueRoundTripsWithTheLastTwoAlphabetCharacters) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  const std::string text = Base64::Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), all);
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64, MalformedInputIsRejected) {
  const char* malformed[] = {
      "Zg",          // not a multiple of four
      "Zg=",         // short padding
      "Zm9",         // missing padding
      "Zg==Zg==",    // padding before the end
      "Z===",        // three pads
      "====",        // nothing but padding
      "Zm=v",        // pad inside a group
      "Zm9v\n",      // whitespace
      "Zm 9v",       // whitespace inside
      "Zm9-",        // URL-safe alphabet
      "Zm9_",        //
      "Zh==",        // non-zero bits after the last byte
      "Zm9=",        //
      "Zm\xC3\xA9",  // bytes outside ASCII
  };
  for (const char* text : malformed) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64::Decode(text).has_value());
  }
  EXPECT_FALSE(Base64::Decode(std::string("Zm\0v", 4)).has_value());
}

}  // namespace
