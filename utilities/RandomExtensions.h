#pragma once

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
};

}  // namespace PELLORA
