#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// The UI's sprites, painted in code at start and packed into one texture so the UI draws in
// few calls. Names: "panel", "button" (rounded rectangles, drawn nine-sliced so corners keep
// their size), one icon per animal ("Leopard" … "Duck"), "coin", "star", "hand", "badge",
// "circle" and "white". All are white or coloured on clear; a UI colour multiplies them.
class SpriteAtlas {
 public:
  struct Sprite {
    glm::vec2 uvMin;  // texture coordinates, origin bottom-left
    glm::vec2 uvMax;
    glm::ivec2 size;   // pixels in the atlas
    float border = 0;  // nine-slice border in atlas pixels; 0 = stretched whole
  };

  SpriteAtlas();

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
