#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRecipe.h"
#include "racers/Animals.h"

namespace content {

// The feeding screen's pictures: the foods the animals like, painted in code for the UI atlas,
// and the mystery food's gift box. Foods are shared between animals that eat the same.
class FoodPictures {
 public:
  static constexpr const char* kMysteryFood = "Food:Mystery";

  // The animal's pictures in the order of the screen's food images: its first food, its second
  // food, the mystery food.
  static std::vector<std::string> ForAnimal(Animals animal);
  // One atlas sprite per food picture, named as ForAnimal names them.
  static std::vector<engine::SpriteRecipe> AtlasSprites();
};

}  // namespace content
