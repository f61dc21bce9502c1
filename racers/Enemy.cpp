/*
 * Drives a rival through the race: collisions and gate volumes decide which animal form it needs,
 * and a delayed coroutine makes the switch. Contact and trigger hooks record the surface and start
 * OnTransformAnimal, which waits a random time, changes form and then breaks a branch or starts a
 * climb if asked. Surface gates share the isWaterTrigger lock, taken in ScheduleUnlocked and
 * released by the coroutine, while air gates, branches and walls start their switch without it.
 * Move then advances the body according to the current form and the climbing flag, until
 * LeaveFinishLine sets isRaceComplete and stops it.
 */
#include "racers/Enemy.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "care/UpgradeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "flow/CourseMeasures.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/AnimalNames.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"

namespace {

namespace tag = racer_tags;

constexpr int kSkinLevelForms = racer_measures::kSkinLevelForms;  // Leopard to Bull have skins
constexpr glm::vec4 kTrunkOpaque = course_measures::kTrunkOpaque;
constexpr glm::vec4 kTrunkSeeThrough = course_measures::kTrunkSeeThrough;
constexpr float kSnakeWindDegrees = racer_measures::kSnakeWindDegrees;  // per frame, whatever the frame time
constexpr float kBirdRiseDivisor = 6.0f;
constexpr float kSpiderRiseDivisor = 10.0f;
constexpr float kHighAirGate = racer_measures::kHighAirGate;  // an air gate above this height carries a high path
constexpr float kHighSnakeHeight = racer_measures::kHighSnakeHeight;
constexpr float kLowSnakeHeight = racer_measures::kLowSnakeHeight;
constexpr float kGateTurnSeconds = racer_measures::kGateTurnSeconds;  // Spider turning to climb or back
constexpr float kGorillaClimbSeconds = racer_measures::kGorillaClimbSeconds;
constexpr float kTurtleDelayTo = 1.5f;  // a turtle gate's longest delay, × T
// Where the Snake sits on its air path, relative to the rival.
constexpr glm::vec3 kSnakeOnPathPosition{0.0f, -0.18f, 0.84f};
// Behind by more than this (metres) the rival dawdles; ahead by more it reacts at once.
constexpr float kFarBehind = -3.0f;
constexpr float kAhead = 2.0f;

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Makes an owned string, because OnTransformAnimal keeps the name across its wait.
std::string Name(Animals form) { return std::string(AnimalName(form)); }

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Play();
}

}  // namespace

// Prepares the rival once per load. The speed bonus is added onto the values already in
// _Creatures, so a second run would add it twice.
void Enemy::Start() {
  transformTime = 1.0f;
  if (_Animator) _Animator->SetBool(racer_anim::kIdle, true);

  // An index other than 1 or 2 leaves the key empty here and the levels pointer null below, so
  // such a rival gets neither a skin look nor a speed bonus.
  const std::string_view key = enemyIndex == 2   ? ProgressKeys::kEnemy2AnimalSkinLevel
                               : enemyIndex == 1 ? ProgressKeys::kEnemy1AnimalSkinLevel
                                                 : std::string_view();
  if (!key.empty() && _UpgradeManager) _UpgradeManager->GetAnimalUpgrade(std::string(key));

  if (world().GetSystem<engine::PrefsStore>()) {
    const Progress progress = Progress::Of(world());
    const std::vector<int32_t> rival1 = progress.Enemy1AnimalSkinLevel(kSkinLevelForms);
    const std::vector<int32_t> rival2 = progress.Enemy2AnimalSkinLevel(kSkinLevelForms);
    const std::vector<int32_t>* levels = enemyIndex == 2 ? &rival2 : enemyIndex == 1 ? &rival1 : nullptr;
    for (int i = 0; levels && i < kSkinLevelForms; ++i) {
      // Stops at the shorter of the saved levels and the racer's forms, so neither list is read
      // past its end.
      if (static_cast<size_t>(i) >= levels->size() || static_cast<size_t>(i) >= _Creatures.size()) break;
      // Two skin levels make one unit per second.
      const auto bonus = static_cast<float>((*levels)[static_cast<size_t>(i)] / 2);
      // Integer division drops an odd level: level 5 adds 2 to both speeds, level 1 adds nothing.
      _Creatures[static_cast<size_t>(i)].defaultSpeed += bonus;
      _Creatures[static_cast<size_t>(i)].decreaseSpeed += bonus;
    }
  } else {
    engine::Log::Error("Enemy.Start: the world has no PrefsStore; the skin levels add nothing to the speeds");
  }

  // Undoes the see-through colour that OnTriggerEnter gives the material when a trunk bridge
  // schedules the Squirrel.
  if (trunkMaterial) trunkMaterial->SetColor(engine::Material::kColor, kTrunkOpaque);
}

