/*
 * Computes gradient noise at a point from the four corners of its unit cell. Each corner's
 * gradient comes from a hash of its coordinates, its dot product with the offset to the point
 * gives a corner value, and the four are blended by faded weights.
 */
#include "engine/platform/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kDiagonal = 0.70710678f;

// Eight unit gradients, 45 degrees apart.
constexpr std::array<std::array<float, 2>, 8> kGradients{{{1.0f, 0.0f},
                                                          {-1.0f, 0.0f},
                                                          {0.0f, 1.0f},
                                                          {0.0f, -1.0f},
                                                          {kDiagonal, kDiagonal},
                                                          {-kDiagonal, kDiagonal},
                                                          {kDiagonal, -kDiagonal},
                                                          {-kDiagonal, -kDiagonal}}};

// A lattice point's gradient, from an integer hash of its coordinates.
const std::array<float, 2>& GradientAt(int32_t ix, int32_t iy) {
  // Unsigned arithmetic wraps, so negative coordinates hash as well; the last three bits pick one
  // of the eight gradients.
  uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return kGradients[h & 7u];
}

// Maps 0, 0.5 and 1 to themselves with a flat slope at both ends, which hides the seams between
// cells.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Corner(int32_t ix, int32_t iy, float dx, float dy) {
  const auto& g = GradientAt(ix, iy);
  return g[0] * dx + g[1] * dy;
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
  // floor rather than truncation keeps the offsets in 0..1 below zero too: -0.25 lies in cell -1
  // at offset 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<int32_t>(static_cast<int64_t>(fx));
  const auto iy = static_cast<int32_t>(static_cast<int64_t>(fy));
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float bottom = std::lerp(Corner(ix, iy, dx, dy), Corner(ix + 1, iy, dx - 1.0f, dy), u);
  const float top = std::lerp(Corner(ix, iy + 1, dx, dy - 1.0f), Corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
  // With unit gradients the raw value lies within ±√2/2; scale that onto ±0.5.
  return std::clamp(std::lerp(bottom, top, v) * kDiagonal, -0.5f, 0.5f);
}

}  // namespace engine
