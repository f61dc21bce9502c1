/*
 * Moves the player's racer and reacts to the walls, zones and water it meets. Update handles the
 * frame-based work, the marker height and the drowning timer, while Move advances the body by
 * fixed steps. The collision and trigger hooks mostly set flags and heights that Move reads on
 * later steps, such as isClimbing and snakeHeight. Several flags act as latches, so that a contact
 * reported again does not run its effect twice.
 */
#include "racers/Player.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/CameraShaker.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/VirtualJoystick.h"
#include "flow/CourseMeasures.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"
#include "screens/AudioManager.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"

namespace {

namespace tag = racer_tags;

constexpr int kSkinLevelForms = racer_measures::kSkinLevelForms;  // Leopard to Bull have skins
constexpr glm::vec4 kTrunkOpaque = course_measures::kTrunkOpaque;
constexpr float kMarkerFollowRate = 5.0f;  // fraction of the remaining distance per second
constexpr float kDrownSeconds = 0.65f;     // in water as a form that cannot swim
// Share of the running speed that goes upward: at speed 8 the Spider rises 1 m/s.
constexpr float kSpiderRiseFactor = 0.125f;
// At speed 8 the Bird climbs 4 m/s until it reaches distY.
constexpr float kBirdFastRiseFactor = 0.5f;
constexpr float kBirdDriftSpeed = 1.0f;  // m/s once above distY
constexpr float kSteeringRate = 0.01f;   // per second
constexpr float kDiveForce = 450.0f;
constexpr float kHighAirGate = racer_measures::kHighAirGate;  // an air gate above this height carries a high path
constexpr float kHighSnakeHeight = racer_measures::kHighSnakeHeight;
constexpr float kLowSnakeHeight = racer_measures::kLowSnakeHeight;
constexpr std::string_view kLevelCompleteSound = sound_names::kLevelComplete;
// The Elephant's lasting rumble, and the jolt of every other switch.
constexpr float kRumbleMagnitude = 0.8f;
constexpr float kRumbleRoughness = 2.5f;
constexpr float kRumbleFadeIn = 0.25f;
constexpr float kJoltMagnitude = 5.0f;
constexpr float kJoltRoughness = 7.5f;
constexpr float kJoltFadeIn = 0.0f;
constexpr float kJoltFadeOut = 0.75f;

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

// Skin levels are added with +=, so running this twice on the same values would count them twice.
// A level of 3 turns speeds of 10 and 4 into 13 and 7.
void Player::Start() {
  deadCounter = 0;

  if (world().GetSystem<engine::PrefsStore>()) {
    const std::vector<int32_t> levels = Progress::Of(world()).AnimalSkinLevel(kSkinLevelForms);
    // Bounded by both lists, so creatures beyond the returned levels keep their base speeds.
    for (size_t i = 0; i < levels.size() && i < _Creatures.size(); ++i) {
      _Creatures[i].defaultSpeed += static_cast<float>(levels[i]);
      _Creatures[i].decreaseSpeed += static_cast<float>(levels[i]);
    }
  } else {
    engine::Log::Error("Player.Start: the world has no PrefsStore; the skin levels add nothing to the speeds");
  }

  // The spin and bob run on the tag's first child, because Update moves the tag itself. On one
  // shared transform the two height changes would overwrite each other.
  if (playerTag && playerTag->transform().childCount() > 0) {
    engine::GameObject& marker = playerTag->transform().GetChild(0).gameObject();
    engine::Tween::RotateBy(marker, kUp, -360.0f, 2.0f).SetEase(engine::Ease::Linear).SetLoop(engine::LoopType::Loop);
    engine::Tween::MoveLocalY(marker, 0.7f, 0.75f).SetEase(engine::Ease::Linear).SetLoop(engine::LoopType::PingPong);
  }

  if (trunkMaterial) trunkMaterial->SetColor(engine::Material::kColor, kTrunkOpaque);
}

void Player::Update() {
  Character::Update();
  const float dt = world().time().deltaTime;

  const auto form = static_cast<size_t>(AnimalIndex(currentAnimal));
  // A form without an entry in `pos` leaves the marker at the height it has.
  if (playerTag && form < pos.size()) {
    engine::Transform& marker = playerTag->transform();
    const glm::vec3 target(0.0f, pos[form], 0.0f);
    // At a frame time of 0.02 s the marker covers a tenth of the gap. At 0.5 s the product would
    // be 2.5, and without the cap the marker would overshoot its target.
    const float t = std::min(1.0f, dt * kMarkerFollowRate);
    // The target's x and z are 0, so a sideways offset fades out together with the height
    // difference.
    marker.SetLocalPosition(marker.localPosition() + (target - marker.localPosition()) * t);
  }

  if (startWaterTime) {
    waterTime += dt;
    // waterTime keeps growing while the timer is on, so the test stays true on later frames.
    // isDrown makes sure OnGameOver is started for the first of them only.
    if (waterTime > kDrownSeconds && !isDrown) {
      isDrown = true;
      StartCoroutine(OnGameOver());
    }
  }
}

// Steps are scaled by the fixed time step, so this has to run once per physics step. Called per
// rendered frame, the speed would change with the frame rate.
void Player::Move() {
  if (!rb) return;
  constexpr float dt = engine::FrameTime::kFixedDeltaTime;
  const GameManager* game = GameManager::Instance();

  // The run forward stops before the start, after the finish and during a fall. Climbing below has
  // its own flag and does not depend on these.
  if (game && game->isGameStart && !isRaceComplete && !isFall) rb->MovePosition(rb->position() + kForward * speed * dt);
  if (isClimbing) rb->MovePosition(rb->position() + kUp * speed * dt);

  // A climbing Monkey has no gravity either. It lands in the default case, since the isClimbing
  // line above already lifts it.
  if (!rb->useGravity()) {
    switch (currentAnimal) {
      case Animals::Spider: rb->MovePosition(rb->position() + kUp * (speed * kSpiderRiseFactor) * dt); break;
      case Animals::Snake: HoldSnakeAt(snakeHeight); break;
      case Animals::Bird:
        if (isFall) return;  // no steering either
        // With speed 10 the Bird gains 5 m/s below distY and 1 m/s from there on, whatever its
        // speed.
        if (transform().position().y < distY)
          rb->MovePosition(rb->position() + kUp * (speed * kBirdFastRiseFactor) * dt);
        else
          rb->MovePosition(rb->position() + kUp * kBirdDriftSpeed * dt);
        break;
      default: break;
    }
  }

  if (game && game->isBonusLevel) TouchpadHandler();
}

// Moves the body a small fraction of the way to a point at its side. With h 0.5 and sensitivity
// 200 that point is 100 m away, and a rate of 0.01 per second makes it 1 m/s sideways. Without a
// joystick h is 0 and the target is the current position.
void Player::TouchpadHandler() {
  if (!rb) return;
  constexpr float dt = engine::FrameTime::kFixedDeltaTime;
  h = joystick ? joystick->Horizontal() : 0.0f;
  const glm::vec3 p = rb->position();
  const glm::vec3 target = p + transform().right() * h * sensitivity;
  rb->SetPosition(p + (target - p) * std::min(1.0f, dt * kSteeringRate));
}

// Works on the stay event because the form can change while the racer is already touching the
// wall. An enter event would miss that switch.
void Player::OnCollisionStay(const engine::Collision& collision) {
  if (!collision.collider) return;
  const engine::GameObject& other = collision.gameObject();

  if (other.CompareTag(tag::kClimb) && !isCollisionExit) {
    if (currentAnimal == Animals::Monkey && !isClimbing) {
      SetMonkeyClimbing(true);
      // Changing back to the Monkey while still on the wall cancels the drop.
      isFalling = false;
    } else if (currentAnimal != Animals::Monkey && isClimbing) {
      SetMonkeyClimbing(false);  // another form drops off the wall
      isFalling = true;
    }
  }

  if (isFalling && other.CompareTag(tag::kGround)) {
    // Cleared before the routine starts, otherwise each further step on the ground would start
    // OnGameOver again.
    isFalling = false;
    isClimbFall = true;
    StartCoroutine(OnGameOver());
  }
}

// Keeps the flag, gravity, animation and model pose in step, so climbing should be changed through
// here. Gravity has to be off on the wall, or it would work against the upward motion in Move. The
// model is pitched by -90 degrees to face up the wall and set level again afterwards.
void Player::SetMonkeyClimbing(bool climbing) {
  isClimbing = climbing;
  if (rb) rb->SetUseGravity(!climbing);
  if (monkeyAnimator) monkeyAnimator->SetBool(racer_anim::kClimbing, climbing);
  if (engine::GameObject* monkey = Model(Animals::Monkey))
    monkey->transform().SetEulerAngles(climbing ? glm::vec3(-90.0f, 0.0f, 0.0f) : glm::vec3(0.0f));
}

void Player::OnTriggerEnter(engine::Collider& other) {
  Character::OnTriggerEnter(other);
  const engine::GameObject& zone = other.gameObject();

  if (!isCollisionExit && zone.CompareTag(tag::kClimb)) {  // the top of a wall
    SetMonkeyClimbing(false);
    // From here on OnCollisionStay ignores climb walls, so the racer is not pulled back into
    // climbing at the edge.
    isCollisionExit = true;
  }

  if (!isTriggerBonusLine && zone.CompareTag(tag::kBonusFinishLine)) {
    isTriggerBonusLine = true;
    if (_Animator) _Animator->SetBool(racer_anim::kIdle, true);
    if (GameManager* game = GameManager::Instance()) game->isLevelComplete = true;
    UIManager* ui = UIManager::Instance();
    if (ui) ui->OnCompleteBonusLevel();
    // Read after OnCompleteBonusLevel, so a change that call makes to the gold is part of what is
    // stored.
    if (ui && world().GetSystem<engine::PrefsStore>()) Progress::Of(world()).SetGold(ui->gold);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(kLevelCompleteSound));
  }

