#include "engine/core/Random.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace engine {

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  // Seeding through seed_seq fills the whole state (tens of thousands of steps) and scene builds
  // seed small local streams with the same few seeds over and over: the seeded states of this
  // run are kept, up to a bound, and copied.
  struct SeededStates {
    std::mutex mutex;
    std::unordered_map<uint64_t, std::mt19937> states;
  };
  static SeededStates cache;
  constexpr size_t kMostKept = 512;
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.states.find(seed); it != cache.states.end()) {
      engine_ = it->second;
      return;
    }
  }
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  engine_.seed(seq);
  std::lock_guard lock(cache.mutex);
  if (cache.states.size() < kMostKept) cache.states.emplace(seed, engine_);
}

uint64_t Random::ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int32_t Random::Next(int32_t n) {
  if (n <= 0) return 0;
  // Rejection keeps the draw uniform for every n.
  const uint32_t bound = static_cast<uint32_t>(n);
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  uint32_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int32_t>(r % bound);
}

namespace {
// min + a uniform draw in [0, span), span in [1, 2^32].
int32_t Offset(Random& r, int64_t min, int64_t span) {
  if (span <= INT32_MAX) return static_cast<int32_t>(min + r.Next(static_cast<int32_t>(span)));
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % static_cast<uint64_t>(span));
  uint64_t v;
  do {
    v = (static_cast<uint64_t>(r.NextU32()) << 32) | r.NextU32();
  } while (v >= limit);
  return static_cast<int32_t>(min + static_cast<int64_t>(v % static_cast<uint64_t>(span)));
}
}  // namespace

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  return Offset(*this, min, static_cast<int64_t>(max) - min);
}

int32_t Random::RangeInclusive(int32_t min, int32_t max) {
  if (max <= min) return min;
  return Offset(*this, min, static_cast<int64_t>(max) - min + 1);
}

float Random::Value() { return static_cast<float>(NextU32()) / static_cast<float>(UINT32_MAX); }

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return min + (max - min) * Value();
}

}  // namespace engine
