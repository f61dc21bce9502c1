#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "content/hud/HudHandles.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Material;
class World;
}  // namespace engine

class Character;
class Enemy;
class FormTuningTable;
class Player;
class UpgradeManager;

namespace content {

class RivalTuningTable;

// The player's racer and the two rivals at the start line.
//
// A racer object carries its racer component, its animator (boolean "Idle"), a dynamic body
// held upright and in its lane, and a capsule in the racers' own collision layer, which does not
// collide with itself, so racers never push each other. Its first child "Forms" holds the
// fifteen animal models in Animals order (only the Leopard shown); then come the floating
// marker, whose first child is the arrow, and the racer's particle effects.
// The player's object (tag "Player") carries Player; its marker spins and bobs. Each rival's
// (tag "Enemy", "Enemy1" in the lane at kRival1X, "Enemy2" at kRival2X) carries Enemy with its
// enemyIndex and the UpgradeManager that dresses its animals 0 to 9 by skin level (the main
// texture of each model's first renderer, a crown from the skin table's level on; the Monkey
// through materials of that rival's own).
class RacerBuilder {
 public:
  static constexpr std::string_view kRacerLayer = "Racer";
  // Feet at the floor's top on the start ground, 1 m before the first piece, in the player's lane;
  // rivals beside.
  static constexpr glm::vec3 kPlayerStart{0.0f, 0.0f, -1.0f};
  static constexpr float kRival1X = -2.5f;
  static constexpr float kRival2X = 2.5f;
  static constexpr float kCapsuleRadius = 0.5f;  // metres
  static constexpr float kCapsuleHeight = 2.0f;  // caps included; the capsule stands on the racer's origin
  // Steering in a bonus level: about 4 m/s sideways at full deflection.
  static constexpr float kSensitivity = 400.0f;

  struct Parts {
    engine::Ref<Player> player;
    engine::Ref<UpgradeManager> rival1;
    engine::Ref<UpgradeManager> rival2;
    engine::Ref<Enemy> enemy1;
    engine::Ref<Enemy> enemy2;
  };

  // `forms` may be empty (an unusable table was reported): every form then runs at one plain
  // speed. The trunk material and template are the course's bridge logs.
  static Parts Build(engine::World& world, const HudHandles& hud, const FormTuningTable* forms,
                     std::shared_ptr<engine::Material> trunkMaterial, engine::Template trunkPrefab);

 private:
  static void BuildForms(engine::World& world, Character& racer, const FormTuningTable* forms);
  static void BuildBody(engine::World& world, Character& racer);
  static engine::GameObject& BuildMarker(engine::World& world, Character& racer, float height, const glm::vec4& tint);
  static void BuildEffects(engine::World& world, Character& racer);
  static Enemy& BuildRival(engine::World& world, int enemyIndex, float x, const FormTuningTable* forms,
                           const RivalTuningTable& table, const std::shared_ptr<engine::Material>& trunkMaterial,
                           const engine::Template& trunkPrefab, engine::GameObject& respawn);
  static void BuildSkins(engine::World& world, Enemy& rival, UpgradeManager& skins, const RivalTuningTable& table);
};

}  // namespace content
