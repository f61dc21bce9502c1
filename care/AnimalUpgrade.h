#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Texture;
}  // namespace engine

// The look of one animal of a racer by skin level: the model's main renderer, its main texture
// per level, and an extra part shown from a level on.
struct AnimalUpgrade {
  std::string name;  // the animal's name; informative only
  engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
  std::vector<std::shared_ptr<engine::Texture>> textures;  // by skin level 0, 1, 2; entries may be null
  engine::Ref<engine::GameObject> props;                   // may be empty
  int propsActiveLevel = 0;
};
