#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace PELLORA {

class RandomExtensions {
 public:
  // Fisher–Yates from the end: each position from the last down to 1 swaps with a uniformly
  // drawn position at or below it. Exactly length − 1 draws; none for 0 or 1 elements.
  template <class T>
  static void Shuffle(engine::Random& rng, std::vector<T>& array) {
    int n = static_cast<int>(array.size());
    while (n > 1) {
      const int k = rng.Next(n);
      n = n - 1;
      using std::swap;
      swap(array[static_cast<size_t>(n)], array[static_cast<size_t>(k)]);
    }
  }

  // A seed for a generator of its own, made from a run's seed and two counts, so that draws
  // outside the race leave the run's own sequence untouched.
  static uint64_t DeriveSeed(uint64_t seed, uint64_t a, uint64_t b) {
    uint64_t x = seed ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
};

}  // namespace PELLORA
