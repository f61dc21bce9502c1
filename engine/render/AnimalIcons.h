#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Canvas2D.h"

namespace engine {

// Flat pictograms of the fifteen animal forms, painted in code on a 100 × 100 unit canvas.
class AnimalIcons {
 public:
  // Leopard … Duck, in the order of the game's animal numbers.
  static const std::vector<std::string>& Names();
  // The animal's main colour (0..1), for buttons and markers.
  static glm::vec4 Color(const std::string& animal);
  // Paints the icon; false (nothing painted) for an unknown name.
  static bool Paint(const std::string& animal, Canvas2D& canvas);
};

}  // namespace engine
