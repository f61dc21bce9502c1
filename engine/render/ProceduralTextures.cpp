#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/Canvas2D.h"

namespace engine {

namespace {

// A small deterministic stream for pattern placement.
struct Hash {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

std::vector<uint8_t> ToBytes(const std::vector<glm::vec4>& px) {
  std::vector<uint8_t> out(px.size() * 4u);
  for (size_t i = 0; i < px.size(); ++i)
    for (int c = 0; c < 4; ++c) out[i * 4u + static_cast<size_t>(c)] = Canvas2D::ToByte(px[i][c]);
  return out;
}

// What a pattern was made from: its kind and every parameter, bit for bit.
class Recipe {
 public:
  explicit Recipe(uint32_t kind) { parts_.push_back(kind); }
  Recipe& operator<<(float v) {
    parts_.push_back(std::bit_cast<uint32_t>(v));
    return *this;
  }
  Recipe& operator<<(int v) {
    parts_.push_back(static_cast<uint32_t>(v));
    return *this;
  }
  Recipe& operator<<(uint32_t v) {
    parts_.push_back(v);
    return *this;
  }
  Recipe& operator<<(const glm::vec4& v) { return *this << v.x << v.y << v.z << v.w; }
  const std::vector<uint32_t>& parts() const { return parts_; }

