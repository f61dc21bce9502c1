// Zones and contacts of Character: what tagged colliders do to a racer.
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/Player.h"
#include "racers/RacerTags.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"

namespace {

namespace tag = racer_tags;

constexpr float kJavelinLifeSeconds = 5.0f;  // a spent javelin lies this long
constexpr int kFirstLogPiece = 4;            // children of a trunk bridge before its logs
constexpr float kTrunkBlastForce = 250.0f;
constexpr float kTrunkBlastRadius = 150.0f;
constexpr glm::vec4 kTrunkSeeThrough{0.5849056f, 0.323878f, 0.0f, 0.3f};
constexpr float kGateTurnSeconds = 1.0f;  // Spider turning to climb or back
constexpr float kGorillaClimbSeconds = 0.65f;
constexpr float kAirMarkerRise = 3.0f;  // the Bird climbs fast up to this above the gate
constexpr float kGroundGorillaMarker = 2.1f;
constexpr float kTreeGorillaMarker = 4.4f;
constexpr std::string_view kLoseText = "YOU LOSE";
constexpr std::string_view kLevelFailedText = "LEVEL FAILED";

bool IsGiant(Animals form) { return form == Animals::Elephant || form == Animals::Bull; }

void SetMarkerHeight(Animals form, float height) {
  Player* player = Player::Instance();
  const auto k = static_cast<size_t>(AnimalIndex(form));
  if (player && k < player->pos.size()) player->pos[k] = height;
}

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Play();
}
void Stop(const engine::Ref<engine::ParticleEffect>& effect) {
  if (effect) effect->Stop();
}

}  // namespace

// --- Solid contacts ---

