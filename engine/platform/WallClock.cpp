/*
 * Answers time queries from the pinned value when there is one and from the system otherwise, with
 * "now" and the zone offset pinned independently.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t WallClock::NowUtcTicks() const { return pinnedNow_ ? *pinnedNow_ : SystemNowUtcTicks(); }

int64_t WallClock::ToLocalTicks(int64_t utcTicks) const {
  return utcTicks + (pinnedOffset_ ? *pinnedOffset_ : SystemUtcOffsetTicks(utcTicks));
}

// Leaves the clock pinned even if it was running: it then stands still until the next Advance or
// SetNow.
void WallClock::Advance(int64_t ticks) { pinnedNow_ = NowUtcTicks() + ticks; }

int64_t WallClock::SystemNowUtcTicks() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 ns, so one second past the epoch adds 1'000'000'000 / 100 = 10'000'000 ticks.
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

int64_t WallClock::SystemUtcOffsetTicks(int64_t utcTicks) {
  // The zone rules of the moment itself (summer time differs from winter time).
  const int64_t seconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // When the conversion fails, the offset is zero and local time equals UTC.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
