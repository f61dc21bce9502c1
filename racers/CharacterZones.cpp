/*
 * Turns a racer's physics contacts into race events. Collisions handle branches, air floors and
 * javelins, entered triggers handle trunk bridges and axes, and left triggers change the surface:
 * the gate just passed names the ground ahead, its Leave method prepares the models, and
 * OnChangeSurface then applies speed and effects. A death here sets flags on the racer and starts
 * a sequence; CharacterRevive later reads the flags to choose the revive. The finish gate draws a
 * place from the LevelFinishManager counter shared by the racers and passes the result to the HUD,
 * the controller and the camera.
 */
#include <algorithm>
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
#include "flow/CourseMeasures.h"
#include "flow/GameManager.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/CharacterZones.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"

namespace {

namespace tag = racer_tags;

constexpr float kJavelinLifeSeconds = 5.0f;  // a spent javelin lies this long
constexpr int kFirstLogPiece = 4;            // children of a trunk bridge before its logs
constexpr float kTrunkBlastForce = 250.0f;
constexpr float kTrunkBlastRadius = 150.0f;
constexpr glm::vec4 kTrunkSeeThrough = course_measures::kTrunkSeeThrough;
constexpr float kGateTurnSeconds = racer_measures::kGateTurnSeconds;  // Spider turning to climb or back
constexpr float kGorillaClimbSeconds = racer_measures::kGorillaClimbSeconds;
constexpr float kAirMarkerRise = 3.0f;  // the Bird climbs fast up to this above the gate
constexpr float kGroundGorillaMarker = 2.1f;
constexpr float kTreeGorillaMarker = 4.4f;
constexpr std::string_view kLoseText = UIManager::kLoseText;
constexpr std::string_view kLevelFailedText = UIManager::kLevelFailedText;

bool IsGiant(Animals form) { return form == Animals::Elephant || form == Animals::Bull; }

// Does nothing without a player or for a form that has no entry in the list.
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

void CharacterZones::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  engine::GameObject& other = collision.gameObject();

  // The flag keeps one crash from breaking the branch again on further contacts. DeactiveBranch
  // clears it a second later, and until then no other branch is broken either.
  if (other.CompareTag(tag::kBranch) && IsGiant(racer_.currentAnimal) && !racer_.isBranchCollided) {
    racer_.isBranchCollided = true;
    racer_.OnDestroyBranch(other);
  }

  if (other.CompareTag(tag::kAir)) {
    engine::Ref<engine::BoxCollider> floor = other.GetComponent<engine::BoxCollider>();
    // With the floor switched off the racer drops through. DelayEnableBoxCollider turns it back on
    // after two seconds and also sets isFall, by which the revive knows the cause.
    if (floor) floor->SetEnabled(false);
    racer_.fallTime += 1;
    racer_.StartCoroutine(racer_.OnGameOver());
    racer_.StartCoroutine(racer_.DelayEnableBoxCollider(floor));
    // The stars are the player's: only the player's own fall costs one.
    if (racer_.isPlayer())
      if (Player* player = Player::Instance()) player->deadCounter += 1;
  }

