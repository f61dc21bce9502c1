/*
 * Draws short lists of UI commands, sprites or text, through the fixture's renderer, reads the
 * picture back and checks single pixels or the extent of bright columns. Most tests hand the list
 * to the renderer as its UI source and draw one frame. Probes count y from the bottom, like the
 * commands themselves. The last test calls the UI renderer directly, since it needs a window size
 * that differs from the drawable.
 */
#include "tests/render/GlFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::UiDrawCommand;
using engine::UiFillMethod;
using glm::ivec3;
using glm::vec2;
using glm::vec4;

// UI over an empty world: black where nothing is drawn.
class UiRendererTest : public GlTest {
 protected:
  engine::PixelImage DrawUi(engine::UiDrawList list) {
    // The lambda keeps its own copy of the list, so the source stays valid after this call
    // returns, until the next DrawUi replaces it.
    renderer().SetUiSource([list] { return list; });
    return Draw();
  }
  static UiDrawCommand Sprite(vec2 lo, vec2 hi, const std::string& name = "white", vec4 color = vec4(1)) {
    UiDrawCommand c;
    c.sprite = name;
    c.min = lo;
    c.max = hi;
    c.color = color;
    return c;
  }
  // Whether the point at (u, v) across the rectangle is painted.
  static bool Painted(const engine::PixelImage& img, const UiDrawCommand& c, vec2 uv) {
    vec2 p = c.min + (c.max - c.min) * uv;
    return img.AtFromBottom(static_cast<int>(p.x), static_cast<int>(p.y)).x > 128;
  }
};

struct FillCase {
  const char* what;
  UiFillMethod method;
  float amount;
  int origin;
  bool clockwise;
  std::vector<std::pair<vec2, bool>> probes;  // (u, v) across the rect, painted?
};

// Centres of the four quadrants, with v growing upwards. On a square they lie 45° from the borders
// of a quarter sweep, so rounding there cannot flip them.
const vec2 kTopRight(0.75f, 0.75f), kTopLeft(0.25f, 0.75f), kBottomRight(0.75f, 0.25f), kBottomLeft(0.25f, 0.25f);

// The rows fix what origins 0 and 1 mean: left and right for horizontal, bottom and top for
// vertical, top and right for radial. A clockwise quarter from the top covers the top right; from
// the right it covers the bottom right.
const FillCase kFills[] = {
    {"none ignores the amount", UiFillMethod::None, 0.1f, 0, true, {{kTopLeft, true}, {kBottomRight, true}}},
    {"horizontal from the left",
     UiFillMethod::Horizontal,
     0.5f,
     0,
     true,
     {{{0.3f, 0.5f}, true}, {{0.7f, 0.5f}, false}}},
    {"horizontal from the right",
     UiFillMethod::Horizontal,
     0.5f,
     1,
     true,
     {{{0.3f, 0.5f}, false}, {{0.7f, 0.5f}, true}}},
    {"vertical from the bottom", UiFillMethod::Vertical, 0.3f, 0, true, {{{0.5f, 0.1f}, true}, {{0.5f, 0.5f}, false}}},
    {"vertical from the top", UiFillMethod::Vertical, 0.3f, 1, true, {{{0.5f, 0.9f}, true}, {{0.5f, 0.5f}, false}}},
    {"radial quarter clockwise from the top",
     UiFillMethod::Radial360,
     0.25f,
     0,
     true,
     {{kTopRight, true}, {kTopLeft, false}, {kBottomRight, false}, {kBottomLeft, false}}},
    {"radial quarter counter-clockwise from the top",
     UiFillMethod::Radial360,
     0.25f,
     0,
     false,
     {{kTopRight, false}, {kTopLeft, true}, {kBottomRight, false}, {kBottomLeft, false}}},
    {"radial three quarters",
     UiFillMethod::Radial360,
     0.75f,
     0,
     true,
     {{kTopRight, true}, {kTopLeft, false}, {kBottomRight, true}, {kBottomLeft, true}}},
    {"radial quarter from the right",
     UiFillMethod::Radial360,
     0.25f,
     1,
     true,
     {{kTopRight, false}, {kBottomRight, true}, {kBottomLeft, false}}},
    {"empty", UiFillMethod::Radial360, 0.0f, 0, true, {{kTopRight, false}, {kBottomLeft, false}}},
    {"full", UiFillMethod::Radial360, 1.0f, 0, true, {{kTopRight, true}, {kTopLeft, true}, {kBottomLeft, true}}},
};

