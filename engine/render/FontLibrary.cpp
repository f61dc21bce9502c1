/*
 * Finds one font file through fontconfig, opens it at each size and weight on demand, and turns
 * UTF-8 text into RGBA images. The constructor starts SDL_ttf and runs Locate, which settles
 * path_, faceIndex_ and cjk_. Font then opens from that path and caches the handles for
 * ProvidesAll and Render. An empty path_ is the shared sign of failure: Font returns null and
 * Render gives an empty image. The destructor closes the fonts before it stops the libraries.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Font libraries alive: fontconfig is shut down with the last, or its caches leak.
int& FontconfigUsers() {
  static int users = 0;
  return users;
}
constexpr int kMinSize = 4;
constexpr int kMaxSize = 512;

// FontconfigMatch returns one of these only with a non-empty path.
struct Match {
  std::string path;
  int index = 0;
  std::string family;
  bool coversLanguage = false;
};

// fontconfig always answers with some font; the caller checks what it got.
std::optional<Match> FontconfigMatch(const std::string& pattern, const std::string& language) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return std::nullopt;
  // Both substitutions must come before FcFontMatch: they add the configured rules and the
  // defaults that matching relies on.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!m) return std::nullopt;
  Match out;
  FcChar8* s = nullptr;
  // The string belongs to m, so it is copied before m is destroyed.
  if (FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch) out.path = reinterpret_cast<const char*>(s);
  if (FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch) out.family = reinterpret_cast<const char*>(s);
  FcPatternGetInteger(m, FC_INDEX, 0, &out.index);
  FcLangSet* langs = nullptr;
  // Only an exact language match counts; a font covering the language just for another territory
  // does not.
  if (FcPatternGetLangSet(m, FC_LANG, 0, &langs) == FcResultMatch)
    out.coversLanguage = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(language.c_str())) == FcLangEqual;
  FcPatternDestroy(m);
  if (out.path.empty()) return std::nullopt;
  return out;
}

bool SameFamily(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(a);
  lower(b);
  return a == b;
}

}  // namespace

FontLibrary::FontLibrary(const std::string& family, const std::string& language) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("Fonts: SDL_ttf does not start (") + TTF_GetError() + "); no text will be drawn");
    return;
  }
  ttfStarted_ = true;
  if (!Locate(family, language)) path_.clear();
}

void FontLibrary::CloseFonts() {
  // Also used by Locate when it rejects a font, so the cache must be left empty and reusable.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

FontLibrary::~FontLibrary() {
  CloseFonts();
  if (ttfStarted_) TTF_Quit();
  if (fontconfigStarted_ && --FontconfigUsers() == 0) FcFini();
}

bool FontLibrary::Locate(const std::string& family, const std::string& language) {
  if (!FcInit()) {
    Log::Error("Fonts: fontconfig does not start; no text will be drawn");
    return false;
  }
  fontconfigStarted_ = true;
  // Counted only after FcInit succeeds, so the destructor's decrement always has its pair.
  ++FontconfigUsers();
  std::optional<Match> pick;
  // An uninstalled family still gets an answer, some substitute font, hence the check of the name
  // before accepting it.
  if (auto m = FontconfigMatch(family, language); m && SameFamily(m->family, family)) pick = m;
  if (!pick)
    if (auto m = FontconfigMatch(":lang=" + language, language); m && m->coversLanguage) pick = m;
  if (pick) {
    // Set before the glyph check, because ProvidesAll opens the font through path_ and faceIndex_.
    path_ = pick->path;
    faceIndex_ = pick->index;
    family_ = pick->family;
    // Last word: the font really has the glyphs (fontconfig's language data can be loose).
    cjk_ = ProvidesAll("金币");
    if (!cjk_) {
      // Cache keys hold only size and weight, not the path. Without this, the fallback would get
      // the rejected font back at size 32.
      CloseFonts();
      pick.reset();
    }
  }
  if (!pick) {
    std::optional<Match> latin = FontconfigMatch("DejaVu Sans", language);
    if (!latin) latin = FontconfigMatch("sans-serif", language);
    if (!latin) {
      Log::Error(std::string("Fonts: no font at all was found; install the package ") + kCjkPackage);
      return false;
    }
    path_ = latin->path;
    faceIndex_ = latin->index;
    family_ = latin->family;
    cjk_ = false;
    Log::Error(std::string("Fonts: no font with Chinese glyphs found; install the package ") + kCjkPackage +
               ". Chinese texts show as boxes; using " + family_);
  }
  // Opens the chosen file once to prove it is usable; Font logs the error if it is not.
  if (!Font(32, false)) return false;
  return true;
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
  if (path_.empty()) return nullptr;
  // Clamped before the key is made, so sizes 600 and 512 share one open font.
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
  if (!f) {
    Log::Error("Fonts: cannot open " + path_ + " (" + TTF_GetError() + ")");
    // Makes every later call return null at once, even for sizes already open, so the error is not
    // repeated.
    path_.clear();
    return nullptr;
  }
  // The Chinese font has no bold face; SDL_ttf emboldens the glyphs itself.
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_[key] = f;
  return f;
}

// The lead byte gives the number of following bytes, each adding six bits. For E5 B8 81, cp goes
// 5, then 0x178, then 0x5E01. On failure, out keeps what was decoded before the bad sequence.
bool FontLibrary::DecodeUtf8(const std::string& s, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07u;
    } else {
      return false;
    }
    // Text that ends in the middle of a sequence is refused before its missing bytes are read.
    if (i + extra >= s.size() && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

bool FontLibrary::ProvidesAll(const std::string& utf8) {
  TTF_Font* f = Font(32, false);
  if (!f) return false;
  std::u32string cps;
  if (!DecodeUtf8(utf8, cps)) return false;
  for (char32_t cp : cps) {
    // Spaces and line breaks draw nothing, so they need no glyph.
    if (cp == U'\n' || cp == U' ') continue;
    if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
  }
  return true;
}

PixelImage FontLibrary::Render(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, UiTextAlign align) {
  PixelImage out;
  TTF_Font* f = Font(pixelSize, bold);
  if (!f || utf8.empty()) return out;
  // The cached font is shared between calls and keeps its alignment, so it is set each time.
  TTF_SetFontWrappedAlign(f, align == UiTextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == UiTextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(wrapWidth, 0)));
  // RGBA32 means bytes in the order R, G, B, A on any machine. A null s falls through to the same
  // failure branch as a failed conversion.
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!rgba) {
    // The lookup adds a false entry for a new text, so the first failure is logged and later ones
    // are silent.
    if (!failedTexts_[utf8]) Log::Error("Fonts: cannot draw the text \"" + utf8 + "\" (" + TTF_GetError() + ")");
    failedTexts_[utf8] = true;
    return out;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // A surface row may be padded beyond width × 4 bytes, so rows are copied one by one into a
    // tightly packed image.
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    std::copy_n(row, static_cast<size_t>(out.width) * 4u,
                &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4u]);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
