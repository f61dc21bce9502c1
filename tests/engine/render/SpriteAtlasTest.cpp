/*
 * Checks the painted sprite atlas and the canvas that shapes are drawn on. The atlas tests share
 * one atlas, look sprites up by name for their texture rectangles, or extract a sprite as a
 * texture and measure its pixels. The canvas tests draw simple shapes whose area, blend or colour
 * can be worked out by hand. Most icon checks are statistical, so an icon may be redrawn as long
 * as it stays solid, distinct and mainly in its own colour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/AnimalIcons.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using engine::Canvas2D;
using engine::SpriteAtlas;

struct Coverage {
  double opaque = 0;     // fraction of pixels with alpha > 0.5
  glm::vec3 mean{0.0f};  // mean colour of those pixels
};

// Sums colour over the pixels that count as opaque and divides at the end. With no such pixel the
// mean stays black, as dividing by zero would give NaN and spoil the later comparisons.
Coverage Measure(const engine::Texture& t) {
  Coverage c;
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      glm::vec4 p = t.PixelAt(x, y);
      if (p.w > 0.5f) c.mean += glm::vec3(p), ++n;
    }
  c.opaque = static_cast<double>(n) / (t.width() * t.height());
  if (n) c.mean /= static_cast<float>(n);
  return c;
}

const SpriteAtlas& Atlas() {
  // Built on the first call and kept until the program ends; being const, it cannot carry changes
  // from one test into another.
  static const SpriteAtlas atlas;  // painting takes a moment; share it across the tests
  return atlas;
}

TEST(SpriteAtlas, HasEverySpriteTheUiNames) {
  std::vector<std::string> wanted = {"panel", "button", "coin", "star", "hand", "badge", "circle", "white"};
  for (const auto& a : engine::AnimalIcons::Names()) wanted.push_back(a);
  EXPECT_EQ(engine::AnimalIcons::Names().size(), 15u);
  for (const auto& name : wanted) {
    const SpriteAtlas::Sprite* s = Atlas().Find(name);
    // Ends the test on a missing sprite, because the next lines read through the pointer.
    ASSERT_NE(s, nullptr) << name;
    EXPECT_LT(s->uvMin.x, s->uvMax.x);
    EXPECT_LT(s->uvMin.y, s->uvMax.y);
    EXPECT_GE(s->uvMin.x, 0.0f);
    EXPECT_LE(s->uvMax.y, 1.0f);
  }
  EXPECT_EQ(Atlas().Find("Dragon"), nullptr);
  EXPECT_GT(Atlas().Find("button")->border, 0.0f);
  EXPECT_EQ(Atlas().Find("coin")->border, 0.0f);
}

// Compares each pair once. Two rectangles are apart when one ends at or before the start of the
// other on at least one axis, so sprites that merely touch still pass.
TEST(SpriteAtlas, SpritesDoNotOverlapInTheAtlas) {
  auto names = Atlas().names();
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const auto* a = Atlas().Find(names[i]);
      const auto* b = Atlas().Find(names[j]);
      bool apart =
          a->uvMax.x <= b->uvMin.x || b->uvMax.x <= a->uvMin.x || a->uvMax.y <= b->uvMin.y || b->uvMax.y <= a->uvMin.y;
      EXPECT_TRUE(apart) << names[i] << " / " << names[j];
    }
}

TEST(SpriteAtlas, AnimalIconsAreSolidPicturesInTheirOwnColours) {
  const auto& animals = engine::AnimalIcons::Names();
  std::vector<Coverage> all;
  for (const auto& a : animals) {
    auto tex = Atlas().Extract(a);
    ASSERT_TRUE(tex) << a;
    Coverage c = Measure(*tex);
    // A pictogram: neither a speck nor a filled square.
    EXPECT_GT(c.opaque, 0.2) << a;
    EXPECT_LT(c.opaque, 0.85) << a;
    // A clear margin: the corner pixels are empty.
    EXPECT_LT(tex->PixelAt(0, 0).w, 0.05f) << a;
    EXPECT_LT(tex->PixelAt(tex->width() - 1, tex->height() - 1).w, 0.05f) << a;
    all.push_back(c);
  }
  // Told apart at a glance: no two icons share their look (coverage and mean colour).
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      float colour = glm::length(all[i].mean - all[j].mean);
      double shape = std::abs(all[i].opaque - all[j].opaque);
      // One clear difference is enough: two icons of nearly the same colour pass if their coverage
      // differs by more than 0.08, and the other way round.
      EXPECT_TRUE(colour > 0.08f || shape > 0.08) << animals[i] << " looks like " << animals[j];
    }
}

TEST(SpriteAtlas, AnimalColourDominatesItsIcon) {
  for (const auto& a : engine::AnimalIcons::Names()) {
    auto tex = Atlas().Extract(a);
    const glm::vec3 main(engine::AnimalIcons::Color(a));
    int close = 0, opaque = 0;
    for (int y = 0; y < tex->height(); ++y)
      for (int x = 0; x < tex->width(); ++x) {
        glm::vec4 p = tex->PixelAt(x, y);
        // Skips soft edge pixels, whose colour may be a blend and would count against the icon.
        if (p.w < 0.99f) continue;
        ++opaque;
        if (glm::length(glm::vec3(p) - main) < 0.05f) ++close;
      }
    // More than a fifth of the solid pixels must be near the animal's colour. The comparison is
    // strict, so an icon without solid pixels fails too, with 0 > 0.
    EXPECT_GT(close, opaque / 5) << a << ": its colour covers too little of it";
  }
  // An unknown animal has white as its colour.
  EXPECT_EQ(engine::AnimalIcons::Color("Nobody"), glm::vec4(1.0f));
}

TEST(SpriteAtlas, ButtonFaceIsWhiteOverADarkerLip) {
  auto b = Atlas().Extract("button");
  const int mid = b->width() / 2;
  EXPECT_EQ(b->PixelAt(mid, b->height() / 2), glm::vec4(1.0f));
  // The lip lies at the high end of y; four rows from the end is still fully opaque but darker
  // than the face.
  glm::vec4 lip = b->PixelAt(mid, b->height() - 4);
  EXPECT_NEAR(lip.w, 1.0f, 1e-3f);
  EXPECT_LT(lip.x, 0.8f);
  EXPECT_LT(b->PixelAt(0, 0).w, 0.05f) << "rounded corner";
}

TEST(Canvas2D, ShapesCoverTheirAreaWithSoftEdges) {
  Canvas2D c(200, 200, 100.0f);  // two pixels per unit
  c.Circle({50, 50}, 20, glm::vec4(1, 0, 0, 1));
  double area = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) area += c.PixelAt(x, y).w;
  const double expected = 3.14159265 * 40 * 40;  // radius 40 pixels
  EXPECT_NEAR(area, expected, expected * 0.01);
  // An edge pixel is partly covered.
  float edge = c.PixelAt(138, 110).w;  // its centre lies 0.09 px inside the rim
  EXPECT_GT(edge, 0.05f);
  EXPECT_LT(edge, 0.95f);

  // Painting over: a half-transparent blue over the red.
  c.RoundedRect({40, 40}, {60, 60}, 4, glm::vec4(0, 0, 1, 0.5f));
  // The rectangle spans pixels 80 to 120, so this one is deep inside both shapes. Half blue over
  // solid red leaves 0.5 red and 0.5 blue, and alpha 0.5 + 1 × 0.5 = 1.
  glm::vec4 mix = c.PixelAt(100, 100);
  EXPECT_NEAR(mix.x, 0.5f, 0.01f);
  EXPECT_NEAR(mix.z, 0.5f, 0.01f);
  EXPECT_NEAR(mix.w, 1.0f, 1e-4f);
}

// The sloping side is x + y = 100, so (20, 20) is inside and (80, 80) outside. The distance must
// be negative inside for both vertex orders, otherwise a reversed polygon would fill its outside.
TEST(Canvas2D, PolygonOfEitherWindingFills) {
  for (bool reverse : {false, true}) {
    std::vector<glm::vec2> tri = {{10, 10}, {90, 10}, {10, 90}};
    if (reverse) std::reverse(tri.begin(), tri.end());
    Canvas2D c(100, 100, 100.0f);
    c.Polygon(tri, glm::vec4(1));
    EXPECT_NEAR(c.PixelAt(20, 20).w, 1.0f, 1e-4f);
    EXPECT_NEAR(c.PixelAt(80, 80).w, 0.0f, 1e-4f);
    EXPECT_EQ(Canvas2D::PolygonDistance({20, 20}, tri) < 0, true);
  }
}

TEST(Canvas2D, ClearPixelsTakeTheColourOfTheirNeighbours) {
  Canvas2D c(16, 16, 16.0f);
  c.RoundedRect({4, 4}, {12, 12}, 0, glm::vec4(0.2f, 0.6f, 1.0f, 1.0f));
  auto px = c.Rgba8();
  // Just outside the square: clear but coloured, so filtering does not darken the edge.
  const size_t i = (static_cast<size_t>(8) * 16 + 2) * 4;
  // Pixel (2, 8) is two columns left of the square, which starts at x = 4. Its alpha is 0 while
  // its colour is the square's: 1.0 gives 255 for blue and 0.6 gives 153 for green.
  EXPECT_EQ(px[i + 3], 0);
  EXPECT_EQ(px[i + 2], 255);
  EXPECT_EQ(px[i + 1], 153);
}

}  // namespace