 private:
  std::vector<uint32_t> parts_;
};

// The patterns made so far in this run. A pattern is a pure function of its recipe, and worlds
// (every scene load of every world) ask for the same few again and again; each asker still gets
// a texture of its own.
struct PatternCache {
  std::mutex mutex;
  std::map<std::vector<uint32_t>, std::vector<uint8_t>> pixels;
};

PatternCache& Patterns() {
  static PatternCache cache;
  return cache;
}

// Fills a size × size picture from f(u, v), u and v in [0, 1), or takes it from the cache.
template <class F>
std::shared_ptr<Texture> Generate(Recipe recipe, int size, F f, Texture::Options options = {}) {
  size = std::max(size, 1);
  recipe << size;
  PatternCache& cache = Patterns();
  {
    std::lock_guard lock(cache.mutex);
    auto it = cache.pixels.find(recipe.parts());
    if (it != cache.pixels.end()) return Texture::FromPixels(size, size, it->second, options);
  }
  std::vector<glm::vec4> px(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          f((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
  std::vector<uint8_t> bytes = ToBytes(px);
  {
    std::lock_guard lock(cache.mutex);
    cache.pixels.emplace(recipe.parts(), bytes);
  }
  return Texture::FromPixels(size, size, std::move(bytes), options);
}

// Kinds of pattern, for the recipes.
enum PatternKind : uint32_t { kSoftDisc = 1, kStripes, kWaves, kSpeckles, kChecker };

float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::SoftDisc(int size, float hardness) {
  hardness = std::clamp(hardness, 0.0f, 0.95f);
  return Generate(
      Recipe(kSoftDisc) << hardness, size,
      [&](float u, float v) {
        float r = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
        float a = 1.0f - Smooth(hardness, 1.0f, r);
        return glm::vec4(1.0f, 1.0f, 1.0f, a);
      },
      Texture::Options{TextureFilter::Linear, TextureWrap::Clamp, true});
}

std::shared_ptr<Texture> ProceduralTextures::Stripes(int size, const glm::vec4& base, const glm::vec4& streak,
                                                     int count) {
  const float n = static_cast<float>(std::max(count, 1));
  return Generate(Recipe(kStripes) << base << streak << n, size, [&](float u, float v) {
    // u + v repeats across the tile edge, so the streaks join up.
    float s = std::fmod((u + v) * n, 1.0f);
    float line = Smooth(0.0f, 0.04f, s) * (1.0f - Smooth(0.16f, 0.2f, s));
    float thin = Smooth(0.42f, 0.45f, s) * (1.0f - Smooth(0.48f, 0.51f, s));
    return glm::mix(base, streak, std::max(line, thin * 0.6f));
  });
}

std::shared_ptr<Texture> ProceduralTextures::Waves(int size, const glm::vec4& base, const glm::vec4& crest, int rows) {
  const float n = static_cast<float>(std::max(rows, 1));
  return Generate(Recipe(kWaves) << base << crest << n, size, [&](float u, float v) {
    float row = v * n;
    float offset = std::fmod(std::floor(row), 2.0f) * 0.5f;  // alternate rows shifted
    float y = std::fmod(row, 1.0f);
    float x = std::fmod(u * 2.0f + offset, 1.0f);
    // A crest: a flattened arc per half tile.
    float arc = 0.55f - 0.22f * std::sin(x * glm::pi<float>());
    float d = std::abs(y - arc);
    float line = 1.0f - Smooth(0.035f, 0.065f, d);
    float fade = Smooth(0.0f, 0.18f, x) * (1.0f - Smooth(0.82f, 1.0f, x));
    return glm::mix(base, crest, line * fade);
  });
}

std::shared_ptr<Texture> ProceduralTextures::Speckles(int size, const glm::vec4& base, const glm::vec4& spot, int count,
                                                      float radius, uint32_t seed) {
  Hash h{seed * 2654435761u + 1u};
  std::vector<glm::vec3> spots;  // x, y, radius in tile units
  for (int i = 0; i < std::max(count, 0); ++i) spots.push_back({h.Next(), h.Next(), radius * (0.6f + 0.8f * h.Next())});
  return Generate(Recipe(kSpeckles) << base << spot << count << radius << seed, size, [&](float u, float v) {
    float cover = 0.0f;
    for (const auto& s : spots) {
      // Wrapped distance keeps the tile seamless.
      glm::vec2 d = glm::abs(glm::vec2(u, v) - glm::vec2(s.x, s.y));
      d = glm::min(d, 1.0f - d);
      float edge = 1.5f / static_cast<float>(size);
      cover = std::max(cover, 1.0f - Smooth(s.z - edge, s.z + edge, glm::length(d)));
    }
    return glm::mix(base, spot, cover);
  });
}

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, const glm::vec4& a, const glm::vec4& b, int cells) {
  const float n = static_cast<float>(std::max(cells, 1));
  return Generate(
      Recipe(kChecker) << a << b << n, size,
      [&](float u, float v) {
        int cx = static_cast<int>(u * n), cy = static_cast<int>(v * n);
        return ((cx + cy) % 2 == 0) ? a : b;
      },
      kCheckerOptions);
}

std::shared_ptr<Texture> ProceduralTextures::Splat(int size, uint32_t seed) {
  Hash h{seed * 747796405u + 7u};
  Canvas2D c(size, size, 100.0f);
  const glm::vec4 white(1.0f);
  // A lumpy body: a ring of overlapping circles round a core, then flung droplets.
  c.Circle({50, 50}, 24.0f, white);
  const int lobes = 7 + static_cast<int>(h.Next() * 4.0f);
  for (int i = 0; i < lobes; ++i) {
    float a = glm::two_pi<float>() * (static_cast<float>(i) + h.Next() * 0.5f) / static_cast<float>(lobes);
    float r = 20.0f + h.Next() * 9.0f;
    c.Circle({50 + std::cos(a) * r, 50 + std::sin(a) * r}, 8.0f + h.Next() * 7.0f, white);
  }
  for (int i = 0; i < 9; ++i) {
    float a = h.Next() * glm::two_pi<float>();
    float r = 36.0f + h.Next() * 10.0f;
    c.Circle({50 + std::cos(a) * r, 50 + std::sin(a) * r}, 1.8f + h.Next() * 3.0f, white);
  }
  return c.ToTexture(Texture::Options{TextureFilter::Linear, TextureWrap::Clamp, true});
}

}  // namespace engine
