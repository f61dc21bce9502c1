#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "hazards/HunterCommon.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine
class ActiveRD;
class Character;

// The sword hunter: swings its weapon (a trigger tagged "Axe") whenever its racer comes within
// kAttackDistance and is not a Turtle; only a Turtle running into it knocks it over, which also
// disarms the weapon.
class SwordHunter : public engine::Component {
 public:
  enum class Hunting : int32_t { Player = 0, Enemy1 = 1, Enemy2 = 2 };

  static constexpr float kAttackDistance = 2.0f;
  static constexpr double kSwingSeconds = 0.5;
  static constexpr float kKnockForce = hunter_common::kKnockForce;
  // The weapon's place below the hunter's root: child 1, then its child 2, and so on.
  static constexpr std::array<int, 9> kWeaponPath = {1, 2, 0, 0, 2, 0, 0, 0, 0};

  engine::Ref<engine::Animator> _Animator;
  Hunting _Hunting = Hunting::Player;
  engine::Ref<Character> target;
  engine::Ref<engine::MeshRenderer> sm;
  std::shared_ptr<engine::Material> deadMaterial;
  engine::Ref<ActiveRD> _ActiveRD;
  float targetDistance = 0.0f;
  bool isHunting = false;
  bool isDead = false;

  // Takes the animator, the target, the body renderer (first child's) and the weapon's collider.
  void Start() override;
  // Measures the distance and starts a swing.
  void Update() override;
  // A Turtle runs into the hunter: knocked over, once.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Clears the swing 0.5 s after it started ("Attack" stays set).
  engine::Routine ResetSwing();

  engine::Ref<engine::BoxCollider> weapon_;  // found once at the fixed path; may be empty
};
