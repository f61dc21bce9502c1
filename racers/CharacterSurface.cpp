// The surface rules of Character.
#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/Player.h"
#include "racers/SurfaceRules.h"
#include "screens/UIManager.h"

namespace {

// Replaces the record's speed when a dead racer that is not a giant runs a DeadCrawl step.
constexpr float kDeadCrawlSpeed = 2.0f;
// Where the Snake sits on an air path, relative to the racer.
constexpr glm::vec3 kSnakeOnPathPosition{0.0f, -0.13f, 0.84f};

// The two forms that DeadCrawl leaves at their own speed and GiantRevives brings back to life.
bool IsGiant(Animals form) { return form == Animals::Elephant || form == Animals::Bull; }

}  // namespace

// AnimalIndex(form) doubles as the position in animalButtons. A missing UIManager, an index past
// the end or an empty slot makes this do nothing; a negative index would wrap to a huge size_t and
// fail the same bound check.
void Character::StopButtonTweens(Animals form) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const auto k = static_cast<size_t>(AnimalIndex(form));
  if (k < ui->animalButtons.size() && ui->animalButtons[k])
    engine::Tween::CancelAll(ui->animalButtons[k]->gameObject());
}

void Character::HideHandImage() {
  Player* player = Player::Instance();
  if (player && player->handImage) player->handImage->gameObject().SetActive(false);
}

void Character::HideHuntingText() {
  Player* player = Player::Instance();
  if (player && player->huntingText) player->huntingText->gameObject().SetActive(false);
}

// Applies currentSurface to the form on show, so currentSurface has to be set before the call, as
// the surface gates do. The speed is chosen first because a later step may overwrite it:
// DeadCrawl, for one, reads currentAnimal and then replaces speed.
void Character::OnChangeSurface(bool isTriggerSurface) {
  const int shown = activeCreatureIndex;
  // Tested while still signed, since a negative index cast to size_t would read far outside the
  // array.
  if (shown < 0 || shown >= static_cast<int>(_Creatures.size())) {
    engine::Log::Error("Character.OnChangeSurface: racer \"" + name() + "\" shows form " + std::to_string(shown) +
                       ", which its form array does not hold");
    return;
  }
  const Creatures& record = _Creatures[static_cast<size_t>(shown)];
  // The form comes from the record's name and not from currentAnimal, which can lag behind because
  // the Keep case below leaves it alone.
  const std::optional<Animals> form = AnimalFromName(record.name);
  if (!form) {
    engine::Log::Error("Character.OnChangeSurface: the form record \"" + record.name + "\" of racer \"" + name() +
                       "\" names no animal");
    return;
  }

  switch (SurfaceRules::Speed(*form, currentSurface)) {
    case SurfaceSpeed::Default:
      speed = record.defaultSpeed;
      currentAnimal = *form;
      break;
    case SurfaceSpeed::Decreased:
      speed = record.decreaseSpeed;
      currentAnimal = *form;
      break;
    // Neither speed nor currentAnimal changes, so a racer at speed 0 stays there unless a step
    // below says otherwise.
    case SurfaceSpeed::Keep: break;
  }
  for (const SurfaceStep& step : SurfaceRules::Effects(*form, currentSurface)) ApplySurfaceStep(step);
  // Run last, so where both lists touch the same field the surface's closing step wins.
  for (const SurfaceStep& step : SurfaceRules::ClosingSteps(currentSurface)) ApplySurfaceStep(step);

  if (isTriggerSurface) ShakeCamera();
}

// Carries out one step from SurfaceRules. The op decides which fields count: SetBool reads form,
// parameter and flag, while the moves read form, amount and seconds. A step whose model or effect
// is absent is skipped, so racers with different parts can run the same lists.
void Character::ApplySurfaceStep(const SurfaceStep& step) {
  switch (step.op) {
    case SurfaceOp::TimerOn: startWaterTime = true; break;
    // Stopping also clears the elapsed time, so a later TimerOn starts from zero.
    case SurfaceOp::TimerOff:
      startWaterTime = false;
      waterTime = 0.0f;
      break;
    case SurfaceOp::SetBool: SetModelBool(step.form, step.parameter, step.flag); break;
    case SurfaceOp::MoveSnake:
      if (engine::GameObject* model = Model(step.form)) OnMoveSnake(false, *model, step.amount, step.seconds);
      break;
    case SurfaceOp::MoveModelY:
      if (engine::GameObject* model = Model(step.form))
        engine::Tween::MoveLocalY(*model, step.amount, step.seconds).SetEase(engine::Ease::OutExpo);
      break;
    case SurfaceOp::HideHandImage: HideHandImage(); break;
    case SurfaceOp::HideHuntingText: HideHuntingText(); break;
    case SurfaceOp::StopButtonTweens: StopButtonTweens(step.form); break;
    case SurfaceOp::PlayPenguinIce:
      if (penguinIceEffect) penguinIceEffect->Play();
      break;
    case SurfaceOp::PlayPenguinWater:
      if (penguinWaterEffect) penguinWaterEffect->Play();
      break;
    case SurfaceOp::AnimateDucks: StartCoroutine(AnimateDucks(step.flag)); break;
    case SurfaceOp::AnimatePenguine: AnimatePenguine(); break;
    case SurfaceOp::StopAnimatePenguine: StopAnimatePenguine(); break;
    case SurfaceOp::AnimateTurtle: AnimateTurtle(step.flag); break;
    case SurfaceOp::AnimateTurtlePlayer:
      if (isPlayer()) AnimateTurtle(true);
      break;
    case SurfaceOp::MarkerHeight:
      if (Player* player = Player::Instance()) {
        const auto k = static_cast<size_t>(AnimalIndex(step.form));
        if (k < player->pos.size()) player->pos[k] = step.amount;
      }
      break;
    case SurfaceOp::Gravity:
      if (rb) rb->SetUseGravity(step.flag);
      break;
    // Needs isSnakeOnPath, which LeaveAir raises before the surface rules run. LeaveGround turns
    // the capsule back on.
    case SurfaceOp::WindSnake:
      if (!isSnakeOnPath) break;
      if (engine::GameObject* snake = Model(Animals::Snake)) {
        if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
        snake->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Cancelled before the model is placed, since a tween still running could pull it off the
        // path position on a later frame.
        engine::Tween::CancelAll(*snake);
        snake->transform().SetLocalPosition(kSnakeOnPathPosition);
      }
      break;
    // A dead Camel ends at 2 whatever its record says, while a dead Elephant keeps the speed
    // chosen in OnChangeSurface.
    case SurfaceOp::DeadCrawl:
      if (!IsGiant(currentAnimal) && isDead) speed = kDeadCrawlSpeed;
      break;
    case SurfaceOp::GiantRevives:
      if (isPlayer() && IsGiant(currentAnimal)) {
        HideHandImage();
        StopButtonTweens(Animals::Elephant);
        StopButtonTweens(Animals::Bull);
        HideHuntingText();
        isDead = false;
      }
      break;
    // DestroyTrunk works on the logs and path box that OnTriggerEnter gathered at the bridge. If
    // none were gathered, only the flag changes.
    case SurfaceOp::BreakTrunk:
      if (currentAnimal != Animals::Squirrel && isPlayer()) {
        isTrunkFall = true;
        DestroyTrunk();
      }
      break;
  }
}
