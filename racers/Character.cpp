/*
 * Carries the behaviour racers share: the switch between animal forms, the end-of-race stop and
 * small helpers for models and HUD. A switch looks a record up by name, hides the old model, shows
 * and grows the new one, then runs the surface rules, which act on the form now shown. Model finds
 * a form by its position in _Creatures, so that vector must keep Animals order. Zones, surfaces,
 * revival and motion effects are forwarded to member objects that work on this racer's own fields.
 */
#include "racers/Character.h"

#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"
#include "screens/AudioManager.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kSnakeSwingDegrees = racer_measures::kSnakeSwingDegrees;  // either side of straight ahead
constexpr float kSnakeSwingSeconds = racer_measures::kSnakeSwingSeconds;  // one way
constexpr float kSnakeWindDegrees = racer_measures::kSnakeWindDegrees;    // per frame, whatever the frame time
constexpr float kSnakeAirScale = 3.0f;
constexpr std::string_view kTransformSound = sound_names::kTransform;

}  // namespace

void Character::Awake() { ListenForGameFinish(); }

void Character::ListenForGameFinish() {
  if (gameFinishHandler_ == 0)
    gameFinishHandler_ = GameManager::OnGameFinish.Add(*this, [this] { CharacterOnGameFinish(); });
}

void Character::OnDestroy() {
  // The id may already be 0, because CharacterOnGameFinish removes the handler itself.
  if (gameFinishHandler_ != 0) GameManager::OnGameFinish.Remove(gameFinishHandler_);
  gameFinishHandler_ = 0;
}

void Character::FixedUpdate() { Move(); }

void Character::Update() {
  const GameManager* game = GameManager::Instance();
  if (game && game->isGameStart && !game->isLevelComplete && _Animator) _Animator->SetBool(racer_anim::kIdle, false);

  if (currentAnimal == Animals::Snake && isSnakeOnPath && snakeAirPath) {
    if (engine::GameObject* snake = Model(Animals::Snake))
      snake->transform().RotateAround(snakeAirPath->transform().position(), glm::vec3(0.0f, 0.0f, -1.0f),
                                      kSnakeWindDegrees);
  }
}

void Character::OnTapToStart() {
  if (_Animator) _Animator->SetBool(racer_anim::kIdle, false);
}

void Character::OnChangeCreatrue(const std::string& name) {
  const Creatures* record = nullptr;
  for (const Creatures& c : _Creatures) {
    if (c.name == name) {
      record = &c;
      break;
    }
  }
  if (!record) {
    engine::Log::Error("Character.OnChangeCreatrue: no form named \"" + name + "\" on racer \"" + this->name() +
                       "\"; the racer keeps its form");
    return;
  }

  // Model has to read activeCreatureIndex before the new value replaces it below. Switching to the
  // form already shown hides and reshows the same model, and previousIndex then equals
  // activeCreatureIndex.
  previousIndex = activeCreatureIndex;
  engine::GameObject* previous = Model(static_cast<Animals>(activeCreatureIndex));
  if (previous) previous->SetActive(false);

  activeCreatureIndex = record->index;
  engine::GameObject* model = record->animalGameObject.get();
  // A record without a live model still becomes the active form, and the particles, surface rules
  // and sound below still run; just the showing and growing are skipped.
  if (model) {
    // A Spider keeps the scale it had when it was last hidden; every other form grows from the
    // size of the form it replaces.
    if (name != AnimalName(Animals::Spider) && previous)
      model->transform().SetLocalScale(previous->transform().localScale());
    model->SetActive(true);
    OnTransformAnimate(*model, record->scale);
  }

  if (transformParticle) transformParticle->Play();
  if (currentSurface == SurfaceType::water && transformInWaterParticles) transformInWaterParticles->Play();

  OnChangeSurface(true);

  if (isPlayer()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->OnVibrate(HapticKind::MediumImpact);
      audio->Play(std::string(kTransformSound));
    }
  }

  if (name == AnimalName(Animals::Snake)) StartSnakeSwing();
}

// OutExpo does most of the growth early in the 0.5 s; it starts from whatever scale the model has
// at the call.
void Character::OnTransformAnimate(engine::GameObject& model, float scale) {
  engine::Tween::Scale(model, glm::vec3(scale), kGrowSeconds).SetEase(engine::Ease::OutExpo);
}

void Character::StartSnakeSwing() {
  engine::GameObject* snake = Model(Animals::Snake);
  if (!snake) return;
  // Ping-pong runs between the starting angle and the target, so the model is first put at one
  // end; otherwise the swing would not be centred. With 10 degrees either side, each way sweeps
  // 20.
  snake->transform().SetLocalEulerAngles(glm::vec3(0.0f, -kSnakeSwingDegrees, 0.0f));
  engine::Tween::RotateLocalY(*snake, kSnakeSwingDegrees, kSnakeSwingSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::PingPong);
}

// Dropping its own handler first keeps this racer from reacting to a later finish. Other racers
// add the same handler, so the loop may run more than once; it writes the same values each time.
void Character::CharacterOnGameFinish() {
  if (gameFinishHandler_ != 0) GameManager::OnGameFinish.Remove(gameFinishHandler_);
  gameFinishHandler_ = 0;
  SetEnabled(false);
  // Every racer that is not the player's is a rival.
  for (Character* racer : world().FindObjectsOfType<Character>()) {
    // The player is told apart by class here, not by _CharacterType. A rival's body turns
    // kinematic so that forces no longer move it.
    if (dynamic_cast<Player*>(racer)) continue;
    if (racer->rb) racer->rb->SetKinematic(true);
    racer->SetEnabled(false);
  }
}

