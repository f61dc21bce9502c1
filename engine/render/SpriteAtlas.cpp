/*
 * Paints small pictures in code and packs them into one texture, so that many sprites can be drawn
 * from a single image. The constructor does all the work: it paints each recipe on a canvas of its
 * own, copies the pixels into rows filled from left to right, and works out texture coordinates
 * once the final height is known. It keeps two records by name, pixel cells for Extract and
 * finished sprites for Find. Painters work in units of 0 to 100 with y downwards, whatever the
 * pixel size.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/render/Canvas2D.h"

namespace engine {

namespace {

// Wide enough for the engine's sprites and some eighty 128-pixel pictures of the game's; only
// the rows in use are kept, so a small set makes a short texture.
constexpr int kAtlasSize = 2048;
constexpr int kPad = 3;  // clear pixels round each sprite so filtering never bleeds between them
constexpr int kIcon = 128;
constexpr int kRoundSize = 96;
// In hundredths of the sprite's side, like the painters' units, and wider than the 30-unit corner
// radius, so the round corners lie wholly inside the border.
constexpr float kRoundBorder = 36;

glm::vec4 Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

// Both fill their sprite to the edge, so a drawn rectangle is the visible one.
void Panel(Canvas2D& c) { c.RoundedRect({0, 0}, {100, 100}, 30, Grey(1.0f)); }

// White face over a darker lip, so a tinted button reads as raised.
void Button(Canvas2D& c) {
  c.RoundedRect({0, 8}, {100, 100}, 30, Grey(0.62f));
  // The face ends at 91 and the lip at 100, which leaves a strip of 9 units showing below.
  c.RoundedRect({0, 0}, {100, 91}, 30, Grey(1.0f));
}

// Later shapes cover earlier ones. The face sits 3 units above the rim's centre, so the rim shows
// 1 unit at the top (4 to 5) and 7 at the bottom (89 to 96).
void Coin(Canvas2D& c) {
  c.Circle({50, 50}, 46, glm::vec4(0.88f, 0.55f, 0.0f, 1.0f));
  c.Circle({50, 47}, 42, glm::vec4(1.0f, 0.78f, 0.1f, 1.0f));
  c.Ring({50, 47}, 31, 4, glm::vec4(0.92f, 0.6f, 0.0f, 1.0f));
  c.RoundedRect({44, 30}, {56, 64}, 5, glm::vec4(0.92f, 0.6f, 0.0f, 1.0f));
  c.Ellipse({36, 30}, {10, 5}, -35, glm::vec4(1.0f, 1.0f, 1.0f, 0.65f));
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which is up because y grows downwards: centre (50, 54) with outer radius 48 puts it at
// (50, 6).
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
    float r = (i % 2 == 0) ? outer : inner;
    pts.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
  }
  return pts;
}

void Star(Canvas2D& c) {
  // Centred at 54 because a star reaches less far down than up: its points end near 6 at the top
  // and 93 at the bottom.
  c.Polygon(StarPoints({50, 54}, 48, 22), glm::vec4(0.93f, 0.5f, 0.0f, 1.0f));
  c.Polygon(StarPoints({50, 54}, 40, 18), glm::vec4(1.0f, 0.84f, 0.15f, 1.0f));
  c.Ellipse({40, 38}, {7, 4}, -30, glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
}

// A pointing hand, index finger up, white with a dark rim.
void Hand(Canvas2D& c) {
  // Draws the whole outline enlarged by grow on its outer sides. The finger's lower end stays at
  // 60, since the palm, which starts at 44, covers it.
  auto shape = [&](float grow, const glm::vec4& color) {
    c.RoundedRect({40 - grow, 6 - grow}, {56 + grow, 60}, 8 + grow, color);           // index finger
    c.RoundedRect({26 - grow, 44 - grow}, {80 + grow, 92 + grow}, 16 + grow, color);  // palm and fist
    c.Ellipse({22, 62}, glm::vec2(9, 15) + grow, 35, color);                          // thumb
  };
  // The entire dark shape goes down before the white one; rimming each part in turn would leave
  // dark seams where finger, thumb and palm meet.
  shape(4.0f, Grey(0.18f));
  shape(0.0f, Grey(1.0f));
  c.Line({58, 50}, {58, 62}, 2.2f, Grey(0.55f));
  c.Line({69, 50}, {69, 62}, 2.2f, Grey(0.55f));
  // Painted last, over the palm, and ends at 96, level with the dark rim (92 + 4).
  c.RoundedRect({30, 86}, {76, 96}, 4, glm::vec4(0.25f, 0.6f, 1.0f, 1.0f));  // cuff
}

void Badge(Canvas2D& c) {
  c.Circle({50, 50}, 46, Grey(1.0f));
  c.Circle({50, 50}, 38, glm::vec4(1.0f, 0.23f, 0.19f, 1.0f));
  c.RoundedRect({45, 24}, {55, 58}, 4, Grey(1.0f));
  c.Circle({50, 70}, 6, Grey(1.0f));
}

// The engine's own sprites. With padding they take 14 + 2 × 102 + 5 × 134 = 888 pixels of the
// first row, which is 134 high.
std::vector<SpriteRecipe> Recipes() {
  std::vector<SpriteRecipe> r;
  r.push_back({SpriteAtlas::kWhite, 8, 0, [](Canvas2D& c) { c.Fill(Grey(1.0f)); }});
  r.push_back({SpriteAtlas::kPanel, kRoundSize, kRoundBorder, Panel});
  r.push_back({SpriteAtlas::kButton, kRoundSize, kRoundBorder, Button});
  r.push_back({SpriteAtlas::kCircle, kIcon, 0, [](Canvas2D& c) { c.Circle({50, 50}, 49, Grey(1.0f)); }});
  r.push_back({SpriteAtlas::kCoin, kIcon, 0, Coin});
  r.push_back({SpriteAtlas::kStar, kIcon, 0, Star});
  r.push_back({SpriteAtlas::kHand, kIcon, 0, Hand});
  r.push_back({SpriteAtlas::kBadge, kIcon, 0, Badge});
  return r;
}

}  // namespace

SpriteAtlas::SpriteAtlas(const std::vector<SpriteRecipe>& extra) {
  std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4u, 0);
  int x = 0, y = 0, rowHeight = 0, usedHeight = 0;
  std::vector<SpriteRecipe> recipes = Recipes();
  // Extras come after the engine's sprites, so an extra that reuses one of those names is the one
  // left out.
  recipes.insert(recipes.end(), extra.begin(), extra.end());
  std::map<std::string, float> borders;
  for (const SpriteRecipe& recipe : recipes) {
    // The largest size that passes is 2042, which with 3 clear pixels on both sides fills the
    // atlas width exactly.
    if (cells_.contains(recipe.name) || recipe.size <= 0 || recipe.size + 2 * kPad > kAtlasSize || !recipe.paint) {
      Log::Warning("SpriteAtlas: sprite \"" + recipe.name +
                   "\" left out: its name is taken, or it has no size or painter");
      continue;
    }
    Canvas2D canvas(recipe.size, recipe.size, 100.0f);
    recipe.paint(canvas);
    const std::vector<uint8_t> px = canvas.Rgba8();
    const int cell = recipe.size + 2 * kPad;
    // Starts a new row below the tallest cell of the current one. Fifteen cells of 134 take 2010
    // pixels; a sixteenth would end at 2144, so it wraps.
    if (x + cell > kAtlasSize) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    const int ox = x + kPad, oy = y + kPad;
    if (oy + recipe.size > kAtlasSize) {
      Log::Warning("SpriteAtlas: sprite \"" + recipe.name + "\" left out: the atlas is full");
      // Carries on with the rest, because a smaller sprite may still fit. The name is not
      // recorded, so a later recipe can use it.
      continue;
    }
    for (int row = 0; row < recipe.size; ++row)
      std::copy_n(&px[static_cast<size_t>(row) * static_cast<size_t>(recipe.size) * 4u],
                  static_cast<size_t>(recipe.size) * 4u,
                  &atlas[(static_cast<size_t>(oy + row) * kAtlasSize + static_cast<size_t>(ox)) * 4u]);
    cells_[recipe.name] = {ox, oy, recipe.size, recipe.size};
    borders[recipe.name] = recipe.border;
    x += cell;
    rowHeight = std::max(rowHeight, cell);
    usedHeight = std::max(usedHeight, y + rowHeight);
  }
  // Only the rows in use; the texture height follows.
  const int height = std::max(usedHeight, 1);
  // Rows are stored top to bottom, so cutting the end of the array drops just the unused rows at
  // the bottom.
  atlas.resize(static_cast<size_t>(height) * kAtlasSize * 4u);
  // Has to follow the packing, as the vertical coordinates are divided by the final height.
  for (auto& [name, c] : cells_) {
    // Cells count y from the top and texture coordinates from the bottom, hence the 1 minus. An
    // 8-pixel sprite at (3, 3) in a texture 134 high spans 3.5 / 2048 to 10.5 / 2048 across and 1
    // - 10.5 / 134 to 1 - 3.5 / 134 up.
    Sprite s;
    // Half a texel in, so linear filtering stays inside the sprite.
    s.uvMin = {(static_cast<float>(c.x) + 0.5f) / kAtlasSize,
               1.0f - (static_cast<float>(c.y + c.w) - 0.5f) / static_cast<float>(height)};
    s.uvMax = {(static_cast<float>(c.x + c.z) - 0.5f) / kAtlasSize,
               1.0f - (static_cast<float>(c.y) + 0.5f) / static_cast<float>(height)};
    s.size = {c.z, c.w};
    // From hundredths to pixels: 36 on a 96-pixel sprite gives 34.56.
    s.border = borders[name] * static_cast<float>(c.z) / 100.0f;
    sprites_[name] = s;
  }
  texture_ = Texture::FromPixels(kAtlasSize, height, std::move(atlas),
                                 Texture::Options{TextureFilter::Linear, TextureWrap::Clamp, true});
  texture_->name = "sprite atlas";
}

// Gives nullptr for an unknown name, including sprites left out by the constructor. The result
// points into this atlas, so it must not outlive it.
const SpriteAtlas::Sprite* SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (const auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

// Copies a sprite's full cell, without padding, into a texture of its own, or gives nullptr for an
// unknown name. It reads the pixels held by texture_, so it depends on that texture keeping them.
std::shared_ptr<Texture> SpriteAtlas::Extract(const std::string& name) const {
  auto it = cells_.find(name);
  if (it == cells_.end()) return nullptr;
  const glm::ivec4 c = it->second;
  std::vector<uint8_t> px(static_cast<size_t>(c.z) * static_cast<size_t>(c.w) * 4u);
  for (int row = 0; row < c.w; ++row)
    std::copy_n(&texture_->pixels()[(static_cast<size_t>(c.y + row) * kAtlasSize + static_cast<size_t>(c.x)) * 4u],
                static_cast<size_t>(c.z) * 4u, &px[static_cast<size_t>(row) * static_cast<size_t>(c.z) * 4u]);
  return Texture::FromPixels(c.z, c.w, std::move(px));
}

}  // namespace engine
