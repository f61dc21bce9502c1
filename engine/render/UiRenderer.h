#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiDrawCommand.h"

namespace engine {

// Draws a UI draw list over the scene: sprites from the atlas (panels and buttons nine-sliced,
// corners sized by the 1080 × 1920 reference canvas's scale), fills, colours, rotation, and
// text rendered once per (text, size, bold, wrap, alignment) and kept while it is in use.
// Rectangles are window pixels, origin bottom-left; drawing is at drawable resolution.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init();
  void Draw(const UiDrawList& list, glm::vec2 windowSize, glm::ivec2 drawableSize, GpuCache& gpu, RenderStats& stats);

  // The game's sprites, packed after the engine's own; the atlas is painted again on next use.
  void SetSprites(std::vector<SpriteRecipe> sprites);
  // Made on first use.
  SpriteAtlas& atlas();
  FontLibrary& fonts();
  size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 fill;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;
    int first;
    int count;
  };
  struct CachedText {
    std::shared_ptr<Texture> texture;  // nullptr when the text could not be drawn
    glm::ivec2 size{0};                // drawable pixels
    int64_t lastUsed = 0;
  };

  void AddSprite(const UiDrawCommand& c, float cornerScale);
  void AddText(const UiDrawCommand& c, float pixelScale);
  // One quad of the command's rectangle: window-pixel corners lo..hi, texture lo..hi.
  void AddQuad(const UiDrawCommand& c, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
               const std::shared_ptr<Texture>& texture, const glm::vec4& fill);
  const CachedText& Text(const std::string& text, int pixelSize, bool bold, int wrap, UiTextAlign align);

  std::vector<SpriteRecipe> sprites_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<FontLibrary> fonts_;
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<std::string, bool> unknownSprites_;
  int64_t frame_ = 0;
};

}  // namespace engine
