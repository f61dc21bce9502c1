#pragma once

#include "racers/Animals.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

class CourseKit;

// The pieces that are one floor from end to end: Leopard, Elephant, Bull, Shark, Duck, Penguin,
// Gorilla, Camel, Pig and Turtle. Each starts with its surface gate at z = 0.6.
class FlatPieces {
 public:
  static constexpr float kGateZ = 0.6f;

  // True for the animals this class builds.
  static bool Builds(Animals animal);
  // Adds the piece's floor, gate, obstacles, coins and dressing under `piece`.
  static void Build(engine::World& world, const CourseKit& kit, engine::GameObject& piece, Animals animal,
                    float length);
};

}  // namespace content