  // The flag stays set until LandShark clears it, about 1.65 s later. Until then another dive zone
  // adds no second push.
  if (!isDiveShark && zone.CompareTag(tag::kDiveShark)) {
    isDiveShark = true;
    if (rb) rb->AddForce(kUp * kDiveForce, engine::ForceMode::Force);
    SetModelBool(Animals::Shark, racer_anim::kDive, true);
    StartCoroutine(LandShark());
  }

  if (zone.CompareTag(tag::kAir))
    snakeHeight = transform().position().y > kHighAirGate ? kHighSnakeHeight : kLowSnakeHeight;
}

// The dive parameter is held for 0.15 s and then released. The splash and the end of the dive
// follow 1.5 s after that.
engine::Routine Player::LandShark() {
  co_await engine::WaitSeconds{0.15};
  SetModelBool(Animals::Shark, racer_anim::kDive, false);
  co_await engine::WaitSeconds{1.5};
  if (transformParticle) transformParticle->Play();
  if (transformInWaterParticles) transformInWaterParticles->Play();
  isDiveShark = false;
}

void Player::OnShakeCamera(bool stopShake, bool invokeShake) {
  engine::CameraShaker* shaker = engine::SceneInstance<engine::CameraShaker>::Get();
  if (!shaker) {
    engine::Log::Warning("Player.OnShakeCamera: no camera shaker in the scene; the camera stays still");
    return;
  }
  // Has to come before the new shake, which would otherwise be removed along with the old ones.
  if (stopShake) shaker->RemoveAllShakes();
  const GameManager* game = GameManager::Instance();
  const bool bonusLevel = game && game->isBonusLevel;
  if (invokeShake && !bonusLevel) {
    // Started without a fade-out time, unlike the jolt below. A later call with stopShake is how
    // this method ends it.
    shaker->StartShake(kRumbleMagnitude, kRumbleRoughness, kRumbleFadeIn);
  } else {
    shaker->Shake(kJoltMagnitude, kJoltRoughness, kJoltFadeIn, kJoltFadeOut);
  }
}
