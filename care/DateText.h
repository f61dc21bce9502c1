#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class WallClock;
}

// The stored form of a moment: the decimal text of a signed 64-bit number whose bits 0 to 61
// are 100-nanosecond ticks since 0001-01-01 00:00:00 UTC and whose bits 62 and 63 are the kind
// code 2 (local time), so the number is negative. A meal's `date` and "GetPrevDate" use it.
class DateText {
 public:
  static constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
  static constexpr uint64_t kLocalKind = 2;

  // The text of a UTC moment (0 .. WallClock::kMaxTicks).
  static std::string Write(int64_t utcTicks);
  // The UTC ticks of a text written by Write; nullopt for anything else (not such a number,
  // another kind, or ticks past the calendar).
  static std::optional<int64_t> Read(std::string_view text);

  // Local time of the moment of `text` on `clock`. The empty text is now; a text that does not
  // read is reported (naming `what`) and counts as now too.
  static int64_t LocalMoment(std::string_view text, const engine::WallClock& clock, std::string_view what);
  // Hours, with fractions, from the moment of `text` to now, both in local time.
  static double HoursSince(std::string_view text, const engine::WallClock& clock, std::string_view what);
};