TEST_F(UiRendererTest, FillMethodsShowThePartTheAmountAsks) {
  for (const FillCase& f : kFills) {
    UiDrawCommand c = Sprite({100, 300}, {400, 600});
    c.fillMethod = f.method;
    c.fillAmount = f.amount;
    c.fillOrigin = f.origin;
    c.fillClockwise = f.clockwise;
    auto img = DrawUi({c});
    for (const auto& [uv, painted] : f.probes)
      EXPECT_EQ(Painted(img, c, uv), painted) << f.what << " at (" << uv.x << ", " << uv.y << ")";
  }
}

TEST_F(UiRendererTest, ColoursMultiplyAndAlphaBlendsInOrder) {
  // Half-transparent red over white keeps red at 255 and brings green to 0.5 × 0 + 0.5 × 255,
  // about 128. In the reverse order the opaque white would hide the red and green would read 255.
  auto img =
      DrawUi({Sprite({0, 0}, {200, 200}, "white", vec4(1)), Sprite({50, 50}, {150, 150}, "white", vec4(1, 0, 0, 0.5f)),
              Sprite({300, 300}, {400, 400}, "white", vec4(0.2f, 0.4f, 0.6f, 1))});
  auto p = img.AtFromBottom(100, 100);
  EXPECT_EQ(p.x, 255);
  EXPECT_NEAR(p.y, 128, 1);
  EXPECT_EQ(Rgb(img.AtFromBottom(10, 10)), ivec3(255));
  EXPECT_EQ(Rgb(img.AtFromBottom(350, 350)), ivec3(51, 102, 153));
  EXPECT_EQ(Rgb(img.AtFromBottom(250, 250)), ivec3(0));
  // y counts from the bottom: the first square is at the bottom of the picture.
  EXPECT_EQ(Rgb(img.At(10, img.height - 11)), ivec3(255));
}

TEST_F(UiRendererTest, RotationTurnsAboutTheCentre) {
  UiDrawCommand bar = Sprite({170, 470}, {370, 490});  // 200 × 20, centred at (270, 480)
  auto flat = DrawUi({bar});
  EXPECT_TRUE(flat.AtFromBottom(350, 480).x > 128);
  EXPECT_FALSE(flat.AtFromBottom(270, 560).x > 128);
  // Turned about (270, 480), the bar covers x 260 to 280 and y 380 to 580, so (350, 480) falls
  // outside and (270, 560) inside. Turned about its lower left corner it would miss both points.
  bar.rotationDegrees = 90;
  auto turned = DrawUi({bar});
  EXPECT_FALSE(turned.AtFromBottom(350, 480).x > 128);
  EXPECT_TRUE(turned.AtFromBottom(270, 560).x > 128);
}

TEST_F(UiRendererTest, NineSliceKeepsCornersRoundAtAnyStretch) {
  // A square, then a fourfold stretch along each axis. The corner and edge probes sit one pixel
  // inside the rectangle, so the corner must be cut away while the edges reach the full size.
  for (vec2 size : {vec2(100, 100), vec2(400, 100), vec2(100, 400)}) {
    UiDrawCommand b = Sprite({50, 50}, vec2(50) + size, "panel", vec4(1));
    auto img = DrawUi({b});
    EXPECT_EQ(Rgb(img.AtFromBottom(51, 51)), ivec3(0)) << "rounded corner, size " << size.x << "x" << size.y;
    EXPECT_EQ(Rgb(img.AtFromBottom(51, static_cast<int>(50 + size.y / 2))), ivec3(255)) << "straight edge";
    EXPECT_EQ(Rgb(img.AtFromBottom(static_cast<int>(50 + size.x / 2), 51)), ivec3(255));
    EXPECT_EQ(Rgb(img.AtFromBottom(static_cast<int>(50 + size.x / 2), static_cast<int>(50 + size.y / 2))), ivec3(255));
  }
}