engine::Routine Character::PlayAnimalSound(std::string animalSound) {
  co_await engine::WaitSeconds{0.2};
  isReadyToPlaySound = true;
  co_await engine::WaitSeconds{0.5};
  if (isReadyToPlaySound && activeCreatureIndex != AnimalIndex(Animals::Shark) && !isRaceComplete) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(animalSound);
  }
}

// Changes the height alone: x and z keep the body's present values. Without a body the model's
// scale is left as it is too.
void Character::HoldSnakeAt(float height) {
  if (!rb) return;
  const glm::vec3 p = rb->position();
  rb->SetPosition(glm::vec3(p.x, height, p.z));
  if (engine::GameObject* snake = Model(Animals::Snake)) snake->transform().SetLocalScale(glm::vec3(kSnakeAirScale));
}

// The range check matters because callers cast a plain int to Animals: with fifteen records, -1 or
// 15 gives nullptr, while Turtle (13) gives the fourteenth record's model.
engine::GameObject* Character::Model(Animals form) const {
  const int i = AnimalIndex(form);
  if (i < 0 || i >= static_cast<int>(_Creatures.size())) return nullptr;
  return _Creatures[static_cast<size_t>(i)].animalGameObject.get();
}

engine::Animator* Character::ModelAnimator(Animals form) const {
  engine::GameObject* model = Model(form);
  return model ? model->GetComponent<engine::Animator>() : nullptr;
}

void Character::SetModelBool(Animals form, std::string_view parameter, bool value) const {
  if (engine::Animator* animator = ModelAnimator(form)) animator->SetBool(parameter, value);
}

// Goes by activeCreatureIndex, not currentAnimal. The Spider needs its own branch because
// SetModelBool looks for the animator on the model itself, not on a child.
void Character::SetDeathPose() {
  const auto shown = static_cast<Animals>(activeCreatureIndex);
  engine::GameObject* model = Model(shown);
  if (!model) return;
  if (shown == Animals::Snake) {
    engine::Tween::CancelAll(*model);  // the Snake has no death pose
  } else if (shown == Animals::Spider) {
    if (model->transform().childCount() > 0) {
      engine::GameObject& body = model->transform().GetChild(0).gameObject();
      if (auto* animator = body.GetComponent<engine::Animator>()) animator->SetBool(racer_anim::kDead, true);
    }
  } else {
    SetModelBool(shown, racer_anim::kDead, true);
  }
}

void Character::StartDeathSequence() {
  if (isPlayer())
    StartCoroutine(OnGameOver());
  else
    StartCoroutine(OnDeadAnimal());
}

// --- Each responsibility's own class does the work ---

void Character::OnCollisionEnter(const engine::Collision& collision) { zones_.OnCollisionEnter(collision); }
void Character::OnTriggerEnter(engine::Collider& other) { zones_.OnTriggerEnter(other); }
void Character::OnTriggerExit(engine::Collider& other) { zones_.OnTriggerExit(other); }
void Character::OnDestroyBranch(engine::GameObject& branch) { zones_.OnDestroyBranch(branch); }
// Hands back the coroutine without starting it; the caller passes it to StartCoroutine, as
// StartDeathSequence does with OnGameOver.
engine::Routine Character::DeactiveBranch(engine::Ref<engine::GameObject> piece) {
  return zones_.DeactiveBranch(std::move(piece));
}
engine::Routine Character::DelayEnableBoxCollider(engine::Ref<engine::BoxCollider> collider) {
  return zones_.DelayEnableBoxCollider(std::move(collider));
}
void Character::DestroyTrunk() { zones_.DestroyTrunk(); }

void Character::OnChangeSurface(bool isTriggerSurface) { surface_.OnChangeSurface(isTriggerSurface); }

engine::Routine Character::OnGameOver() { return revive_.OnGameOver(); }
engine::Routine Character::OnDeadAnimal() { return revive_.OnDeadAnimal(); }
void Character::OnRewardContinueGame() { revive_.OnRewardContinueGame(); }
void Character::OnRespawnPlayer() { revive_.OnRespawnPlayer(); }
void Character::DecreaseSlider(float value) { revive_.DecreaseSlider(value); }
void Character::CounterDown(float value) { revive_.CounterDown(value); }

void Character::ShakeCamera() { motion_.ShakeCamera(); }
void Character::AnimatePenguine() { motion_.AnimatePenguine(); }
void Character::StopAnimatePenguine() { motion_.StopAnimatePenguine(); }
void Character::AnimateTurtle(bool isRotate) { motion_.AnimateTurtle(isRotate); }
engine::Routine Character::TurtleDelaySpeed() { return motion_.TurtleDelaySpeed(); }
engine::Routine Character::AnimateDucks(bool isStart) { return motion_.AnimateDucks(isStart); }
void Character::OnMoveSnake(bool isUpDirection, engine::GameObject& model, float amount, float delay) {
  motion_.OnMoveSnake(isUpDirection, model, amount, delay);
}
void Character::SharkTutorial() { motion_.SharkTutorial(); }

// --- HUD helpers of the player's racer ---

void Character::StopButtonTweens(Animals form) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // A negative value becomes a huge size_t, so the one bound below rejects it as well as a HUD
  // with too few buttons.
  const auto k = static_cast<size_t>(AnimalIndex(form));
  if (k < ui->animalButtons.size() && ui->animalButtons[k])
    engine::Tween::CancelAll(ui->animalButtons[k]->gameObject());
}

// Works through Player::Instance, so it acts on the player's HUD no matter which racer calls it.
void Character::HideHandImage() {
  Player* player = Player::Instance();
  if (player && player->handImage) player->handImage->gameObject().SetActive(false);
}

void Character::HideHuntingText() {
  Player* player = Player::Instance();
  if (player && player->huntingText) player->huntingText->gameObject().SetActive(false);
}
