#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// Pictures made in code for surfaces and effects. Colours 0..1; every surface pattern tiles
// seamlessly, so it can repeat along a course.
class ProceduralTextures {
 public:
  // White, alpha falling smoothly from 1 in the middle to 0 at the rim: blobs and particles.
  static std::shared_ptr<Texture> SoftDisc(int size = 64, float hardness = 0.35f);
  // Diagonal streaks of `streak` over `base` (ice).
  static std::shared_ptr<Texture> Stripes(int size, const glm::vec4& base, const glm::vec4& streak, int count = 4);
  // Rows of rounded wave crests of `crest` over `base` (water).
  static std::shared_ptr<Texture> Waves(int size, const glm::vec4& base, const glm::vec4& crest, int rows = 4);
  // Scattered round spots of `spot` over `base` (mud, sand, grass tufts); same seed, same picture.
  static std::shared_ptr<Texture> Speckles(int size, const glm::vec4& base, const glm::vec4& spot, int count,
                                           float radius, uint32_t seed);
  // A `cells` × `cells` board (finish line), sampled with kCheckerOptions so its squares stay sharp.
  static std::shared_ptr<Texture> Checker(int size, const glm::vec4& a, const glm::vec4& b, int cells = 4);
  static constexpr Texture::Options kCheckerOptions{TextureFilter::Nearest, TextureWrap::Repeat, true};
  // A white splash with droplets on a clear ground, for decals; same seed, same picture.
  static std::shared_ptr<Texture> Splat(int size, uint32_t seed);
};

}  // namespace engine