TEST_F(UiRendererTest, UnknownSpriteIsAPlainRectangleAndOneError) {
  // The error is expected, so it is kept off stderr while the capture counts it. The checks below
  // are EXPECTs, which do not return early, so stderr is switched on again at the end.
  engine::Log::SetStderrEnabled(false);
  support::LogCapture log;
  UiDrawCommand c = Sprite({10, 10}, {60, 60}, "NoSuchSprite", vec4(0, 1, 0, 1));
  auto img = DrawUi({c});
  DrawUi({c});
  EXPECT_EQ(Rgb(img.AtFromBottom(11, 11)), ivec3(0, 255, 0));
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "UI: no sprite named \"NoSuchSprite\"; drawing a plain rectangle instead"), 1);
  engine::Log::SetStderrEnabled(true);
}

// The painted columns of a text: its left and right ends.
std::pair<int, int> InkSpan(const engine::PixelImage& img, const UiDrawCommand& c) {
  // Any painted column replaces these start values. Without ink the result is {100000, -1}, which
  // callers can tell by hi being below lo.
  int lo = 100000, hi = -1;
  for (int y = static_cast<int>(c.min.y); y < static_cast<int>(c.max.y); ++y)
    for (int x = static_cast<int>(c.min.x); x < static_cast<int>(c.max.x); ++x)
      if (img.AtFromBottom(x, y).x > 100) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST_F(UiRendererTest, TextIsAlignedInItsRectAndTinted) {
  UiDrawCommand t;
  t.kind = UiDrawCommand::Kind::Text;
  t.text = "继续?";
  t.fontSize = 40;
  t.min = {20, 400};
  t.max = {520, 460};
  t.color = vec4(1, 0.2f, 0.2f, 1);
  for (auto align : {engine::UiTextAlign::Left, engine::UiTextAlign::Center, engine::UiTextAlign::Right}) {
    t.align = align;
    auto img = DrawUi({t});
    auto [lo, hi] = InkSpan(img, t);
    ASSERT_GT(hi, lo);
    EXPECT_GT(hi - lo, 90);
    // Distance from the edge it is aligned to (the centre for centred text).
    const double off = align == engine::UiTextAlign::Left    ? lo - 20
                       : align == engine::UiTextAlign::Right ? 520 - hi
                                                             : std::abs((lo + hi) / 2.0 - 270.0);
    EXPECT_LT(off, 8.0) << "alignment " << static_cast<int>(align);
    EXPECT_GE(off, 0.0);
    int red = 0;
    for (int x = lo; x <= hi; ++x) {
      // Row 430 is the middle of the rectangle. Dimmer pixels, such as blended glyph edges, are
      // skipped; at full strength the tint gives 255 red and 51 green, well under half.
      auto p = img.AtFromBottom(x, 430);
      if (p.x > 200) {
        EXPECT_LT(p.y, p.x / 2) << "red text";
        ++red;
      }
    }
    EXPECT_GT(red, 0);
  }
}

TEST_F(UiRendererTest, LongTextWrapsInsideANarrowRect) {
  UiDrawCommand t;
  t.kind = UiDrawCommand::Kind::Text;
  t.text = "Tap the animal buttons to change";
  t.fontSize = 30;
  t.min = {170, 300};
  t.max = {370, 500};
  auto img = DrawUi({t});
  auto [lo, hi] = InkSpan(img, t);
  EXPECT_GE(lo, 168);
  EXPECT_LE(hi, 372);
  int rows = 0;
  bool inRow = false;
  for (int y = 300; y < 500; ++y) {
    bool ink = false;
    for (int x = 170; x < 370 && !ink; ++x) ink = img.AtFromBottom(x, y).x > 100;
    // A row of text is counted where ink begins after a blank line of pixels: ink values 0, 1, 1,
    // 0, 1 give 2.
    rows += ink && !inRow;
    inRow = ink;
  }
  EXPECT_GE(rows, 3);
}

TEST_F(UiRendererTest, TextTexturesAreReusedAndDroppedWhenUnused) {
  UiDrawCommand t;
  t.kind = UiDrawCommand::Kind::Text;
  t.text = "00.00";
  t.fontSize = 30;
  t.min = {0, 0};
  t.max = {200, 50};
  // Text drawn earlier may still be cached, so the next checks compare with this count instead of
  // zero.
  const size_t before = renderer().ui().cachedTextCount();
  for (int i = 0; i < 5; ++i) DrawUi({t});
  EXPECT_EQ(renderer().ui().cachedTextCount(), before + 1);
  t.bold = true;  // another look is another texture
  DrawUi({t});
  EXPECT_EQ(renderer().ui().cachedTextCount(), before + 2);
  t.text = "01.00";
  // Enough frames for both unused "00.00" textures, and whatever was cached before, to be dropped;
  // hence the last check expects exactly 1, not before + 1.
  for (int i = 0; i < 130; ++i) DrawUi({t});
  EXPECT_EQ(renderer().ui().cachedTextCount(), 1u) << "only the text still in use";
}

}  // namespace

