/*
 * Picks three contrasting colour schemes for an animal's coat colour and turns them into coat
 * textures, face textures and atlas previews. Schemes makes the choice from a fixed palette,
 * weighing each pattern by how much of the coat it covers. The texture and preview builders call
 * it anew rather than storing its result, so they agree as long as they are given the same body
 * colour. Patterned coats and previews are handed over as callbacks that paint later, while plain
 * colours become solid textures at once.
 */
#include "content/models/SkinLooks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/hud/AnimalIcons.h"
#include "content/models/AnimalColors.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "racers/AnimalNames.h"

namespace content {

namespace {

constexpr int kTextureSize = 64;
// Used both for measuring coverage and for painting the coat, as is the radius below; the two
// calls must keep the same arguments or the measured share no longer describes the real pattern.
constexpr uint32_t kSpotSeed = 41;
constexpr float kSpotRadius = 0.09f;
constexpr float kFaceWash = 0.6f;

using Scheme = SkinLooks::Scheme;

// Bright coats, each with a pattern colour that stands out on it.
constexpr std::array<Scheme, 9> kPalette{{
    {{1.0f, 0.85f, 0.1f, 1.0f}, {0.35f, 0.1f, 0.5f, 1.0f}},    // sunflower, purple
    {{1.0f, 0.38f, 0.72f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},    // pink, white
    {{0.2f, 0.82f, 1.0f, 1.0f}, {0.05f, 0.15f, 0.45f, 1.0f}},  // sky, navy
    {{0.6f, 0.95f, 0.2f, 1.0f}, {0.05f, 0.3f, 0.1f, 1.0f}},    // lime, forest
    {{1.0f, 0.5f, 0.08f, 1.0f}, {0.1f, 0.08f, 0.08f, 1.0f}},   // orange, black
    {{0.97f, 0.97f, 0.97f, 1.0f}, {0.1f, 0.1f, 0.12f, 1.0f}},  // white, black
    {{0.2f, 0.3f, 0.95f, 1.0f}, {1.0f, 0.82f, 0.1f, 1.0f}},    // royal blue, gold
    {{0.9f, 0.12f, 0.15f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},    // red, white
    {{0.62f, 0.25f, 0.92f, 1.0f}, {0.55f, 1.0f, 0.8f, 1.0f}},  // violet, mint
}};

// Straight-line RGB distance, from 0 to about 1.73 (black to white); alpha is ignored.
float Distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

// The share of the coat that skin `s`'s pattern covers, measured on a black and white painting.
float Coverage(int s) {
  using engine::ProceduralTextures;
  // Painted and measured once, on the first call, then kept for every animal, since the share
  // depends on the pattern and not on its colours.
  static const std::array<float, SkinLooks::kSkins> kCoverage = [] {
    const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f), white(1.0f);
    const std::array<std::shared_ptr<engine::Texture>, 3> painted{
        ProceduralTextures::Stripes(kTextureSize, black, white, 5),
        ProceduralTextures::Speckles(kTextureSize, black, white, 10, kSpotRadius, kSpotSeed),
        ProceduralTextures::Checker(kTextureSize, black, white, 4)};
    std::array<float, SkinLooks::kSkins> shares{};
    // Black is the base and white the mark, so the mean of the red bytes over 255 is the mark's
    // share: a half white painting gives 0.5. Painting i belongs to skin i + 1, so the array order
    // must follow the cases in Texture; share 0 stays 0 for the plain skin.
    for (size_t i = 0; i < painted.size(); ++i) {
      const std::vector<uint8_t>& px = painted[i]->pixels();
      double total = 0.0;
      for (size_t p = 0; p < px.size(); p += 4) total += px[p];
      shares[i + 1] = static_cast<float>(total / (255.0 * static_cast<double>(px.size() / 4)));
    }
    return shares;
  }();
  return kCoverage[static_cast<size_t>(s)];
}

// How the coat of skin `s` in scheme `scheme` reads from afar.
glm::vec4 Seen(const Scheme& scheme, int s) { return glm::mix(scheme.base, scheme.mark, Coverage(s)); }

int Clamp(int skin) { return std::clamp(skin, 0, SkinLooks::kSkins - 1); }

std::shared_ptr<engine::Texture> Deferred(engine::Texture::Options options,
                                          std::function<std::shared_ptr<engine::Texture>()> paint) {
  // Only the pixels of the painted texture are kept, so its options must be passed here
  // separately, and its size must be kTextureSize squared.
  return engine::Texture::Deferred(kTextureSize, kTextureSize, options,
                                   [paint = std::move(paint)] { return paint()->pixels(); });
}

// The pattern of a skin on a round badge of the preview.
void PaintBadge(engine::Canvas2D& canvas, const Scheme& s, int skin) {
  const glm::vec2 c{80.0f, 80.0f};
  constexpr float r = 17.0f;
  canvas.Circle(c, r + 3.0f, glm::vec4(1.0f));
  canvas.Circle(c, r, s.base);
  if (skin == 1) {
    for (float dx : {-9.0f, 0.0f, 9.0f})
      canvas.Line({c.x + dx, c.y - r + 3.0f}, {c.x + dx, c.y + r - 3.0f}, 3.5f, s.mark);
  } else if (skin == 2) {
    for (glm::vec2 d : {glm::vec2(-7.0f, -6.0f), glm::vec2(6.0f, 7.0f), glm::vec2(7.0f, -8.0f), glm::vec2(-5.0f, 8.0f)})
      canvas.Circle(c + d, 3.5f, s.mark);
  } else {
    // Two squares meeting corner to corner at the centre stand for the check; their far corners
    // lie 12.7 from it, inside the radius of 17.
    canvas.RoundedRect(c - glm::vec2(9.0f), c, 1.0f, s.mark);
    canvas.RoundedRect(c, c + glm::vec2(9.0f), 1.0f, s.mark);
  }
}

}  // namespace

std::array<Scheme, SkinLooks::kSkins> SkinLooks::Schemes(const glm::vec4& body) {
  std::array<Scheme, kSkins> schemes{};
  schemes[0] = {body, body};
  // Each skin takes the coat that reads farthest from the animal's own colour and the skins
  // before it.
  std::array<glm::vec4, kSkins> seen{};
  seen[0] = body;
  std::array<bool, kPalette.size()> taken{};
  for (int s = 1; s < kSkins; ++s) {
    size_t best = 0;
    float bestDistance = -1.0f;
    // A candidate scores by its closest earlier look: distances 0.9 and 0.3 count as 0.3 and lose
    // to 0.5 and 0.6. On a tie the earlier palette entry stays. Starting from -1 lets even a
    // distance of 0 win, so an untaken entry is always found while the palette has at least kSkins
    // - 1 entries.
    for (size_t p = 0; p < kPalette.size(); ++p) {
      if (taken[p]) continue;
      float nearest = std::numeric_limits<float>::max();
      for (int earlier = 0; earlier < s; ++earlier)
        nearest = std::min(nearest, Distance(Seen(kPalette[p], s), seen[static_cast<size_t>(earlier)]));
      if (nearest > bestDistance) {
        bestDistance = nearest;
        best = p;
      }
    }
    taken[best] = true;
    schemes[static_cast<size_t>(s)] = kPalette[best];
    seen[static_cast<size_t>(s)] = Seen(kPalette[best], s);
  }
  return schemes;
}

std::shared_ptr<engine::Texture> SkinLooks::Texture(const glm::vec4& body, int skin) {
  using engine::ProceduralTextures;
  const int s = Clamp(skin);
  const Scheme scheme = Schemes(body)[static_cast<size_t>(s)];
  switch (s) {
    case 1: return Deferred({}, [=] { return ProceduralTextures::Stripes(kTextureSize, scheme.base, scheme.mark, 5); });
    case 2:
      // Captures by value, because the painting may run after this call has returned.
      return Deferred({}, [=] {
        return ProceduralTextures::Speckles(kTextureSize, scheme.base, scheme.mark, 10, kSpotRadius, kSpotSeed);
      });
    case 3:
      return Deferred(ProceduralTextures::kCheckerOptions,
                      [=] { return ProceduralTextures::Checker(kTextureSize, scheme.base, scheme.mark, 4); });
    default: return engine::Texture::Solid(glm::vec4(glm::vec3(body), 1.0f));
  }
}

std::shared_ptr<engine::Texture> SkinLooks::FaceTexture(const glm::vec4& body, int skin) {
  const int s = Clamp(skin);
  if (s == 0) return engine::Texture::Solid(glm::vec4(1.0f));
  const glm::vec4 base = Schemes(body)[static_cast<size_t>(s)].base;
  // Moves each channel 60% of the way to white: royal blue (0.2, 0.3, 0.95) becomes (0.68, 0.72,
  // 0.98).
  return engine::Texture::Solid(glm::vec4(glm::mix(glm::vec3(base), glm::vec3(1.0f), kFaceWash), 1.0f));
}

// Out-of-range skins are clamped, so 7 gives the name of skin 3. Skin 0 gets a name too, but
// PreviewSprites makes no sprite for it.
std::string SkinLooks::PreviewName(Animals animal, int skin) {
  return "Skin" + std::to_string(Clamp(skin)) + std::string(AnimalName(animal));
}

std::vector<engine::SpriteRecipe> SkinLooks::PreviewSprites() {
  const std::array<glm::vec4, kAnimalCount> colors = AnimalColors::Load();
  std::vector<engine::SpriteRecipe> sprites;
  for (int a = 0; a < kAnimalCount; ++a) {
    const auto animal = static_cast<Animals>(a);
    const std::array<Scheme, kSkins> schemes = Schemes(colors[static_cast<size_t>(a)]);
    for (int skin = 1; skin < kSkins; ++skin) {
      const Scheme scheme = schemes[static_cast<size_t>(skin)];
      sprites.push_back(
          {PreviewName(animal, skin), kPreviewSize, 0.0f, [animal, scheme, skin](engine::Canvas2D& canvas) {
             AnimalIcons::Paint(std::string(AnimalName(animal)), scheme.base, canvas);
             PaintBadge(canvas, scheme, skin);
           }});
    }
  }
  return sprites;
}

}  // namespace content
