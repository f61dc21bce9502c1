#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "care/DateText.h"
#include "engine/platform/WallClock.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::WallClock;

// 2026-03-01 12:00:00 UTC.
constexpr int64_t kNoon = WallClock::kUnixEpochTicks + int64_t{1772366400} * WallClock::kTicksPerSecond;

TEST(DateText, WritesTheLocalKindBitsAroundTheTicks) {
  struct Case {
    int64_t ticks;
    std::string text;
  };
  const Case cases[] = {
      // Bit 63 alone: the smallest moment is the most negative number.
      {0, "-9223372036854775808"},
      {1, "-9223372036854775807"},
      // A moment's ticks in the low 62 bits; bit 62 stays clear.
      {kNoon, std::to_string(static_cast<int64_t>(static_cast<uint64_t>(kNoon) | (uint64_t{1} << 63)))},
      {WallClock::kMaxTicks, "-6067993060854775809"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText::Write(c.ticks), c.text) << c.ticks;
    ASSERT_TRUE(DateText::Read(c.text).has_value()) << c.text;
    EXPECT_EQ(*DateText::Read(c.text), c.ticks) << c.text;
  }
}

TEST(DateText, RoundTripsToTheTick) {
  for (int64_t ticks : {int64_t{7}, kNoon, kNoon + 1, kNoon - 1, WallClock::kMaxTicks - 1}) {
    EXPECT_EQ(DateText::Read(DateText::Write(ticks)), ticks);
  }
}

TEST(DateText, RefusesWhatItDidNotWrite) {
  const char* bad[] = {
      "",  // empty: a caller's "now", not a moment
      "abc",
      "-",
      "12 ",
      " -1",
      "-9223372036854775809",  // not a 64-bit number
      "638000000000000000",    // positive: kind 0
      "-4611686018427387904",  // bits 62 and 63 both set: kind 3
      "-6067993060854775808",  // one tick past the calendar
      "-9223372036854775808x",
  };
  for (const char* text : bad) EXPECT_FALSE(DateText::Read(text).has_value()) << text;
}

TEST(DateText, HoursSinceCountsLocalTimeAndReportsBadText) {
  WallClock clock;
  clock.SetNow(kNoon);
  clock.SetUtcOffset(2 * WallClock::kTicksPerHour);
  EXPECT_DOUBLE_EQ(DateText::HoursSince(DateText::Write(kNoon - 24 * WallClock::kTicksPerHour), clock, "x"), 24.0);
  EXPECT_DOUBLE_EQ(DateText::HoursSince(DateText::Write(kNoon - WallClock::kTicksPerHour / 2), clock, "x"), 0.5);
  // A moment ahead of now gives negative hours, which makes nobody hungry.
  EXPECT_LT(DateText::HoursSince(DateText::Write(kNoon + WallClock::kTicksPerHour), clock, "x"), 0.0);
  EXPECT_EQ(DateText::LocalMoment(DateText::Write(kNoon), clock, "x"), kNoon + 2 * WallClock::kTicksPerHour);

  support::LogCapture log;
  EXPECT_DOUBLE_EQ(DateText::HoursSince("", clock, "GetPrevDate"), 0.0);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_DOUBLE_EQ(DateText::HoursSince("yesterday", clock, "GetPrevDate"), 0.0);
  EXPECT_TRUE(log.Contains("GetPrevDate: 'yesterday'"));
}

TEST(WallClock, PinnedMomentsAdvanceAndTheSystemClockIsNearNow) {
  WallClock clock;
  clock.SetNow(kNoon);
  clock.Advance(5);
  EXPECT_EQ(clock.NowUtcTicks(), kNoon + 5);
  clock.SetNow(std::nullopt);
  // After 2020-01-01 and before the calendar ends.
  EXPECT_GT(clock.NowUtcTicks(), WallClock::kUnixEpochTicks + int64_t{1577836800} * WallClock::kTicksPerSecond);
  EXPECT_LT(clock.NowUtcTicks(), WallClock::kMaxTicks);
}

}  // namespace
