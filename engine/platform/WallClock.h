#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/System.h"

namespace engine {

// The calendar clock the game reads: the current moment as 100-nanosecond ticks since
// 0001-01-01 00:00:00 UTC, and the local zone's offset at a moment. Tests pin both so that
// "now" and "local" are the same on every machine; unpinned, it asks the system.
class WallClock final : public System {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
  // 1970-01-01 00:00:00 UTC in ticks.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999, the last tick of the calendar.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // The current moment in UTC ticks.
  int64_t NowUtcTicks() const;
  // Local time of a UTC moment: `utcTicks` plus the zone's offset then.
  int64_t ToLocalTicks(int64_t utcTicks) const;
  int64_t NowLocalTicks() const { return ToLocalTicks(NowUtcTicks()); }

  // Pins "now"; nullopt goes back to the system clock.
  void SetNow(std::optional<int64_t> utcTicks) { pinnedNow_ = utcTicks; }
  void Advance(int64_t ticks);
  // Pins the local zone to a fixed offset from UTC; nullopt goes back to the system's zone.
  void SetUtcOffset(std::optional<int64_t> offsetTicks) { pinnedOffset_ = offsetTicks; }

  // The system's own clock and zone, used when nothing is pinned.
  static int64_t SystemNowUtcTicks();
  static int64_t SystemUtcOffsetTicks(int64_t utcTicks);

 private:
  std::optional<int64_t> pinnedNow_;
  std::optional<int64_t> pinnedOffset_;
};

}  // namespace engine
