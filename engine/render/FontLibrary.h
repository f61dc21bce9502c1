#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/PixelImage.h"
#include "engine/ui/UiDrawCommand.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The UI's font: a system font with Chinese glyphs found through fontconfig ("WenQuanYi Micro
// Hei", else any font that covers zh-cn), opened with SDL2_ttf at each pixel size asked for.
// Without such a font it logs one error naming the package to install and falls back to a
// Latin font, so Chinese texts show as boxes but nothing stops.
class FontLibrary {
 public:
  // The package that provides the font we look for first.
  static constexpr const char* kCjkPackage = "fonts-wqy-microhei";
  static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

  // Looks for `family`, else a font covering `language` (a fontconfig language tag).
  explicit FontLibrary(const std::string& family = kCjkFamily, const std::string& language = "zh-cn");
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A font file was found and opens.
  bool ready() const { return !path_.empty(); }
  bool hasCjk() const { return cjk_; }
  const std::string& family() const { return family_; }
  const std::string& path() const { return path_; }

  // Every code point of the UTF-8 text has a glyph in the font (false for bad UTF-8).
  bool ProvidesAll(const std::string& utf8);
  // White text whose alpha is the glyph coverage, lines broken to fit `wrapWidth` pixels
  // (0: only at '\n') and aligned within the widest line. Empty on failure (logged once per text).
  PixelImage Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, UiTextAlign align);

  // Decodes UTF-8 into code points; false on a malformed sequence.
  static bool DecodeUtf8(const std::string& utf8, std::u32string& out);

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  void CloseFonts();
  bool Locate(const std::string& family, const std::string& language);

  std::string path_;
  int faceIndex_ = 0;
  std::string family_;
  bool cjk_ = false;
  bool ttfStarted_ = false;
  bool fontconfigStarted_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, bool> failedTexts_;
};

}  // namespace engine