void Enemy::Update() {
  // The path reference is tested as well as the flag, since LeaveAir sets the flag even when the
  // gate has no child for this rival's index.
  if (currentAnimal == Animals::Snake && isEnemySnakeOnPath && snakeAirPath) {
    if (engine::GameObject* snake = Model(Animals::Snake))
      snake->transform().RotateAround(snakeAirPath->transform().position(), glm::vec3(0.0f, 0.0f, -1.0f),
                                      kSnakeWindDegrees);
  }
  // Runs on every frame of the race, so the idle pose stays off until isRaceComplete is set; after
  // that the idle pose from LeaveFinishLine is left alone.
  const GameManager* game = GameManager::Instance();
  if (game && game->isGameStart && !isRaceComplete && _Animator) _Animator->SetBool(racer_anim::kIdle, false);
}

// Moves by the fixed time step, so it belongs in the physics step. Nothing moves before the game
// starts, after the finish or without a body.
void Enemy::Move() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->isGameStart || isRaceComplete || !rb) return;
  constexpr float dt = engine::FrameTime::kFixedDeltaTime;
  if (!isRun) {
    isRun = true;
    if (_Animator) _Animator->SetBool(racer_anim::kIdle, false);
  }

  rb->MovePosition(rb->position() + kForward * speed * dt);
  // Climbing adds an upward move at full running speed on top of the forward one, so the body
  // keeps pressing towards the wall as it rises.
  if (isClimbing) rb->MovePosition(rb->position() + kUp * speed * dt);

  // Gravity off is what marks a form as airborne here. A Bird at speed 12 rises 2 m/s and a Spider
  // at speed 10 rises 1 m/s, while the Snake is held at the height chosen on entering the air
  // gate. The climbing Monkey also has gravity off but takes the default branch, as its rise comes
  // from isClimbing.
  if (!rb->useGravity()) {
    switch (currentAnimal) {
      case Animals::Bird: rb->MovePosition(rb->position() + kUp * (speed / kBirdRiseDivisor) * dt); break;
      case Animals::Snake: HoldSnakeAt(snakeHeight); break;
      case Animals::Spider: rb->MovePosition(rb->position() + kUp * (speed / kSpiderRiseDivisor) * dt); break;
      default: break;
    }
  }
}

// The strings are taken by value because the coroutine outlives the call that started it, and
// references to the caller's temporaries would dangle after the first wait.
engine::Routine Enemy::OnTransformAnimal(std::string TransformName, float From, float To,
                                         engine::Ref<engine::GameObject> other, std::string operation) {
  co_await engine::WaitSeconds{world().random().Range(From, To)};
  // Replaces whatever constraints were set before, which also lifts the height freeze that
  // LeaveAir puts on for the Snake.
  if (rb)
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
  OnChangeCreatrue(TransformName);
  if (isTurtle) AnimateTurtle(true);
  // Opens the scheduling lock again. Every switch does this, including those started without
  // taking the lock.
  isWaterTrigger = false;

  // The giant form is kept for a second random wait from the same range before the Leopard
  // returns. With 0.75 to 2 seconds, the whole reaction lasts between 1.5 and 4 seconds.
  if (operation == kDestroyBranch) {
    if (other) OnDestroyBranch(*other);  // whatever form the rival is by now
    isCollidedBranch = false;
    co_await engine::WaitSeconds{world().random().Range(From, To)};
    OnChangeCreatrue(Name(Animals::Leopard));
    co_return;
  }
  // Climbing begins only after the switch, so the rival waits at the wall during its reaction
  // delay. Gravity goes off and the model is pitched to face up the wall; the wall-top branch of
  // OnTriggerEnter reverts both.
  if (operation == kClimbing) {
    if (rb) rb->SetUseGravity(false);
    isClimbing = true;
    if (monkeyAnimator) monkeyAnimator->SetBool(racer_anim::kClimbing, true);
    if (engine::GameObject* monkey = Model(Animals::Monkey))
      monkey->transform().SetEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
  }
}

