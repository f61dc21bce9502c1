#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Canvas2D.h"
#include "engine/render/SpriteRecipe.h"

namespace content {

// Flat pictograms of the fifteen animal forms, painted in code on a 100 × 100 unit canvas.
class AnimalIcons {
 public:
  // Leopard … Duck, in the order of the game's animal numbers.
  static const std::vector<std::string>& Names();
  // Paints the icon with `body` as the animal's main colour; false (nothing painted) for an
  // unknown name.
  static bool Paint(const std::string& animal, const glm::vec4& body, engine::Canvas2D& canvas);
  // One UI atlas sprite per animal, named after it, in the animals' colours (AnimalColors).
  static std::vector<engine::SpriteRecipe> AtlasSprites();
};

}  // namespace content
