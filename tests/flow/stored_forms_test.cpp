/*
 * Pins the form in which booleans and integer arrays lie in a PrefsStore: a boolean as an integer,
 * an array as Base64 text over a block of bytes. The tests either write through StoredForms and
 * look into the store directly, or plant raw values there and read them through StoredForms. A
 * missing key yields the caller's default without an error, while a damaged array yields an empty
 * one and a logged error.
 */
#include "flow/StoredForms.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/platform/Base64.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;

class StoredFormsTest : public ::testing::Test {
 protected:
  PrefsStore store_;
  support::LogCapture log_;
};

TEST_F(StoredFormsTest, ABooleanIsTrueExactlyWhenTheStoredIntegerIsOne) {
  struct Case {
    int32_t stored;
    bool expected;
  };
  // 2 and -1 tell "equals one" apart from the C++ rule that a non-zero integer converts to true.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    store_.SetInt("b", c.stored);
    EXPECT_EQ(StoredForms::GetBool(store_, "b"), c.expected);
    EXPECT_EQ(StoredForms::GetBool(store_, "b", true), c.expected) << "a stored value wins over the default";
  }
}

TEST_F(StoredFormsTest, AMissingBooleanReadsAsItsDefaultOrFalse) {
  EXPECT_FALSE(StoredForms::GetBool(store_, "missing"));
  EXPECT_TRUE(StoredForms::GetBool(store_, "missing", true));
  EXPECT_FALSE(StoredForms::GetBool(store_, "missing", false));

  StoredForms::SetBool(store_, "on", true);
  StoredForms::SetBool(store_, "off", false);
  // The fallback of -1 is neither stored form, so an unwritten key cannot pass for a stored false.
  EXPECT_EQ(store_.GetInt("on", -1), 1);
  EXPECT_EQ(store_.GetInt("off", -1), 0);
}

TEST_F(StoredFormsTest, AMissingIntArrayReadsAsTheRequestedSizeAndValue) {
  EXPECT_EQ(StoredForms::GetIntArray(store_, "levels", 8, 0), std::vector<int32_t>(8, 0));
  EXPECT_EQ(StoredForms::GetIntArray(store_, "levels", 3, 7), (std::vector<int32_t>{7, 7, 7}));
  // A negative size must be caught before it becomes an unsigned vector length, where -2 would be
  // a huge count.
  EXPECT_TRUE(StoredForms::GetIntArray(store_, "levels", -2, 7).empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(StoredFormsTest, AnIntArrayIsATypeByteAndFourLittleEndianBytesPerElement) {
  const std::vector<int32_t> values{1, -2, 0x01020304};
  StoredForms::SetIntArray(store_, "levels", values);

  const auto block = engine::Base64::Decode(store_.GetString("levels"));
  ASSERT_TRUE(block.has_value());
  // Three elements take 1 + 3 * 4 = 13 bytes. After the type byte 1, the value -2 is 0xFFFFFFFE
  // and so starts with its low byte 0xFE.
  EXPECT_EQ(*block, (std::vector<uint8_t>{1, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  // The stored length wins over the size asked for.
  EXPECT_EQ(StoredForms::GetIntArray(store_, "levels", 8, 0), values);

  const std::vector<int32_t> extremes{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  StoredForms::SetIntArray(store_, "extremes", extremes);
  EXPECT_EQ(StoredForms::GetIntArray(store_, "extremes", 0, 0), extremes);

  StoredForms::SetIntArray(store_, "none", std::vector<int32_t>{});
  EXPECT_EQ(store_.GetString("none"), "AQ==");
  // A stored empty array is not a missing key, so the requested eight fives are not filled in.
  EXPECT_TRUE(StoredForms::GetIntArray(store_, "none", 8, 5).empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(StoredFormsTest, AMalformedIntArrayIsLoggedAndReadsAsEmpty) {
  struct Case {
    const char* what;
    std::string stored;
    std::string error;
  };
  // The first block has five bytes after its type byte, which is no multiple of four. The last has
  // a valid length, so only its type byte can be rejected.
  const Case cases[] = {
      {"a block of the wrong length", engine::Base64::Encode(std::vector<uint8_t>{1, 2, 0, 0, 0, 9}),
       "Corrupt preference file for Enemy1AnimalSkinLevel"},
      {"an empty block", "", "Corrupt preference file for Enemy1AnimalSkinLevel"},
      {"text that is no Base64", "not base64!", "Corrupt preference file for Enemy1AnimalSkinLevel"},
      {"a wrong type byte", engine::Base64::Encode(std::vector<uint8_t>{2, 1, 0, 0, 0}),
       "Enemy1AnimalSkinLevel is not a Int32 array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    store_.SetString("Enemy1AnimalSkinLevel", c.stored);
    EXPECT_TRUE(StoredForms::GetIntArray(store_, "Enemy1AnimalSkinLevel", 8, 0).empty());
    EXPECT_EQ(log_.Count(LogLevel::Error, c.error), 1);
    EXPECT_EQ(log_.lines().size(), 1u);
  }
  // A key holding a number has no block at all.
  log_.Clear();
  store_.SetInt("Enemy2AnimalSkinLevel", 3);
  EXPECT_TRUE(StoredForms::GetIntArray(store_, "Enemy2AnimalSkinLevel", 8, 0).empty());
  EXPECT_EQ(log_.Count(LogLevel::Error, "Corrupt preference file for Enemy2AnimalSkinLevel"), 1);
}

}  // namespace
