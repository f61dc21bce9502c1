#pragma once

#include <functional>
#include <string>

#include "engine/render/Canvas2D.h"

namespace engine {

// A sprite painted in code for the atlas: its name, its square size in atlas pixels, its
// nine-slice border in units of the 100-unit canvas (0 = stretched whole) and its painter.
struct SpriteRecipe {
  std::string name;
  int size = 128;
  float border = 0.0f;
  std::function<void(Canvas2D&)> paint;
};

}  // namespace engine
