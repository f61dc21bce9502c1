#pragma once

namespace engine {
class World;
}  // namespace engine

class Player;
class SkinManager;

namespace content {

// The skin catalogue of the player's animals: every model's main renderer with the four skin
// textures, a hat from skin 1 on, the Monkey's two shared materials, the Gorilla's coat of three
// materials and the Duck's six renderers; every animal starts in skin 0 with nothing unlocked.
class PlayerSkins {
 public:
  static SkinManager& Build(engine::World& world, Player& player);
};

}  // namespace content