// Between the two thresholds transformTime keeps its earlier value. At a distance of -5 it becomes
// a whole number from 7 to 11, so a default Schedule call would wait from 5.25 seconds at the
// least to 22 at the most; at 3 it becomes 0 and the delay vanishes.
void Enemy::OnCalculateTransformTime() {
  if (playerDistance < kFarBehind)
    transformTime = static_cast<float>(world().random().RangeInclusive(7, 11));
  else if (playerDistance > kAhead)
    transformTime = 0.0f;
}

// Scales the range by transformTime: the defaults give 0.75 to 2 seconds at 1. It neither checks
// nor takes the lock, so callers that must not overlap a waiting switch go through
// ScheduleUnlocked.
void Enemy::Schedule(Animals form, float from, float to) {
  StartCoroutine(OnTransformAnimal(Name(form), from * transformTime, to * transformTime, {}, std::string(kPlain)));
}

// Takes the lock before scheduling, and OnTransformAnimal releases it at the switch. The result
// tells the caller whether to start the effects that go with the form.
bool Enemy::ScheduleUnlocked(Animals form, float to) {
  if (isWaterTrigger) return false;
  isWaterTrigger = true;
  Schedule(form, 0.75f, to);
  return true;
}

// Reads the player's buttons to learn which forms the level offers. A missing UI, a form beyond
// the button list or an empty slot counts as not offered, so callers fall back to their default
// form.
bool Enemy::ButtonShown(Animals form) {
  const UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  const auto k = static_cast<size_t>(AnimalIndex(form));
  return k < ui->animalButtons.size() && ui->animalButtons[k] && ui->animalButtons[k]->gameObject().activeSelf();
}

// --- Contacts ---

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
  Character::OnCollisionEnter(collision);
  if (!collision.collider) return;
  engine::GameObject& other = collision.gameObject();

  // The flag keeps repeated contacts with the branch from starting more reactions; the coroutine
  // clears it once the branch has been dealt with. The game's giant form is used, or the Elephant
  // when there is no GameManager.
  if (other.CompareTag(tag::kBranch) && !isCollidedBranch) {
    isCollidedBranch = true;
    const GameManager* game = GameManager::Instance();
    std::string giant = game ? game->giantAnimal : Name(Animals::Elephant);
    StartCoroutine(OnTransformAnimal(std::move(giant), 0.75f * transformTime, 2.0f * transformTime, other,
                                     std::string(kDestroyBranch)));
  }

  // Touching the solid wall starts the climb, whereas the trigger with the same tag marks its top.
  // isReadyToClimb covers the delay before isClimbing becomes true, when further contacts would
  // otherwise schedule the Monkey again.
  if (other.CompareTag(tag::kClimb) && !isClimbing && !isReadyToClimb) {
    StartCoroutine(OnTransformAnimal(Name(Animals::Monkey), 0.75f * transformTime, 2.0f * transformTime, {},
                                     std::string(kClimbing)));
    isReadyToClimb = true;
  }
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  Character::OnTriggerEnter(other);
  engine::GameObject& zone = other.gameObject();

  if (zone.CompareTag(tag::kTrunk)) {
    if (ScheduleUnlocked(Animals::Squirrel) && trunkMaterial)
      trunkMaterial->SetColor(engine::Material::kColor, kTrunkSeeThrough);
    // Set even when the lock refused the Squirrel, so the surface still matches where the rival
    // is.
    currentSurface = SurfaceType::trunk;
  }

  // The climb ends at once, but the Leopard comes only after the reaction delay, so the Monkey
  // runs on upright in between. isCollisionExit lets this happen once.
  if (zone.CompareTag(tag::kClimb) && !isCollisionExit) {  // the top of a wall
    Schedule(Animals::Leopard);
    isClimbing = false;
    isCollisionExit = true;
    if (rb) rb->SetUseGravity(true);
    if (monkeyAnimator) monkeyAnimator->SetBool(racer_anim::kClimbing, false);
    if (engine::GameObject* monkey = Model(Animals::Monkey)) monkey->transform().SetEulerAngles(glm::vec3(0.0f));
  }

  // Chosen on entering the gate, so the height is ready when leaving it turns the rival into a
  // Snake.
  if (zone.CompareTag(tag::kAir))
    snakeHeight = transform().position().y > kHighAirGate ? kHighSnakeHeight : kLowSnakeHeight;
}