  if (other.CompareTag(tag::kJavelin)) {
    // The spent javelin loses its collider so it cannot strike again, and its body is handed to
    // physics while its tweens are cancelled, or they would go on steering it.
    if (auto* box = other.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (auto* body = other.GetComponent<engine::Rigidbody>()) body->SetKinematic(false);
    engine::Tween::CancelAll(other);
    racer_.world().Destroy(other, kJavelinLifeSeconds);
    // A racer already dead does not start a second death sequence, and a giant takes the hit
    // unharmed.
    if (!racer_.isDead && !IsGiant(racer_.currentAnimal)) {
      racer_.isDead = true;
      racer_.speed = 0.0f;
      racer_.SetDeathPose();
      racer_.StartDeathSequence();
      // OnRewardContinueGame loosens this freeze in its javelin branch.
      if (racer_.isPlayer() && racer_.rb) racer_.rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
  }
}

void CharacterZones::OnDestroyBranch(engine::GameObject& branch) {
  // The whole branch's box goes off before the pieces get their own colliders, so the pieces do
  // not collide with it as they fly apart.
  if (auto* box = branch.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  engine::Random& random = racer_.world().random();
  // Copy: the pieces stay children, but a hook may reorder them.
  const std::vector<engine::Transform*> pieces = branch.transform().children();
  for (engine::Transform* t : pieces) {
    engine::GameObject& piece = t->gameObject();
    if (auto* mesh = piece.GetComponent<engine::MeshCollider>()) mesh->SetEnabled(true);
    if (auto* body = piece.GetComponent<engine::Rigidbody>()) {
      // The constraints must go first, or the pushes below could not move a piece that is held in
      // place. Each piece draws its own forces, 200 to 299 upwards and 350 to 499 forwards, so the
      // pieces spread out.
      body->SetConstraints(engine::RigidbodyConstraints::None);
      body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * static_cast<float>(random.RangeInclusive(200, 299)),
                     engine::ForceMode::Force);
      body->AddForce(glm::vec3(0.0f, 0.0f, 1.0f) * static_cast<float>(random.RangeInclusive(350, 499)),
                     engine::ForceMode::Force);
    }
    racer_.StartCoroutine(racer_.DeactiveBranch(piece));
  }
}

// Runs once per piece: after 1 second branches can be broken again, after 4 the piece loses its
// collider, after 5 it is hidden. The reference is tested after the waits because the piece may
// have been destroyed in between.
engine::Routine CharacterZones::DeactiveBranch(engine::Ref<engine::GameObject> piece) {
  co_await engine::WaitSeconds{1.0};
  racer_.isBranchCollided = false;
  co_await engine::WaitSeconds{3.0};
  if (piece)
    if (auto* mesh = piece->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(false);  // falls through the ground
  co_await engine::WaitSeconds{1.0};
  if (piece) piece->SetActive(false);
}

engine::Routine CharacterZones::DelayEnableBoxCollider(engine::Ref<engine::BoxCollider> collider) {
  racer_.isFall = true;
  co_await engine::WaitSeconds{2.0};
  // The floor can be gone by the time the wait ends, hence the test.
  if (collider) collider->SetEnabled(true);
}

// --- Triggers entered ---

void CharacterZones::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();

  if (zone.CompareTag(tag::kTrunk)) {
    // Remembered for the revive, which rebuilds a broken bridge from this object's position and
    // parent.
    racer_.currentTrunk = zone;
    if (racer_.currentAnimal != Animals::Squirrel) racer_.speed = 0.0f;  // halts at the bridge
    if (racer_.isPlayer()) {
      // The walkable path is the first child of the bridge's parent, which is why a rebuilt bridge
      // has to be placed under the same parent. DestroyTrunk switches this path off.
      engine::Transform* bridge = zone.transform().parent();
      if (bridge && bridge->childCount() > 0)
        racer_.trunkPath = bridge->GetChild(0).gameObject().GetComponent<engine::BoxCollider>();
      // The zone's first child becomes the respawn point and replaces the one from the last
      // respawn gate.
      if (zone.transform().childCount() > 0) racer_.respawn = zone.transform().GetChild(0).gameObject();
    }
    // In a zone with six children, numbers 4 and 5 are logs. A child without a Rigidbody adds an
    // empty entry, which DestroyTrunk skips.
    for (int i = kFirstLogPiece; i < zone.transform().childCount(); ++i)
      racer_.trunksRB.emplace_back(zone.transform().GetChild(i).gameObject().GetComponent<engine::Rigidbody>());
  }

  if (zone.CompareTag(tag::kAxe) && racer_.currentAnimal != Animals::Turtle) {
    if (auto* box = zone.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (!racer_.isDead) {
      racer_.isDead = true;
      // Leads the revive to its Turtle branch, so the racer returns as the one form that this axe
      // test lets through.
      racer_.isTurtleDead = true;
      racer_.speed = 0.0f;
      racer_.SetDeathPose();
      racer_.StartDeathSequence();
    }
  }
}

// The blast is centred on the racer, so the logs are thrown away from it.
void CharacterZones::DestroyTrunk() {
  const glm::vec3 center = racer_.transform().position();
  for (const engine::Ref<engine::Rigidbody>& log : racer_.trunksRB) {
    if (!log) continue;  // a piece of a bridge rebuilt since
    // A kinematic body ignores forces, so this has to come before the explosion.
    log->SetKinematic(false);
    log->AddExplosionForce(kTrunkBlastForce, center, kTrunkBlastRadius);
  }
  // Without the path's collider nothing of it is left to carry the racer, and the fall follows.
  if (racer_.trunkPath) racer_.trunkPath->SetEnabled(false);
}

// --- Triggers left (the player's racer) ---

void CharacterZones::OnTriggerExit(engine::Collider& other) {
  const GameManager* game = GameManager::Instance();
  // In a bonus level no gate has any effect, the finish line included.
  if (game && game->isBonusLevel) return;

  // Reset before the gate is handled, because LeaveWater may start the timer again; done
  // afterwards, this would stop it at once.
  racer_.startWaterTime = false;
  racer_.waterTime = 0.0f;

  using Gate = void (CharacterZones::*)(engine::GameObject&);
  // Pairs each gate tag with its handler; the first match is run and the search ends. A new kind
  // of gate needs a row here as well as its method.
  static constexpr std::pair<std::string_view, Gate> kGates[] = {
      {tag::kDesert, &CharacterZones::LeaveDesert},
      {tag::kTurtle, &CharacterZones::LeaveTurtle},
      {tag::kMud, &CharacterZones::LeaveMud},
      {tag::kTrunk, &CharacterZones::LeaveTrunk},
      {tag::kAir, &CharacterZones::LeaveAir},
      {tag::kRespawn, &CharacterZones::LeaveRespawn},
      {tag::kIce, &CharacterZones::LeaveIce},
      {tag::kWater, &CharacterZones::LeaveWater},
      {tag::kGround, &CharacterZones::LeaveGround},
      {tag::kTree, &CharacterZones::LeaveTree},
      {tag::kFinishLine, &CharacterZones::LeaveFinishLine},
  };
  engine::GameObject& gate = other.gameObject();
  for (const auto& [gateTag, leave] : kGates) {
    if (gate.CompareTag(gateTag)) {
      (this->*leave)(gate);
      break;
    }
  }

  // Runs after the handler, which has set the new surface. Hunters and axes are left out because
  // they are no surfaces: reapplying the rules on leaving an axe could give speed back to a racer
  // that the axe has just halted.
  if (!gate.CompareTag(tag::kHunter) && !gate.CompareTag(tag::kAxe)) racer_.OnChangeSurface(false);
}

void CharacterZones::LeaveDesert(engine::GameObject& /*gate*/) { racer_.currentSurface = SurfaceType::desert; }

void CharacterZones::LeaveTurtle(engine::GameObject& /*gate*/) {
  racer_.currentSurface = SurfaceType::turtle;
  racer_.AnimateTurtle(true);
}

void CharacterZones::LeaveMud(engine::GameObject& /*gate*/) {
  Play(racer_.mudParticles);
  racer_.currentSurface = SurfaceType::mud;
}

void CharacterZones::LeaveTrunk(engine::GameObject& /*gate*/) {
  racer_.currentSurface = SurfaceType::trunk;
  if (racer_.trunkMaterial) racer_.trunkMaterial->SetColor(engine::Material::kColor, kTrunkSeeThrough);
}

void CharacterZones::LeaveAir(engine::GameObject& gate) {
  racer_.currentSurface = SurfaceType::air;
  racer_.isSnakeOnPath = true;
  // LeaveGround takes a set path as the sign that the Snake has to be brought back down.
  if (gate.transform().childCount() > 0) racer_.snakeAirPath = gate.transform().GetChild(0).gameObject();
  if (engine::GameObject* spider = racer_.Model(Animals::Spider)) {  // turns to climb
    engine::Tween::MoveLocalY(*spider, 0.75f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    engine::Tween::RotateLocalZ(*spider, -90.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
  }
  // Measured from the player's height at this moment: at y = 1.5 the limit becomes 4.5.
  if (Player* player = Player::Instance()) player->distY = player->transform().position().y + kAirMarkerRise;
  Stop(racer_.penguinIceEffect);
  Stop(racer_.penguinWaterEffect);
}

void CharacterZones::LeaveRespawn(engine::GameObject& gate) { racer_.respawn = gate; }

void CharacterZones::LeaveIce(engine::GameObject& /*gate*/) {
  racer_.currentSurface = SurfaceType::ice;
  racer_.SetModelBool(Animals::Penguin, racer_anim::kRunning, false);
  Play(racer_.penguinIceEffect);
  Stop(racer_.penguinWaterEffect);
  racer_.AnimatePenguine();
}

void CharacterZones::LeaveWater(engine::GameObject& /*gate*/) {
  racer_.currentSurface = SurfaceType::water;
  if (engine::GameObject* snake = racer_.Model(Animals::Snake))
    if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  racer_.SetModelBool(Animals::Penguin, racer_anim::kSwimming, true);
  racer_.StartCoroutine(racer_.AnimateDucks(true));
  Stop(racer_.penguinIceEffect);
  Play(racer_.penguinWaterEffect);
  // The timer starts for every form but these two, the Duck included. The surface steps that
  // OnTriggerExit applies afterwards can still switch it off.
  if (racer_.activeCreatureIndex != AnimalIndex(Animals::Shark) &&
      racer_.activeCreatureIndex != AnimalIndex(Animals::Penguin)) {
    racer_.startWaterTime = true;
    racer_.SharkTutorial();
  }
}

// Puts the models back to their ground state without asking which surface came before, so most of
// this undoes LeaveAir, LeaveIce, LeaveWater and LeaveTree. Anything new that those set up needs
// its counterpart here.
void CharacterZones::LeaveGround(engine::GameObject& /*gate*/) {
  racer_.AnimateTurtle(false);
  Stop(racer_.mudParticles);
  racer_.currentSurface = SurfaceType::ground;
  racer_.startWaterTime = false;
  racer_.waterTime = 0.0f;
  if (racer_.snakeAirPath) {  // back from an air path
    engine::GameObject* snake = racer_.Model(Animals::Snake);
    if (snake)
      if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    racer_.StartSnakeSwing();
    racer_.isSnakeOnPath = false;
    if (snake) racer_.OnMoveSnake(false, *snake, 0.0f, 0.3f);
  }
  if (engine::GameObject* spider = racer_.Model(Animals::Spider)) {
    // The reverse of the turn in LeaveAir, which raises the Spider to 0.75 and tips it by -90
    // degrees.
    engine::Tween::MoveLocalY(*spider, 0.241f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
    engine::Tween::RotateLocalZ(*spider, 0.0f, kGateTurnSeconds).SetEase(engine::Ease::OutExpo);
  }
  SetMarkerHeight(Animals::Gorilla, kGroundGorillaMarker);
  racer_.SetModelBool(Animals::Penguin, racer_anim::kRunning, true);
  racer_.SetModelBool(Animals::Penguin, racer_anim::kSwimming, false);
  racer_.StartCoroutine(racer_.AnimateDucks(false));
  Stop(racer_.penguinIceEffect);
  Stop(racer_.penguinWaterEffect);
  racer_.StopAnimatePenguine();
  if (engine::GameObject* gorilla = racer_.Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, -0.25f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  racer_.SetModelBool(Animals::Gorilla, racer_anim::kSwing, false);
}

void CharacterZones::LeaveTree(engine::GameObject& /*gate*/) {
  racer_.currentSurface = SurfaceType::tree;
  if (engine::GameObject* gorilla = racer_.Model(Animals::Gorilla))
    engine::Tween::MoveLocalY(*gorilla, 1.0f, kGorillaClimbSeconds).SetEase(engine::Ease::OutExpo);
  // LeaveGround ends the swing again, lowers the model from 1.0 to -0.25 and takes the marker from
  // 4.4 back to 2.1.
  racer_.SetModelBool(Animals::Gorilla, racer_anim::kSwing, true);
  SetMarkerHeight(Animals::Gorilla, kTreeGorillaMarker);
}

void CharacterZones::LeaveFinishLine(engine::GameObject& /*gate*/) { OnFinishLine(); }

// The gap in seconds between the player and the nearest rival at the finish. It is negative when a
// rival was first: across at 58 with the player at 60 gives -2. Otherwise it is estimated from the
// rivals still running, and it is empty when none of them is moving.
std::optional<double> CharacterZones::LeadSeconds(const LevelFinishManager& finish) const {
  const double now = racer_.world().time().time;
  if (finish.firstRivalAt) return *finish.firstRivalAt - now;
  // Every racer leaves the gate's trigger at the same distance past it, so the gap between the
  // racers' positions is the distance the rival has still to run.
  const float z = racer_.transform().position().z;
  std::optional<double> best;
  for (const Enemy* rival : racer_.world().FindObjectsOfType<Enemy>()) {
    if (rival->isRaceComplete || rival->speed <= 0.0f) continue;  // a halted rival has no arrival time
    // Assumes the rival keeps its present speed: with the player at z = 300, a rival at 280
    // running at 10 is 2 seconds behind. The smallest such time wins.
    const double seconds = (z - rival->transform().position().z) / rival->speed;
    if (!best || seconds < *best) best = seconds;
  }
  return best;
}

void CharacterZones::OnFinishLine() {
  LevelFinishManager* finish = LevelFinishManager::Instance();
  if (!finish) {
    engine::Log::Error("Character.OnFinishLine: the scene has no LevelFinishManager; the player counts as first");
  }
  // Each crossing raises the shared counter, so a player behind two rivals draws 3. If both
  // crossed in this same step, the correction below gives 3 - 2 = 1; if one of them crossed
  // earlier, it gives 3 - 1 = 2.
  int place = finish ? ++finish->positionCounter : 1;
  // Rivals counted in this very physics step crossed with the player: a dead heat goes to the
  // player (on a course of one form the three racers run the same speeds side by side).
  if (finish && racer_._CharacterType == CharacterType::player && !racer_.isRaceComplete &&
      finish->rivalStep == LevelFinishManager::StepOf(racer_.world().time()))
    place = std::max(1, place - finish->rivalsInStep);

  if (racer_.currentAnimal != Animals::Leopard) racer_.OnChangeCreatrue(std::string(AnimalName(Animals::Leopard)));
  if (racer_._Animator) racer_._Animator->SetBool(racer_anim::kIdle, true);
  // A racer that has finished before stops here, so its result, the HUD and the camera are not set
  // off a second time.
  if (racer_.isRaceComplete) return;

  const bool win = place != 3;  // two rivals across before the player: last
  // Assigned, not added, so a second place gives the same count however often the player fell on
  // the way.
  if (win && place != 1)
    if (Player* player = Player::Instance()) player->deadCounter = 1;  // second: two stars

  // An OnGameOver still in its one-second wait checks this flag and ends without a panel.
  racer_.isRaceComplete = true;
  if (finish && racer_._CharacterType == CharacterType::player) {
    finish->playerPlace = place;
    // Taken at the moment of crossing, since the estimate depends on where the rivals are right
    // now.
    finish->leadSeconds = LeadSeconds(*finish);
  }
  if (racer_.playerTag) racer_.playerTag->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    ui->OnRaceComplete(win, std::string(kLoseText), std::string(kLevelFailedText));
  // Set for a lost race too, so a death that comes due after the finish raises no game over in
  // either case.
  if (GameManager* game = GameManager::Instance()) game->isLevelComplete = true;
  if (MainCamera* camera = MainCamera::Instance()) camera->OnAnimateCamera();
}