namespace {

// A drawable twice the window's size, as on a high-density screen: rectangles are window
// pixels, so everything lands twice as large, and text is rasterised at the finer size.
TEST_F(UiRendererTest, HighDensityDrawableScalesWindowPixels) {
  engine::World empty(1);
  renderer().settings().keepLastFrame = false;
  renderer().RenderFrame(empty);  // black
  const glm::ivec2 drawable = window().drawableSize();
  // Halving the size imitates two drawable pixels per window pixel: a 540 × 960 drawable is
  // treated as a 270 × 480 window. DrawUi cannot pass such a size.
  const vec2 windowSize = vec2(drawable) * 0.5f;
  UiDrawCommand square = Sprite({10, 10}, {60, 60}, "white", vec4(1, 1, 0, 1));
  UiDrawCommand text;
  text.kind = UiDrawCommand::Kind::Text;
  text.text = "金";
  text.fontSize = 40;  // window pixels: 80 drawable pixels
  text.min = {100, 200};
  text.max = {200, 260};
  engine::RenderStats stats;
  renderer().ui().Draw({square, text}, windowSize, drawable, renderer().gpu(), stats);
  std::vector<uint8_t> rows(static_cast<size_t>(drawable.x) * static_cast<size_t>(drawable.y) * 4u);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  engine::PixelImage img = engine::PixelImage::FromBottomUp(drawable.x, drawable.y, rows);
  // The square from 10 to 60 lands on 20 to 120: 21 and 118 are just inside, 19 and 122 just
  // outside.
  EXPECT_EQ(Rgb(img.AtFromBottom(21, 21)), ivec3(255, 255, 0));
  EXPECT_EQ(Rgb(img.AtFromBottom(118, 118)), ivec3(255, 255, 0));
  EXPECT_EQ(Rgb(img.AtFromBottom(19, 19)), ivec3(0));
  EXPECT_EQ(Rgb(img.AtFromBottom(122, 60)), ivec3(0));
  // The glyph spans most of 80 drawable pixels, centred on (300, 460).
  int lo = 100000, hi = -1;
  for (int y = 400; y < 520; ++y)
    for (int x = 200; x < 400; ++x)
      if (img.AtFromBottom(x, y).x > 128) lo = std::min(lo, x), hi = std::max(hi, x);
  EXPECT_GT(hi - lo, 60);
  EXPECT_NEAR((lo + hi) / 2.0, 300.0, 6.0);
}

}  // namespace
