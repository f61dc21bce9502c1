#pragma once

#include <cstdint>

// The course surfaces; a racer's form is fast on the surfaces that suit it.
enum class SurfaceType : int32_t {
  ground = 0,
  water = 1,
  air = 2,
  ice = 3,
  tree = 4,
  desert = 5,
  mud = 6,
  trunk = 7,
  turtle = 8,
};

inline constexpr int kSurfaceTypeCount = 9;