namespace {

// What leaving a surface gate schedules, unless a transformation is already waiting.
struct SurfaceGate {
  std::string_view tag;
  SurfaceType surface;
  Animals form;
  std::optional<Animals> ifOffered;      // scheduled instead when the level offers it
  float to = 2.0f;                       // the longest reaction delay, × T
  // Null when the form needs no extra effect; it is called only if the lock let the form be
  // scheduled.
  void (Enemy::*scheduled)() = nullptr;  // what goes with the scheduling
};

}  // namespace

void Enemy::OnTriggerExit(engine::Collider& other) {
  // The tables sit inside the method because they name private members of Enemy, which code
  // outside the class may not do.
  static constexpr SurfaceGate kSurfaceGates[] = {
      {tag::kDesert, SurfaceType::desert, Animals::Camel},
      {tag::kMud, SurfaceType::mud, Animals::Pig, std::nullopt, 2.0f, &Enemy::StartMudParticles},
      {tag::kIce, SurfaceType::ice, Animals::Penguin},
      {tag::kTurtle, SurfaceType::turtle, Animals::Turtle, std::nullopt, kTurtleDelayTo, &Enemy::MarkTurtle},
      {tag::kWater, SurfaceType::water, Animals::Shark, Animals::Duck},
      {tag::kTree, SurfaceType::tree, Animals::Gorilla, std::nullopt, 2.0f, &Enemy::SwingGorilla},
  };
  using Gate = void (Enemy::*)(engine::GameObject&);
  static constexpr std::pair<std::string_view, Gate> kOtherGates[] = {
      {tag::kAir, &Enemy::LeaveAir},
      {tag::kGround, &Enemy::LeaveGround},
      {tag::kFinishLine, &Enemy::LeaveFinishLine},
  };

  engine::GameObject& gate = other.gameObject();
  bool handled = false;
  for (const SurfaceGate& rule : kSurfaceGates) {
    if (!gate.CompareTag(rule.tag)) continue;
    // The surface changes whether or not the lock is free; only the transformation can be refused.
    currentSurface = rule.surface;
    // Only the water rule has an alternative: the Duck if its button is shown, otherwise the
    // Shark.
    const Animals form = rule.ifOffered && ButtonShown(*rule.ifOffered) ? *rule.ifOffered : rule.form;
    if (ScheduleUnlocked(form, rule.to) && rule.scheduled) (this->*rule.scheduled)();
    handled = true;
    break;
  }
  for (const auto& [gateTag, leave] : kOtherGates) {
    if (handled) break;
    if (gate.CompareTag(gateTag)) {
      (this->*leave)(gate);
      break;
    }
  }

  // Comes after the gate handling so that currentSurface is already up to date. Exits with a tag
  // in neither table also get here, apart from the hunter's.
  if (!gate.CompareTag(tag::kHunter)) OnChangeSurface(false);
}

void Enemy::StartMudParticles() { Play(mudParticles); }

void Enemy::MarkTurtle() { isTurtle = true; }

