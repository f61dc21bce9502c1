#pragma once

namespace engine {

// Smooth 2D gradient noise (Perlin's, with the quintic fade): continuous with a continuous
// slope, 0 at whole-number points, and always within [-0.5, 0.5]. The same point always gives
// the same value; there is no state.
class PerlinNoise {
 public:
  static float Sample(float x, float y);
};

}  // namespace engine
