#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of a run, seeded from --seed (or the clock). Mappings to ranges are our
// own so a seed gives the same draws with any standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // A seed from the clock, for runs without --seed.
  static uint64_t ClockSeed();

  // Uniform in [0, n); 0 when n <= 0.
  int32_t Next(int32_t n);
  // Uniform whole number with min <= r < max (upper bound excluded); min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // Uniform whole number with min <= r <= max (both ends included).
  int32_t RangeInclusive(int32_t min, int32_t max);
  // Uniform float with min <= r <= max (both ends reachable).
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();
  uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }

 private:
  uint64_t seed_ = 0;
  std::mt19937 engine_;
};

}  // namespace engine
