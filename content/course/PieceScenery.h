#pragma once

#include "racers/Animals.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// The look of each piece beyond its floor: side props, water, trees, dunes, webs, cliffs. All
// of it is drawn only (no colliders) and stays clear of the lanes' running space, so it never
// touches a racer; models are shared per world and length.
class PieceScenery {
 public:
  // Adds the dressing of `animal`'s piece of `length` metres under `piece`.
  static void Dress(engine::World& world, engine::Transform& piece, Animals animal, float length);
  // The Snake's vines across a gap, one per lane at the height the snakes wind about.
  static void Vines(engine::World& world, engine::Transform& piece, float z0, float z1, float height);
  // The Monkey's rock face from the lower level up to the plateau, at z.
  static void Cliff(engine::World& world, engine::Transform& piece, float z, float rise);
};

}  // namespace content