void Enemy::SwingGorilla() {
  if (engine::GameObject* gorilla = Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, 1.0f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  SetModelBool(Animals::Gorilla, racer_anim::kSwing, true);
}

// Picks the first offered form in the order Snake, Spider, Bird, with the Bird needing no button.
// The zero delay ignores transformTime and the lock, so the rival changes on the next frame
// instead of running on through the air zone.
void Enemy::LeaveAir(engine::GameObject& gate) {
  currentSurface = SurfaceType::air;
  if (ButtonShown(Animals::Snake)) {
    if (rb)
      rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    StartCoroutine(OnTransformAnimal(Name(Animals::Snake), 0.0f, 0.0f, {}, std::string(kAir)));
    // A gate with children carries winding paths. The Snake's collider is switched off, its
    // rotation reset and its tweens cancelled so that nothing else moves the model while Update
    // rotates it around the path.
    if (gate.transform().childCount() > 0) {
      if (engine::GameObject* snake = Model(Animals::Snake)) {
        if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
        snake->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::Tween::CancelAll(*snake);
      }
      // Each rival winds around a path of its own.
      if (enemyIndex >= 0 && enemyIndex < gate.transform().childCount()) {
        // The index is used directly as the child number, so rival 1 takes the second child and
        // rival 2 the third.
        snakeAirPath = gate.transform().GetChild(enemyIndex).gameObject();
      } else {
        engine::Log::Error("Enemy \"" + name() + "\": the air gate has no snake path number " +
                           std::to_string(enemyIndex));
      }
      isEnemySnakeOnPath = true;
      if (engine::GameObject* snake = Model(Animals::Snake)) snake->transform().SetLocalPosition(kSnakeOnPathPosition);
    }
  } else if (ButtonShown(Animals::Spider)) {
    StartCoroutine(OnTransformAnimal(Name(Animals::Spider), 0.0f, 0.0f, {}, std::string(kAir)));
    // Lifts and tilts the model for the climb; LeaveGround tweens it back to height 0.241 and no
    // tilt.
    if (engine::GameObject* spider = Model(Animals::Spider)) {
      engine::Tween::MoveLocalY(*spider, 0.75f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
      engine::Tween::RotateLocalZ(*spider, -90.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    }
  } else {
    StartCoroutine(OnTransformAnimal(Name(Animals::Bird), 0.0f, 0.0f, {}, std::string(kAir)));
  }
}

// Brings the rival back to running and puts the special models back in their ground pose. The
// Spider, Penguin and Gorilla resets run whatever the current form is, because the switch to
// Leopard may still be waiting.
void Enemy::LeaveGround(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::ground;
  if (ScheduleUnlocked(Animals::Leopard) && mudParticles && mudParticles->IsPlaying()) mudParticles->Stop();

  if (engine::GameObject* spider = Model(Animals::Spider)) {
    engine::Tween::MoveLocalY(*spider, 0.241f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    engine::Tween::RotateLocalZ(*spider, 0.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
  }

  if (snakeAirPath) {  // back from an air path
    engine::GameObject* snake = Model(Animals::Snake);
    if (snake)
      if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    // Restores what LeaveAir suspended: the collider is on again and the swing restarted, and
    // clearing the flag stops Update from winding the Snake.
    StartSnakeSwing();
    isEnemySnakeOnPath = false;
    if (snake) OnMoveSnake(false, *snake, 0.0f, 0.3f);
    Schedule(Animals::Leopard);  // whatever the lock says
  }

  SetModelBool(Animals::Penguin, racer_anim::kRunning, true);
  if (penguinIceEffect) penguinIceEffect->Stop();
  if (engine::GameObject* penguin = Model(Animals::Penguin)) engine::Tween::CancelAll(*penguin);

  if (engine::GameObject* gorilla = Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, -0.25f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  SetModelBool(Animals::Gorilla, racer_anim::kSwing, false);
}

// Counts the rival's place once, since isRaceComplete turns away later exits and also stops Move.
void Enemy::LeaveFinishLine(engine::GameObject& /*gate*/) {
  if (isRaceComplete) return;
  isRaceComplete = true;
  if (LevelFinishManager* finish = LevelFinishManager::Instance()) {
    finish->positionCounter += 1;
    if (!finish->firstRivalAt) finish->firstRivalAt = world().time().time;
    // Counts the rivals that cross within one time step: two in the same step give 2, and the next
    // rival in a later step starts again at 1.
    const int64_t step = LevelFinishManager::StepOf(world().time());
    if (finish->rivalStep != step) {
      finish->rivalStep = step;
      finish->rivalsInStep = 0;
    }
    ++finish->rivalsInStep;
  } else
    engine::Log::Error("Enemy.LeaveFinishLine: the scene has no LevelFinishManager; the rival's place is not counted");
  // Switches directly, without the reaction delay, so the rival stands idle as a Leopard right
  // after crossing.
  if (currentAnimal != Animals::Leopard) OnChangeCreatrue(Name(Animals::Leopard));
  if (_Animator) _Animator->SetBool(racer_anim::kIdle, true);
}