void Character::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  engine::GameObject& other = collision.gameObject();

  if (other.CompareTag(tag::kBranch) && IsGiant(currentAnimal) && !isBranchCollided) {
    isBranchCollided = true;
    OnDestroyBranch(other);
  }

  if (other.CompareTag(tag::kAir)) {
    engine::Ref<engine::BoxCollider> floor = other.GetComponent<engine::BoxCollider>();
    if (floor) floor->SetEnabled(false);
    fallTime += 1;
    StartCoroutine(OnGameOver());
    StartCoroutine(DelayEnableBoxCollider(floor));
    // The stars are the player's: only the player's own fall costs one.
    if (isPlayer())
      if (Player* player = Player::Instance()) player->deadCounter += 1;
  }

  if (other.CompareTag(tag::kJavelin)) {
    if (auto* box = other.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (auto* body = other.GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    engine::Tween::CancelAll(other);
    world().Destroy(other, kJavelinLifeSeconds);
    if (!isDead && !IsGiant(currentAnimal)) {
      isDead = true;
      speed = 0.0f;
      SetDeathPose();
      StartDeathSequence();
      if (isPlayer() && rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
  }
}

void Character::OnDestroyBranch(engine::GameObject& branch) {
  if (auto* box = branch.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  engine::Random& random = world().random();
  // Copy: the pieces stay children, but a hook may reorder them.
  const std::vector<engine::Transform*> pieces = branch.transform().children();
  for (engine::Transform* t : pieces) {
    engine::GameObject& piece = t->gameObject();
    if (auto* mesh = piece.GetComponent<engine::MeshCollider>()) mesh->SetEnabled(true);
    if (auto* body = piece.GetComponent<engine::Rigidbody>()) {
      body->SetConstraints(engine::RigidbodyConstraints::None);
      body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * static_cast<float>(random.RangeInclusive(200, 299)),
                     engine::ForceMode::Force);
      body->AddForce(glm::vec3(0.0f, 0.0f, 1.0f) * static_cast<float>(random.RangeInclusive(350, 499)),
                     engine::ForceMode::Force);
    }
    StartCoroutine(DeactiveBranch(piece));
  }
}

engine::Routine Character::DeactiveBranch(engine::Ref<engine::GameObject> piece) {
  co_await engine::WaitSeconds{1.0};
  isBranchCollided = false;
  co_await engine::WaitSeconds{3.0};
  if (piece)
    if (auto* mesh = piece->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(false);  // falls through the ground
  co_await engine::WaitSeconds{1.0};
  if (piece) piece->SetActive(false);
}

engine::Routine Character::DelayEnableBoxCollider(engine::Ref<engine::BoxCollider> collider) {
  isFall = true;
  co_await engine::WaitSeconds{2.0};
  if (collider) collider->SetEnabled(true);
}

// --- Triggers entered ---

void Character::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();

  if (zone.CompareTag(tag::kTrunk)) {
    currentTrunk = zone;
    if (currentAnimal != Animals::Squirrel) speed = 0.0f;  // halts at the bridge
    if (isPlayer()) {
      engine::Transform* bridge = zone.transform().parent();
      if (bridge && bridge->childCount() > 0)
        trunkPath = bridge->GetChild(0).gameObject().GetComponent<engine::BoxCollider>();
      if (zone.transform().childCount() > 0) respawn = zone.transform().GetChild(0).gameObject();
    }
    for (int i = kFirstLogPiece; i < zone.transform().childCount(); ++i)
      trunksRB.emplace_back(zone.transform().GetChild(i).gameObject().GetComponent<engine::Rigidbody>());
  }

  if (zone.CompareTag(tag::kAxe) && currentAnimal != Animals::Turtle) {
    if (auto* box = zone.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (!isDead) {
      isDead = true;
      isTurtleDead = true;
      speed = 0.0f;
      SetDeathPose();
      StartDeathSequence();
    }
  }
}

void Character::DestroyTrunk() {
  const glm::vec3 center = transform().position();
  for (const engine::Ref<engine::Rigidbody>& log : trunksRB) {
    if (!log) continue;  // a piece of a bridge rebuilt since
    log->SetKinematic(false);
    log->AddExplosionForce(kTrunkBlastForce, center, kTrunkBlastRadius);
  }
  if (trunkPath) trunkPath->SetEnabled(false);
}

// --- Triggers left (the player's racer) ---

void Character::OnTriggerExit(engine::Collider& other) {
  const GameManager* game = GameManager::Instance();
  if (game && game->isBonusLevel) return;

  startWaterTime = false;
  waterTime = 0.0f;

  using Gate = void (Character::*)(engine::GameObject&);
  static constexpr std::pair<std::string_view, Gate> kGates[] = {
      {tag::kDesert, &Character::LeaveDesert},
      {tag::kTurtle, &Character::LeaveTurtle},
      {tag::kMud, &Character::LeaveMud},
      {tag::kTrunk, &Character::LeaveTrunk},
      {tag::kAir, &Character::LeaveAir},
      {tag::kRespawn, &Character::LeaveRespawn},
      {tag::kIce, &Character::LeaveIce},
      {tag::kWater, &Character::LeaveWater},
      {tag::kGround, &Character::LeaveGround},
      {tag::kTree, &Character::LeaveTree},
      {tag::kFinishLine, &Character::LeaveFinishLine},
  };
  engine::GameObject& gate = other.gameObject();
  for (const auto& [gateTag, leave] : kGates) {
    if (gate.CompareTag(gateTag)) {
      (this->*leave)(gate);
      break;
    }
  }

  if (!gate.CompareTag(tag::kHunter) && !gate.CompareTag(tag::kAxe)) OnChangeSurface(false);
}

void Character::LeaveDesert(engine::GameObject& /*gate*/) { currentSurface = SurfaceType::desert; }

void Character::LeaveTurtle(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::turtle;
  AnimateTurtle(true);
}

void Character::LeaveMud(engine::GameObject& /*gate*/) {
  Play(mudParticles);
  currentSurface = SurfaceType::mud;
}

void Character::LeaveTrunk(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::trunk;
  if (trunkMaterial) trunkMaterial->SetColor("_Color", kTrunkSeeThrough);
}

void Character::LeaveAir(engine::GameObject& gate) {
  currentSurface = SurfaceType::air;
  isSnakeOnPath = true;
  if (gate.transform().childCount() > 0) snakeAirPath = gate.transform().GetChild(0).gameObject();
  if (engine::GameObject* spider = Model(Animals::Spider)) {  // turns to climb
    engine::Tween::MoveLocalY(*spider, 0.75f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    engine::Tween::RotateLocalZ(*spider, -90.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
  }
  if (Player* player = Player::Instance()) player->distY = player->transform().position().y + kAirMarkerRise;
  Stop(penguinIceEffect);
  Stop(penguinWaterEffect);
}

void Character::LeaveRespawn(engine::GameObject& gate) { respawn = gate; }

void Character::LeaveIce(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::ice;
  SetModelBool(Animals::Penguin, racer_anim::kRunning, false);
  Play(penguinIceEffect);
  Stop(penguinWaterEffect);
  AnimatePenguine();
}

void Character::LeaveWater(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::water;
  if (engine::GameObject* snake = Model(Animals::Snake))
    if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  SetModelBool(Animals::Penguin, racer_anim::kSwimming, true);
  StartCoroutine(AnimateDucks(true));
  Stop(penguinIceEffect);
  Play(penguinWaterEffect);
  if (activeCreatureIndex != AnimalIndex(Animals::Shark) && activeCreatureIndex != AnimalIndex(Animals::Penguin)) {
    startWaterTime = true;
    SharkTutorial();
  }
}

void Character::LeaveGround(engine::GameObject& /*gate*/) {
  AnimateTurtle(false);
  Stop(mudParticles);
  currentSurface = SurfaceType::ground;
  startWaterTime = false;
  waterTime = 0.0f;
  if (snakeAirPath) {  // back from an air path
    engine::GameObject* snake = Model(Animals::Snake);
    if (snake)
      if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    StartSnakeSwing();
    isSnakeOnPath = false;
    if (snake) OnMoveSnake(false, *snake, 0.0f, 0.3f);
  }
  if (engine::GameObject* spider = Model(Animals::Spider)) {
    engine::Tween::MoveLocalY(*spider, 0.241f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    engine::Tween::RotateLocalZ(*spider, 0.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
  }
  SetMarkerHeight(Animals::Gorilla, kGroundGorillaMarker);
  SetModelBool(Animals::Penguin, racer_anim::kRunning, true);
  SetModelBool(Animals::Penguin, racer_anim::kSwimming, false);
  StartCoroutine(AnimateDucks(false));
  Stop(penguinIceEffect);
  Stop(penguinWaterEffect);
  StopAnimatePenguine();
  if (engine::GameObject* gorilla = Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, -0.25f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  SetModelBool(Animals::Gorilla, racer_anim::kSwing, false);
}

void Character::LeaveTree(engine::GameObject& /*gate*/) {
  currentSurface = SurfaceType::tree;
  if (engine::GameObject* gorilla = Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, 1.0f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  SetModelBool(Animals::Gorilla, racer_anim::kSwing, true);
  SetMarkerHeight(Animals::Gorilla, kTreeGorillaMarker);
}

void Character::LeaveFinishLine(engine::GameObject& /*gate*/) { OnFinishLine(); }

void Character::OnFinishLine() {
  LevelFinishManager* finish = LevelFinishManager::Instance();
  if (!finish) {
    engine::Log::Error("Character.OnFinishLine: the scene has no LevelFinishManager; the player counts as first");
  }
  const int place = finish ? ++finish->positionCounter : 1;

  if (currentAnimal != Animals::Leopard) OnChangeCreatrue(std::string(AnimalName(Animals::Leopard)));
  if (_Animator) _Animator->SetBool(racer_anim::kIdle, true);
  if (isRaceComplete) return;

  const bool win = place != 3;  // two rivals across before the player: last
  if (win && place != 1)
    if (Player* player = Player::Instance()) player->deadCounter = 1;  // second: two stars

  isRaceComplete = true;
  if (playerTag) playerTag->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    ui->OnRaceComplete(win, std::string(kLoseText), std::string(kLevelFailedText));
  if (GameManager* game = GameManager::Instance()) game->isLevelComplete = true;
  if (MainCamera* camera = MainCamera::Instance()) camera->OnAnimateCamera();
}
