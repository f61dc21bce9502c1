#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "hazards/HunterCommon.h"

namespace engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine
class ActiveRD;
class Character;

// The javelin hunter: once its racer is nearer than kHuntDistance it throws javelins at it for
// the rest of the level (its animation calls Javelin and SetInitPosActive). A racer running into
// it knocks it over into a ragdoll, dead for good. A rival that comes nearer than
// kDecideDistance decides once whether to become the giant animal.
class Hunter : public engine::Component, public engine::AnimationEventReceiver {
 public:
  enum class Hunting : int32_t { Player = 0, Enemy1 = 1, Enemy2 = 2 };

  static constexpr float kHuntDistance = 17.5f;
  static constexpr float kDecideDistance = 25.0f;
  static constexpr float kGiantChance = 0.2f;
  static constexpr float kJavelinSpeed = 10.0f;  // units per second
  static constexpr float kKnockForce = hunter_common::kKnockForce;

  engine::Ref<engine::Animator> _Animator;
  Hunting _Hunting = Hunting::Player;
  engine::Ref<Character> target;
  engine::Template javelinPrefab;
  engine::Ref<engine::GameObject> initPos;  // the javelin in the hand; its world position is the throw origin
  engine::Ref<engine::MeshRenderer> sm;
  std::shared_ptr<engine::Material> deadMaterial;
  engine::Ref<ActiveRD> _ActiveRD;
  float targetDistance = 0.0f;
  bool isHunting = false;
  bool isDead = false;
  bool isTransform = false;

  // Takes the animator, the target and the body renderer (first child's); shows the javelin in hand.
  void Start() override;
  // Measures the distance; starts hunting; a rival target's one-time giant decision.
  void Update() override;
  // A racer ("Player" or "Enemy") runs into the hunter: knocked over, once.
  void OnTriggerEnter(engine::Collider& other) override;

  // Throws one javelin from the hand at where the target is now; hides the one in hand.
  void Javelin();
  // Shows the javelin in the hand again.
  void SetInitPosActive();

  // The throwing clip's events: "Javelin" and "SetInitPosActive".
  void OnAnimationEvent(const std::string& name, const std::string& argument) override;
};
