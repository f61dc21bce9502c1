#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "racers/Animals.h"
#include "racers/CharacterType.h"
#include "racers/Creatures.h"
#include "racers/SurfaceType.h"

namespace engine {
class Animator;
class BoxCollider;
class Material;
class ParticleEffect;
class Rigidbody;
}  // namespace engine

class UpgradeManager;

// The racer base shared by the player's racer and the rivals: the form array, the animal switch,
// the surface rules and the zone handling. Fields are public because the scene builder sets them.
class Character : public engine::Component {
 public:
  engine::Ref<engine::Animator> _Animator;       // carries "Idle"
  engine::Ref<engine::Animator> monkeyAnimator;  // carries "Climbing"
  CharacterType _CharacterType = CharacterType::player;
  std::vector<Creatures> _Creatures;  // fifteen records in Animals order
  engine::Ref<UpgradeManager> _UpgradeManager;
  int activeCreatureIndex = 0;
  int previousIndex = 0;
  Animals currentAnimal = Animals::Leopard;
  SurfaceType currentSurface = SurfaceType::ground;
  int fallTime = 0;
  bool isDead = false;
  bool isDrown = false;
  bool isClimbFall = false;
  bool isFall = false;
  bool isRaceComplete = false;
  bool onAir = false;
  bool isReadyToPlaySound = false;
  bool isShake = false;
  bool isBranchCollided = false;
  bool isReadyToAttack = false;
  bool isSnakeOnPath = false;
  int multiply = -1;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::GameObject> respawn;
  engine::Ref<engine::GameObject> playerTag;
  engine::Ref<engine::GameObject> snakeAirPath;
  float speed = 0.0f;
  bool startWaterTime = false;
  glm::vec3 tempPos{0.0f};
  engine::Ref<engine::ParticleEffect> transformParticle;
  engine::Ref<engine::ParticleEffect> transformInWaterParticles;
  engine::Ref<engine::ParticleEffect> penguinIceEffect;
  engine::Ref<engine::ParticleEffect> penguinWaterEffect;
  float waterTime = 0.0f;
  engine::Ref<engine::ParticleEffect> mudParticles;
  engine::Ref<engine::BoxCollider> trunkTrigger;
  engine::Ref<engine::BoxCollider> trunkPath;
  std::vector<engine::Ref<engine::Rigidbody>> trunksRB;
  std::shared_ptr<engine::Material> trunkMaterial;
  engine::Template trunkPrefab;
  engine::Ref<engine::GameObject> currentTrunk;
  bool isTrunkFall = false;
  bool isTurtleDead = false;

  // The racer's motion for one physics step.
  virtual void Move() = 0;

  void OnTapToStart();
  // The animal switch; `name` is one of the fifteen form names.
  void OnChangeCreatrue(const std::string& name);
  // Applies the surface rules of currentSurface to the shown form.
  void OnChangeSurface(bool isTriggerSurface);
  // Handler of GameManager::OnGameFinish: stops this racer and every rival.
  void CharacterOnGameFinish();
  // The game-over sequence of this racer (a plain plug until deaths and revives are built).
  engine::Routine OnGameOver();
};
