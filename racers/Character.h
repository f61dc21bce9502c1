#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "racers/Animals.h"
#include "racers/CharacterMotion.h"
#include "racers/CharacterRevive.h"
#include "racers/CharacterSurface.h"
#include "racers/CharacterType.h"
#include "racers/CharacterZones.h"
#include "racers/Creatures.h"
#include "racers/SurfaceType.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
struct Collision;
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

  // --- Hooks. The base alone handles creation, destruction and the physics step. ---
  // Adds CharacterOnGameFinish to GameManager::OnGameFinish.
  void Awake() final;
  // Removes that handler again.
  void OnDestroy() final;
  // Calls Move().
  void FixedUpdate() final;
  // The base frame hook: leaves the idle pose while racing; winds the Snake around its air path.
  // The player's racer runs it first; a rival replaces it.
  void Update() override;
  // Solid contact begins: "Branch", "Air" (a gap floor), "Javelin".
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Trigger entered: "Trunk", "Axe".
  void OnTriggerEnter(engine::Collider& other) override;
  // Trigger left, the player's handling: surface gates, "Respawn", "FinishLine". A rival has its own.
  void OnTriggerExit(engine::Collider& other) override;

  // The racer's motion for one physics step.
  virtual void Move() = 0;

  void OnTapToStart();
  // The animal switch; `name` is one of the fifteen form names. An unknown name is logged and
  // changes nothing.
  void OnChangeCreatrue(const std::string& name);
  // Grow-in tween of a newly shown model to the uniform local `scale`.
  void OnTransformAnimate(engine::GameObject& model, float scale);
  // Handler of GameManager::OnGameFinish: stops this racer and every rival.
  void CharacterOnGameFinish();
  // Plays the sound `animalSound` 0.7 s later unless the racer is a Shark or has finished.
  engine::Routine PlayAnimalSound(std::string animalSound);

  // Applies the surface rules of currentSurface to the shown form. With isTriggerSurface (after a
  // switch) the camera shakes for the player last.
  void OnChangeSurface(bool isTriggerSurface);

  // --- Zones and contacts ---
  // Breaks a branch obstacle into its pieces.
  void OnDestroyBranch(engine::GameObject& branch);
  // Retires one piece of a broken branch and re-arms the branch smash.
  engine::Routine DeactiveBranch(engine::Ref<engine::GameObject> piece);
  // Marks the fall and re-arms the gap floor 2 s later.
  engine::Routine DelayEnableBoxCollider(engine::Ref<engine::BoxCollider> collider);
  // Blows the trunk bridges entered so far apart and takes the walkable path away.
  void DestroyTrunk();

  // --- Death and revive ---
  // The player's game-over sequence: the panel with the revive offer and its countdown, at once
  // for a climb fall, 1 s of real time later otherwise; a drowning may still be called off in
  // that second. A rival's fall takes it out of the race and leaves the player's race running.
  engine::Routine OnGameOver();
  // A rival killed by a weapon comes back as the giant animal 2 s later.
  engine::Routine OnDeadAnimal();
  // The revive paid by a rewarded video: every racer runs again and the player comes back in the
  // form its cause of death calls for.
  void OnRewardContinueGame();
  // Puts the player back by the first cause flag that holds (axe, trunk fall, fall, drowning,
  // climb fall).
  void OnRespawnPlayer();
  // The countdown's callbacks: the ring's fill (1 .. 0) and the digits (5 .. 0); the try-again
  // button shows when the count reaches exactly 0.
  void DecreaseSlider(float value);
  void CounterDown(float value);

  // --- Motion effects of the forms ---
  // The player's camera shake for a switch: a lasting rumble while an Elephant, else one jolt.
  // Rivals shake nothing.
  void ShakeCamera();
  // One sway of the Penguin model to the other side; repeats itself until StopAnimatePenguine.
  void AnimatePenguine();
  // Stops the sway and brings the Penguin model back upright.
  void StopAnimatePenguine();
  // The Turtle spins in its shell (speed 2, then 10) or stops; only while the racer is a Turtle.
  void AnimateTurtle(bool isRotate);
  // Half a second (scaled time) after a spin starts, the Turtle runs at 10.
  engine::Routine TurtleDelaySpeed();
  // The six ducks (children 0 to 5 of the Duck model) start paddling a quarter second apart,
  // or stop and line up again.
  engine::Routine AnimateDucks(bool isStart);
  // Moves a Snake or Spider model to local height `amount` over 0.75 s after `delay` seconds;
  // isUpDirection changes nothing.
  void OnMoveSnake(bool isUpDirection, engine::GameObject& model, float amount, float delay);
  // The hint to become a Shark: the Shark button pulses, the hand points at it, a label asks.
  void SharkTutorial();

 protected:
  bool isPlayer() const { return _CharacterType == CharacterType::player; }
  // The model of a form; nullptr when the form array has no live model for it.
  engine::GameObject* Model(Animals form) const;
  // The animator on a form's model; nullptr when there is none.
  engine::Animator* ModelAnimator(Animals form) const;
  void SetModelBool(Animals form, std::string_view parameter, bool value) const;
  // The shown form's death pose (Spider: its first child's animator; Snake: stops swinging).
  void SetDeathPose();
  // Killed by a weapon: a rival comes back later, the player's race ends.
  void StartDeathSequence();
  // The Snake swings between -10 and 10 degrees about its vertical axis until its tweens stop.
  void StartSnakeSwing();
  // A Snake through an air zone: the body at world height `height`, the model at its air size.
  void HoldSnakeAt(float height);
  // HUD helpers of the player's racer: a hint button's pulse stops, the hand and the hint go.
  static void StopButtonTweens(Animals form);
  static void HideHandImage();
  static void HideHuntingText();

 private:
  // Each responsibility of the racer in a class of its own; they reach the fields and helpers above.
  friend class CharacterMotion;
  friend class CharacterRevive;
  friend class CharacterSurface;
  friend class CharacterZones;

  // Adds CharacterOnGameFinish to GameManager::OnGameFinish unless it is there.
  void ListenForGameFinish();

  uint64_t gameFinishHandler_ = 0;  // 0 while not added
  CharacterSurface surface_{*this};
  CharacterZones zones_{*this};
  CharacterRevive revive_{*this};
  CharacterMotion motion_{*this};
};
