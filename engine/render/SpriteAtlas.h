#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SpriteRecipe.h"
#include "engine/render/Texture.h"

namespace engine {

// The UI's sprites, painted in code at start and packed into one texture so the UI draws in
// few calls. The engine's own: "panel", "button" (rounded rectangles, drawn nine-sliced so
// corners keep their size), "coin", "star", "hand", "badge", "circle" and "white"; then the
// ones the game hands in. All are white or coloured on clear; a UI colour multiplies them.
class SpriteAtlas {
 public:
  // The names of the engine's own sprites.
  static constexpr const char* kWhite = "white";
  static constexpr const char* kPanel = "panel";
  static constexpr const char* kButton = "button";
  static constexpr const char* kCircle = "circle";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kStar = "star";
  static constexpr const char* kHand = "hand";
  static constexpr const char* kBadge = "badge";

  struct Sprite {
    glm::vec2 uvMin;  // texture coordinates, origin bottom-left
    glm::vec2 uvMax;
    glm::ivec2 size;   // pixels in the atlas
    float border = 0;  // nine-slice border in atlas pixels; 0 = stretched whole
  };

  // `extra` after the engine's own sprites; one whose name is taken is left out with a warning,
  // as is one that does not fit.
  explicit SpriteAtlas(const std::vector<SpriteRecipe>& extra = {});

  // nullptr for a name the atlas does not have.
  const Sprite* Find(const std::string& name) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  std::vector<std::string> names() const;
  // The painted picture of one sprite (rows top to bottom), for tests and tools.
  std::shared_ptr<Texture> Extract(const std::string& name) const;

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::string, glm::ivec4> cells_;  // x, y (from the top), w, h in atlas pixels
};

}  // namespace engine
