#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "content/HudHandles.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Material;
class World;
}  // namespace engine

class FormTuningTable;
class Player;
class UpgradeManager;

namespace content {

// The player's racer and the two rival slots at the start line.
//
// The racer object (tag "Player") carries the Player component, its animator (boolean "Idle"),
// a dynamic body held upright and in its lane, and a capsule in the racers' own collision layer,
// which does not collide with itself, so racers never push each other. Its first child "Forms"
// holds the fifteen animal models in Animals order (only the Leopard shown); then come the
// floating marker, whose first child spins and bobs, and the racer's particle effects.
// The rival slots are inactive placeholders with their skin-level managers.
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
  };

  // `forms` may be empty (an unusable table was reported): every form then runs at one plain
  // speed. The trunk material and template are the course's bridge logs.
  static Parts Build(engine::World& world, const HudHandles& hud, const FormTuningTable* forms,
                     std::shared_ptr<engine::Material> trunkMaterial, engine::Template trunkPrefab);

 private:
  static void BuildForms(engine::World& world, Player& player, const FormTuningTable* forms);
  static void BuildBody(engine::World& world, Player& player);
  static void BuildMarker(engine::World& world, Player& player, const glm::vec4& tint);
  static void BuildEffects(engine::World& world, Player& player);
  static engine::Ref<UpgradeManager> BuildRivalSlot(engine::World& world, const char* name, float x);
};

}  // namespace content
