/*
 * Packs UTC ticks and a kind code into one signed number kept as decimal text and reads it back;
 * HoursSince rests on LocalMoment and that on Read, so unusable text ends up as about zero hours.
 */
#include "care/DateText.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

std::string DateText::Write(int64_t utcTicks) {
  // Kind 2 shifted by 62 sets bit 63 and leaves bit 62 clear, which makes the signed value
  // negative.
  const uint64_t bits = (static_cast<uint64_t>(utcTicks) & kTickMask) | (kLocalKind << 62);
  return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> DateText::Read(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so a trailing character, as in "-5x", fails too.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(value);
  if ((bits >> 62) != kLocalKind) return std::nullopt;
  const auto ticks = static_cast<int64_t>(bits & kTickMask);
  if (ticks > engine::WallClock::kMaxTicks) return std::nullopt;
  return ticks;
}

int64_t DateText::LocalMoment(std::string_view text, const engine::WallClock& clock, std::string_view what) {
  if (text.empty()) return clock.NowLocalTicks();
  if (const auto ticks = Read(text)) return clock.ToLocalTicks(*ticks);
  engine::Log::Error(std::string(what) + ": '" + std::string(text) +
                     "' is not a stored moment (a negative 64-bit tick count of local kind); it counts as now.");
  return clock.NowLocalTicks();
}

double DateText::HoursSince(std::string_view text, const engine::WallClock& clock, std::string_view what) {
  const int64_t then = LocalMoment(text, clock, what);
  // A moment ahead of the clock gives negative hours.
  return static_cast<double>(clock.NowLocalTicks() - then) / static_cast<double>(engine::WallClock::kTicksPerHour);
}
