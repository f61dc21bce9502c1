/*
 * Renders text with the fonts installed on the machine, so the results depend on the system, and
 * the first test names the package to install if the Chinese font is absent. The rendering tests
 * stop early when no font is ready. They compare pictures by size and by amount of ink, not pixel
 * by pixel, which leaves room for differences between rasterisers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::FontLibrary;

// Alpha coverage summed over a picture: how much ink it holds.
double Ink(const engine::PixelImage& img) {
  // Alpha is the fourth byte of each pixel, hence the start at 3. A fully opaque pixel adds 1.
  double sum = 0;
  for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
  return sum;
}

TEST(FontLibrary, FindsTheChineseFontThroughFontconfig) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.ready()) << "no font at all";
  ASSERT_TRUE(fonts.hasCjk()) << "install " << FontLibrary::kCjkPackage << "; found only " << fonts.family();
  EXPECT_EQ(fonts.family(), "WenQuanYi Micro Hei");
  EXPECT_TRUE(fonts.ProvidesAll("金币不够"));
  EXPECT_TRUE(fonts.ProvidesAll("继续? 轻敲变成Shark 0.0"));
  EXPECT_FALSE(fonts.ProvidesAll("\xF0\x9F\x98"));  // cut-off UTF-8
}

TEST(FontLibrary, RendersWhiteTextWithCoverageAlpha) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.ready());
  engine::PixelImage img = fonts.Render("金币不够", 40, false, 0, engine::UiTextAlign::Center);
  ASSERT_FALSE(img.empty());
  EXPECT_GT(img.width, 4 * 30);  // four wide glyphs
  EXPECT_GE(img.height, 40);
  bool anyOpaque = false;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    // A fully transparent pixel shows no colour, so its colour bytes are not checked.
    if (img.rgba[i + 3] == 0) continue;
    EXPECT_EQ(img.rgba[i], 255);  // colour comes from the UI tint
    anyOpaque = anyOpaque || img.rgba[i + 3] == 255;
  }
  EXPECT_TRUE(anyOpaque);
  // Bold is heavier; a larger size is larger.
  EXPECT_GT(Ink(fonts.Render("金币不够", 40, true, 0, engine::UiTextAlign::Center)), Ink(img) * 1.1);
  EXPECT_GT(fonts.Render("金币不够", 80, false, 0, engine::UiTextAlign::Center).width, img.width * 3 / 2);
}

TEST(FontLibrary, WrapsToTheWidthAndAtNewlines) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.ready());
  engine::PixelImage one = fonts.Render("Menagerie Dash", 30, false, 0, engine::UiTextAlign::Left);
  engine::PixelImage two = fonts.Render("Menagerie\nDash", 30, false, 0, engine::UiTextAlign::Left);
  // Half the width plus 20 is less than the whole for any line wider than 40, so the text has to
  // break at its space.
  engine::PixelImage wrapped = fonts.Render("Menagerie Dash", 30, false, one.width / 2 + 20, engine::UiTextAlign::Left);
  // More than one and a half times the height proves a second line without fixing the line
  // spacing.
  EXPECT_GT(two.height, one.height * 3 / 2);
  EXPECT_GT(wrapped.height, one.height * 3 / 2);
  EXPECT_LT(wrapped.width, one.width);
}

TEST(FontLibrary, WithoutTheFontItNamesThePackageOnceAndFallsBack) {
  engine::Log::SetStderrEnabled(false);
  // Must exist before the library is built, because the constructor is what logs the missing font.
  support::LogCapture log;
  // A family no system has and a language no font claims: as on a machine without the font.
  FontLibrary fonts("No Such Font Family", "x-none");
  EXPECT_FALSE(fonts.hasCjk());
  ASSERT_TRUE(fonts.ready()) << "a Latin font still draws";
  EXPECT_NE(fonts.family(), "No Such Font Family");
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  const std::string& line = log.lines().front().text;
  EXPECT_NE(line.find("install the package fonts-wqy-microhei"), std::string::npos) << line;
  EXPECT_NE(line.find(fonts.family()), std::string::npos) << line;
  EXPECT_FALSE(fonts.Render("Gold 1200", 30, false, 0, engine::UiTextAlign::Left).empty());
  engine::Log::SetStderrEnabled(true);
}

TEST(FontLibrary, DecodesUtf8AndRejectsBrokenSequences) {
  std::u32string out;
  // Covers sequences of one, three and four bytes, which give three code points.
  ASSERT_TRUE(FontLibrary::DecodeUtf8("a金😀", out));
  EXPECT_EQ(out, std::u32string(U"a金😀"));
  // In order: a continuation byte with no lead, a three-byte sequence cut after two, a lead
  // followed by a plain character, a byte UTF-8 never uses, and good text with a cut-off end,
  // which spoils the whole string.
  for (const char* bad : {"\x80", "\xE9\x87", "\xC3\x28", "\xFF", "ok\xF0\x9F"}) {
    EXPECT_FALSE(FontLibrary::DecodeUtf8(bad, out)) << bad;
  }
}

}  // namespace
