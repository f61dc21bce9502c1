#pragma once

#include <cstdint>

namespace PELLORA {

// Random numbers in a range, drawn from the active world's random source (so a run's seed
// fixes them). Both throw std::logic_error when no world is active.
class Helper {
 public:
  // min ≤ result < max (upper bound excluded); min when max ≤ min.
  static int32_t RandomInt(int32_t min, int32_t max);
  // min ≤ result ≤ max (both ends included); min when max ≤ min.
  static float RandomFloat(float min, float max);
};

}  // namespace PELLORA
