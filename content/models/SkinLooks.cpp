#include "content/models/SkinLooks.h"

#include <array>
#include <cmath>

#include "content/hud/AnimalIcons.h"
#include "content/models/AnimalColors.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "racers/AnimalNames.h"

namespace content {

namespace {

constexpr int kTextureSize = 64;
constexpr uint32_t kSpotSeed = 41;
constexpr float kSpotRadius = 0.09f;

struct Scheme {
  glm::vec4 base;
  glm::vec4 mark;
};

// Skin 0 leaves the coat as it is.
constexpr std::array<Scheme, SkinLooks::kSkins> kSchemes{{
    {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{1.0f, 0.96f, 0.9f, 1.0f}, {0.12f, 0.1f, 0.1f, 1.0f}},
    {{1.0f, 0.82f, 0.35f, 1.0f}, {0.4f, 0.1f, 0.55f, 1.0f}},
    {{0.35f, 0.9f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
}};

int Clamp(int skin) { return skin < 0 ? 0 : (skin >= SkinLooks::kSkins ? SkinLooks::kSkins - 1 : skin); }

std::shared_ptr<engine::Texture> Deferred(engine::Texture::Options options,
                                          std::function<std::shared_ptr<engine::Texture>()> paint) {
  return engine::Texture::Deferred(kTextureSize, kTextureSize, options,
                                   [paint = std::move(paint)] { return paint()->pixels(); });
}

// The pattern of a skin on a round badge of the preview.
void PaintBadge(engine::Canvas2D& canvas, int skin) {
  const Scheme& s = kSchemes[static_cast<size_t>(skin)];
  const glm::vec2 c{80.0f, 80.0f};
  constexpr float r = 17.0f;
  canvas.Circle(c, r + 3.0f, glm::vec4(1.0f));
  canvas.Circle(c, r, s.base);
  if (skin == 1) {
    for (float dx : {-9.0f, 0.0f, 9.0f}) canvas.Line({c.x + dx, c.y - r + 3.0f}, {c.x + dx, c.y + r - 3.0f}, 3.5f, s.mark);
  } else if (skin == 2) {
    for (glm::vec2 d : {glm::vec2(-7.0f, -6.0f), glm::vec2(6.0f, 7.0f), glm::vec2(7.0f, -8.0f), glm::vec2(-5.0f, 8.0f)})
      canvas.Circle(c + d, 3.5f, s.mark);
  } else {
    canvas.RoundedRect(c - glm::vec2(9.0f), c, 1.0f, s.mark);
    canvas.RoundedRect(c, c + glm::vec2(9.0f), 1.0f, s.mark);
  }
}

}  // namespace

std::shared_ptr<engine::Texture> SkinLooks::Texture(int skin) {
  using engine::ProceduralTextures;
  const int s = Clamp(skin);
  const Scheme scheme = kSchemes[static_cast<size_t>(s)];
  switch (s) {
    case 1: return Deferred({}, [=] { return ProceduralTextures::Stripes(kTextureSize, scheme.base, scheme.mark, 5); });
    case 2:
      return Deferred({}, [=] {
        return ProceduralTextures::Speckles(kTextureSize, scheme.base, scheme.mark, 10, kSpotRadius, kSpotSeed);
      });
    case 3:
      return Deferred(ProceduralTextures::kCheckerOptions,
                      [=] { return ProceduralTextures::Checker(kTextureSize, scheme.base, scheme.mark, 4); });
    default: return engine::Texture::Solid(glm::vec4(1.0f));
  }
}

glm::vec4 SkinLooks::Tint(int skin) { return kSchemes[static_cast<size_t>(Clamp(skin))].base; }
glm::vec4 SkinLooks::Mark(int skin) { return kSchemes[static_cast<size_t>(Clamp(skin))].mark; }

std::string SkinLooks::PreviewName(Animals animal, int skin) {
  return "Skin" + std::to_string(Clamp(skin)) + std::string(AnimalName(animal));
}

std::vector<engine::SpriteRecipe> SkinLooks::PreviewSprites() {
  const std::array<glm::vec4, kAnimalCount> colors = AnimalColors::Load();
  std::vector<engine::SpriteRecipe> sprites;
  for (int a = 0; a < kAnimalCount; ++a) {
    const auto animal = static_cast<Animals>(a);
    for (int skin = 1; skin < kSkins; ++skin) {
      const glm::vec4 body = colors[static_cast<size_t>(a)] * Tint(skin);
      sprites.push_back({PreviewName(animal, skin), kPreviewSize, 0.0f, [animal, body, skin](engine::Canvas2D& canvas) {
                           AnimalIcons::Paint(std::string(AnimalName(animal)), body, canvas);
                           PaintBadge(canvas, skin);
                         }});
    }
  }
  return sprites;
}

}  // namespace content
