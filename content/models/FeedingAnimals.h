#pragma once

#include <vector>

#include <glm/glm.hpp>

class FoodManager;

namespace engine {
class World;
}

namespace content {

// The fifteen animal models of the main page and the feeding view, each body with a "Fat"
// blend shape, their two layouts, and the screen's initial records and pictures.
class FeedingAnimals {
 public:
  // Body parts swell by this much at the fat shape's full weight.
  static constexpr glm::vec3 kFatSwell{1.55f, 1.3f, 1.35f};
  // The main page's layout: the Leopard beside the player's start, the rest behind it.
  static constexpr glm::vec3 kMainPageAt{-1.6f, 0.0f, 1.5f};

  // Fills `food`'s models, layouts, records and pictures; `rigPosition` is the camera rig's
  // place, which the feeding view turns around.
  static void Build(engine::World& world, FoodManager& food, const glm::vec3& rigPosition);
};

}  // namespace content
