/*
 * Runs the stored builder inside a build batch, then attaches the new root to the parent and, in
 * the second form, gives it a world pose; without a builder both throw.
 */
#include "engine/core/Template.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

GameObject& Template::Instantiate(World& world, Transform* parent) const {
  if (!builder_) throw std::logic_error("Instantiate of an empty template '" + name_ + "'; give it a builder");
  World::BuildBatch batch(world);
  GameObject& root = builder_(world);
  if (parent) root.transform().SetParent(parent, false);
  return root;
}

GameObject& Template::Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                                  Transform* parent) const {
  if (!builder_) throw std::logic_error("Instantiate of an empty template '" + name_ + "'; give it a builder");
  World::BuildBatch batch(world);
  GameObject& root = builder_(world);
  // Parent first: the world setters below work out local values from the parent in place by then.
  if (parent) root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return root;
}

}  // namespace engine
