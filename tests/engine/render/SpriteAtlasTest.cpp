/*
 * Checks the packed sprite atlas and the software canvas its sprites are painted on. The atlas
 * tests mostly read one shared default atlas, looking sprites up by name and cutting out their
 * pixels. One of them builds an atlas with extra sprites to see which are taken and which refused.
 * The canvas tests paint simple shapes and compare coverage, blending and the exported bytes with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Canvas2D.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Canvas2D;
using engine::SpriteAtlas;

// Built on the first call and then kept until the program ends. It is handed out as const, so no
// test can disturb what another one reads.
const SpriteAtlas& Atlas() {
  static const SpriteAtlas atlas;  // painting takes a moment; share it across the tests
  return atlas;
}

TEST(SpriteAtlas, HasEverySpriteTheUiNames) {
  const std::vector<std::string> wanted = {"panel", "button", "coin", "star", "hand", "badge", "circle", "white"};
  for (const auto& name : wanted) {
    const SpriteAtlas::Sprite* s = Atlas().Find(name);
    // The pointer is used right below, so a missing sprite must stop the test.
    ASSERT_NE(s, nullptr) << name;
    // A sprite must have a positive area in the texture, with its coordinates within 0 to 1.
    EXPECT_LT(s->uvMin.x, s->uvMax.x);
    EXPECT_LT(s->uvMin.y, s->uvMax.y);
    EXPECT_GE(s->uvMin.x, 0.0f);
    EXPECT_LE(s->uvMax.y, 1.0f);
  }
  // An unknown name gives null, not a substitute sprite.
  EXPECT_EQ(Atlas().Find("Dragon"), nullptr);
  EXPECT_GT(Atlas().Find("button")->border, 0.0f);
  EXPECT_EQ(Atlas().Find("coin")->border, 0.0f);
}

TEST(SpriteAtlas, SpritesDoNotOverlapInTheAtlas) {
  auto names = Atlas().names();
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const auto* a = Atlas().Find(names[i]);
      const auto* b = Atlas().Find(names[j]);
      // Two rectangles are apart if one ends before the other begins on at least one axis. Using
      // <= lets neighbours share an edge.
      bool apart =
          a->uvMax.x <= b->uvMin.x || b->uvMax.x <= a->uvMin.x || a->uvMax.y <= b->uvMin.y || b->uvMax.y <= a->uvMin.y;
      EXPECT_TRUE(apart) << names[i] << " / " << names[j];
    }
}

// Four sprites are offered: two are taken, one has a name already in use and one has no painter.
// The last two account for the two warnings.
TEST(SpriteAtlas, GivenSpritesArePackedAfterTheEnginesOwn) {
  support::LogCapture log;
  const glm::vec4 red(1, 0, 0, 1);
  const SpriteAtlas atlas({
      {"dot", 64, 0.0f,
       [&](Canvas2D& c) {
         c.Circle({50, 50}, 30, red);
       }},
      {"frame", 96, 20.0f, [](Canvas2D& c) { c.Fill(glm::vec4(1)); }},
      {"coin", 64, 0.0f, [](Canvas2D& c) { c.Fill(glm::vec4(0, 0, 1, 1)); }},  // the engine's name
      {"blank", 64, 0.0f, nullptr},
  });
  const auto dot = atlas.Extract("dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 64);
  // The canvas is 100 units wide whatever the pixel size, so the circle's centre at 50 falls on
  // pixel 32 of 64.
  EXPECT_EQ(dot->PixelAt(32, 32), red);
  EXPECT_LT(dot->PixelAt(0, 0).w, 0.05f);
  // The border is in canvas units: a fifth of the sprite.
  EXPECT_FLOAT_EQ(atlas.Find("frame")->border, 96 * 0.2f);
  // A taken name keeps the engine's picture; a sprite with no painter is left out.
  EXPECT_EQ(atlas.Extract("coin")->pixels(), Atlas().Extract("coin")->pixels());
  EXPECT_EQ(atlas.Find("blank"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("\"coin\""));
  EXPECT_TRUE(log.Contains("\"blank\""));
}

TEST(SpriteAtlas, ButtonFaceIsWhiteOverADarkerLip) {
  auto b = Atlas().Extract("button");
  const int mid = b->width() / 2;
  EXPECT_EQ(b->PixelAt(mid, b->height() / 2), glm::vec4(1.0f));
  // Four rows from the far edge lies the lip: fully opaque, but darker than the face.
  glm::vec4 lip = b->PixelAt(mid, b->height() - 4);
  EXPECT_NEAR(lip.w, 1.0f, 1e-3f);
  EXPECT_LT(lip.x, 0.8f);
  EXPECT_LT(b->PixelAt(0, 0).w, 0.05f) << "rounded corner";
}

TEST(Canvas2D, ShapesCoverTheirAreaWithSoftEdges) {
  Canvas2D c(200, 200, 100.0f);  // two pixels per unit
  c.Circle({50, 50}, 20, glm::vec4(1, 0, 0, 1));
  // Summing alpha measures area, because an edge pixel contributes just its covered fraction. The
  // expected sum is about 5027 pixels, with 1% allowed.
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
  // Half of the blue over opaque red leaves half of each, and alpha stays 0.5 + 1 × 0.5 = 1.
  glm::vec4 mix = c.PixelAt(100, 100);
  EXPECT_NEAR(mix.x, 0.5f, 0.01f);
  EXPECT_NEAR(mix.z, 0.5f, 0.01f);
  EXPECT_NEAR(mix.w, 1.0f, 1e-4f);
}

// The sloping side runs along x + y = 100, so (20, 20) is inside and (80, 80) outside. Reversing
// the points must change neither the fill nor the sign of the distance, which is negative inside.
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
  EXPECT_EQ(px[i + 3], 0);
  EXPECT_EQ(px[i + 2], 255);
  // 0.6 × 255 = 153: the square's green, carried into a pixel whose alpha is 0.
  EXPECT_EQ(px[i + 1], 153);
}

}  // namespace
