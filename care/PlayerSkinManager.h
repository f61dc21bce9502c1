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

// The player's model of one animal and its main texture per skin.
struct PlayerSkinManager {
  std::string name;
  engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
  std::vector<std::shared_ptr<engine::Texture>> textures;  // skins 0 .. 3
  engine::Ref<engine::GameObject> props;                   // shown once a skin other than 0 is worn; may be empty
};
