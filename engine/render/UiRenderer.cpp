/*
 * Turns a UI draw list into textured triangles and draws them in list order. Draw sends each
 * visible command to AddSprite or AddText; both end in AddQuad, which appends vertices and either
 * extends the last batch or opens a new one. When the list is done, the vertices go up in one
 * upload and each batch costs one draw call. Init has to succeed before Draw, because it builds
 * the program and the vertex layout, while the atlas and the fonts are made when first asked for.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// Counted in Draw calls: a text last used in frame 10 is still kept in frame 130 and dropped in
// frame 131.
constexpr int64_t kTextKeepFrames = 120;  // a text unused this long is dropped
constexpr glm::vec2 kReferenceCanvas(1080.0f, 1920.0f);

// The code travels to the shader as the x of every vertex's fill, hence a float. 0 means no fill,
// which text quads carry too.
float FillMethodCode(UiFillMethod m) {
  switch (m) {
    case UiFillMethod::Horizontal: return 1.0f;
    case UiFillMethod::Vertical: return 2.0f;
    case UiFillMethod::Radial360: return 3.0f;
    case UiFillMethod::None: break;
  }
  return 0.0f;
}

}  // namespace

UiRenderer::UiRenderer() = default;

// GL deletes need a current context, so without one they are skipped.
UiRenderer::~UiRenderer() {
  if (!GlContextCurrent()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Ends the life of any reference atlas() gave out earlier. Forgetting the unknown names lets one
// that is still missing be logged again.
void UiRenderer::SetSprites(std::vector<SpriteRecipe> sprites) {
  sprites_ = std::move(sprites);
  atlas_.reset();
  unknownSprites_.clear();
}

SpriteAtlas& UiRenderer::atlas() {
  if (!atlas_) atlas_ = std::make_unique<SpriteAtlas>(sprites_);
  return *atlas_;
}

FontLibrary& UiRenderer::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

bool UiRenderer::Init() {
  if (!program_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute calls: each glVertexAttribPointer records the buffer bound
  // at that moment into the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attrib = [&](GLuint loc, int n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex, position));
  attrib(1, 2, offsetof(Vertex, uv));
  attrib(2, 4, offsetof(Vertex, color));
  attrib(3, 2, offsetof(Vertex, local));
  attrib(4, 4, offsetof(Vertex, fill));
  glBindVertexArray(0);
  return true;
}

// Rotation is about the centre of the command's whole rectangle, not of this quad, so the nine
// slices of a panel turn as one piece. The local coordinate is also measured over the whole
// rectangle and before turning: in a 100 × 40 rectangle, the point 25 right and 10 up gets (0.25,
// 0.25) whichever slice it is in.
void UiRenderer::AddQuad(const UiDrawCommand& c, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                         const std::shared_ptr<Texture>& texture, const glm::vec4& fill) {
  // The floor keeps the division below finite for a rectangle with no width or height.
  const glm::vec2 size = glm::max(c.max - c.min, glm::vec2(1e-6f));
  const glm::vec2 center = (c.min + c.max) * 0.5f;
  const float a = glm::radians(c.rotationDegrees);
  const float cs = std::cos(a), sn = std::sin(a);
  auto vertex = [&](glm::vec2 p, glm::vec2 uv) {
    glm::vec2 d = p - center;
    glm::vec2 turned = center + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    return Vertex{turned, uv, c.color, (p - c.min) / size, fill};
  };
  const int first = static_cast<int>(vertices_.size());
  Vertex v00 = vertex(lo, uvLo), v10 = vertex({hi.x, lo.y}, {uvHi.x, uvLo.y}), v11 = vertex(hi, uvHi),
         v01 = vertex({lo.x, hi.y}, {uvLo.x, uvHi.y});
  // Two triangles sharing the v00–v11 diagonal; there is no index buffer, so those corners are
  // stored twice.
  vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
  // Only the last batch may grow, since joining an earlier one would change what is painted over
  // what. Sprite, text, sprite therefore makes three batches.
  if (!batches_.empty() && batches_.back().texture == texture)
    batches_.back().count += 6;
  else
    batches_.push_back({texture, first, 6});
}

void UiRenderer::AddSprite(const UiDrawCommand& c, float cornerScale) {
  SpriteAtlas& a = atlas();
  const SpriteAtlas::Sprite* s = a.Find(c.sprite.empty() ? "white" : c.sprite);
  if (!s) {
    // operator[] adds a missing name as false, so the error appears once per name and not every
    // frame.
    if (!unknownSprites_[c.sprite])
      Log::Error("UI: no sprite named \"" + c.sprite + "\"; drawing a plain rectangle instead");
    unknownSprites_[c.sprite] = true;
    s = a.Find("white");
  }
  const glm::vec4 fill(FillMethodCode(c.fillMethod), std::clamp(c.fillAmount, 0.0f, 1.0f),
                       static_cast<float>(c.fillOrigin), c.fillClockwise ? 1.0f : 0.0f);
  if (s->border <= 0.0f) {
    AddQuad(c, c.min, c.max, s->uvMin, s->uvMax, a.texture(), fill);
    return;
  }
  // Nine slices: corners keep their size, edges and middle stretch.
  const glm::vec2 size = c.max - c.min;
  // Half of each side is the limit, so opposite corners never overlap. A border of 20 at scale 0.5
  // gives 10, but a rectangle 12 high brings it down to 6, and the middle row then has no height.
  const float b = std::min({s->border * cornerScale, size.x * 0.5f, size.y * 0.5f});
  // Does not follow b: a corner squeezed on screen still shows its whole picture. One fraction
  // serves both axes because sprites are square; a border of 32 in a 128-pixel sprite is a quarter
  // of the span.
  const glm::vec2 uvBorder = (s->uvMax - s->uvMin) * (s->border / static_cast<float>(s->size.x));
  const float xs[4] = {c.min.x, c.min.x + b, c.max.x - b, c.max.x};
  const float ys[4] = {c.min.y, c.min.y + b, c.max.y - b, c.max.y};
  const float us[4] = {s->uvMin.x, s->uvMin.x + uvBorder.x, s->uvMax.x - uvBorder.x, s->uvMax.x};
  const float vs[4] = {s->uvMin.y, s->uvMin.y + uvBorder.y, s->uvMax.y - uvBorder.y, s->uvMax.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        AddQuad(c, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, a.texture(), fill);
}

const UiRenderer::CachedText& UiRenderer::Text(const std::string& text, int pixelSize, bool bold, int wrap,
                                               UiTextAlign align) {
  std::string key = text;
  key += '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrap) + "a" +
         std::to_string(static_cast<int>(align));
  // A text that gave no picture keeps its entry without a texture, so it is not rendered again
  // every frame. The reference stays good while other texts are added; only the clean-up in Draw
  // removes entries.
  auto [it, fresh] = texts_.try_emplace(std::move(key));
  CachedText& e = it->second;
  if (fresh) {
    PixelImage img = fonts().Render(text, pixelSize, bold, wrap, align);
    if (!img.empty()) {
      e.size = {img.width, img.height};
      e.texture = Texture::FromPixels(img.width, img.height, std::move(img.rgba),
                                      Texture::Options{TextureFilter::Linear, TextureWrap::Clamp, false});
    }
  }
  e.lastUsed = frame_;
  return e;
}

void UiRenderer::AddText(const UiDrawCommand& c, float pixelScale) {
  if (c.text.empty() || c.fontSize <= 0.0f) return;
  // Glyphs are rendered at drawable size: a font size of 16 at a scale of 1.5 becomes 24.
  const int px = std::max(static_cast<int>(std::lround(c.fontSize * pixelScale)), 1);
  // A little slack so a rectangle sized to its text does not wrap it.
  const float width = c.max.x - c.min.x;
  const int wrap = width > 0.0f ? static_cast<int>(std::ceil(width * pixelScale)) + 2 : 0;
  const CachedText& t = Text(c.text, px, c.bold, wrap, c.align);
  if (!t.texture) return;
  const glm::vec2 size = glm::vec2(t.size) / pixelScale;  // window pixels
  float x = c.align == UiTextAlign::Left    ? c.min.x
            : c.align == UiTextAlign::Right ? c.max.x - size.x
                                            : (c.min.x + c.max.x - size.x) * 0.5f;
  float y = (c.min.y + c.max.y - size.y) * 0.5f;
  // On whole drawable pixels, so glyphs stay sharp.
  x = std::round(x * pixelScale) / pixelScale;
  // At a scale of 2, 10.3 becomes 20.6, rounds to 21 and ends as 10.5.
  y = std::round(y * pixelScale) / pixelScale;
  AddQuad(c, {x, y}, {x + size.x, y + size.y}, {0, 0}, {1, 1}, t.texture, glm::vec4(0.0f));
}

void UiRenderer::Draw(const UiDrawList& list, glm::vec2 windowSize, glm::ivec2 drawableSize, GpuCache& gpu,
                      RenderStats& stats) {
  ++frame_;
  // Runs before the early return, so texts also age while the list is empty, and before this frame
  // takes any reference into the map.
  std::erase_if(texts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kTextKeepFrames; });
  if (list.empty() || windowSize.x <= 0.0f || windowSize.y <= 0.0f) return;
  const float pixelScale = static_cast<float>(drawableSize.x) / windowSize.x;
  // The tighter side decides: 540 × 960 and 1080 × 960 both give 0.5.
  const float cornerScale = std::min(windowSize.x / kReferenceCanvas.x, windowSize.y / kReferenceCanvas.y);
  vertices_.clear();
  batches_.clear();
  for (const UiDrawCommand& c : list) {
    // A fully clear text is not looked up either, so it ages out of the cache.
    if (c.color.w <= 0.0f) continue;
    if (c.kind == UiDrawCommand::Kind::Text)
      AddText(c, pixelScale);
    else
      AddSprite(c, cornerScale);
  }
  if (vertices_.empty()) return;

  program_.Use();
  glUniform2f(program_.Uniform("uWindowSize"), windowSize.x, windowSize.y);
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // List order alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives 0.5
  // + 1 × 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  // The vertex array does not remember this binding, and glBufferData writes to whatever is bound
  // here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, gpu.TextureId(b.texture));
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
