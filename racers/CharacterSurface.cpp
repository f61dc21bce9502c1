/*
 * Fits a racer to the surface it is on: sets its speed and current form, then plays the effects
 * that go with the pair. OnChangeSurface finds the shown form's record and asks SurfaceRules for a
 * speed class and two lists of steps, which ApplySurfaceStep carries out one by one on the racer,
 * its models or the player's markers. What happens on which surface is thus decided by the rules,
 * while the switch here holds how each operation is done. racer_.currentSurface must be up to date
 * before the call.
 */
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
#include "racers/CharacterSurface.h"
#include "racers/Player.h"
#include "racers/SurfaceRules.h"
#include "screens/UIManager.h"

namespace {

constexpr float kDeadCrawlSpeed = 2.0f;
// Where the Snake sits on an air path, relative to the racer.
constexpr glm::vec3 kSnakeOnPathPosition{0.0f, -0.13f, 0.84f};

bool IsGiant(Animals form) { return form == Animals::Elephant || form == Animals::Bull; }

}  // namespace

// The flag decides nothing but the camera shake; CharacterZones passes false when a gate is left.
// A form index or record name that cannot be resolved is logged and leaves the racer unchanged.
void CharacterSurface::OnChangeSurface(bool isTriggerSurface) {
  const int shown = racer_.activeCreatureIndex;
  if (shown < 0 || shown >= static_cast<int>(racer_._Creatures.size())) {
    engine::Log::Error("Character.OnChangeSurface: racer \"" + racer_.name() + "\" shows form " +
                       std::to_string(shown) + ", which its form array does not hold");
    return;
  }
  const Creatures& record = racer_._Creatures[static_cast<size_t>(shown)];
  // The record's name, not its index, decides which animal the rules are asked about.
  const std::optional<Animals> form = AnimalFromName(record.name);
  if (!form) {
    engine::Log::Error("Character.OnChangeSurface: the form record \"" + record.name + "\" of racer \"" +
                       racer_.name() + "\" names no animal");
    return;
  }

  // Keep leaves both speed and currentAnimal alone, so a racer halted at speed 0 is not set going
  // by it.
  switch (SurfaceRules::Speed(*form, racer_.currentSurface)) {
    case SurfaceSpeed::Default:
      racer_.speed = record.defaultSpeed;
      racer_.currentAnimal = *form;
      break;
    case SurfaceSpeed::Decreased:
      racer_.speed = record.decreaseSpeed;
      racer_.currentAnimal = *form;
      break;
    case SurfaceSpeed::Keep: break;
  }
  // The steps must follow the speed switch because some of them build on it. DeadCrawl, for one,
  // reads currentAnimal and overwrites the speed, so a dead Leopard ends at 2 and not at its
  // record's speed. The surface's closing steps come last and have the final word.
  for (const SurfaceStep& step : SurfaceRules::Effects(*form, racer_.currentSurface)) ApplySurfaceStep(step);
  for (const SurfaceStep& step : SurfaceRules::ClosingSteps(racer_.currentSurface)) ApplySurfaceStep(step);

  if (isTriggerSurface) racer_.ShakeCamera();
}

void CharacterSurface::ApplySurfaceStep(const SurfaceStep& step) {
  switch (step.op) {
    case SurfaceOp::TimerOn: racer_.startWaterTime = true; break;
    case SurfaceOp::TimerOff:
      racer_.startWaterTime = false;
      racer_.waterTime = 0.0f;
      break;
    case SurfaceOp::SetBool: racer_.SetModelBool(step.form, step.parameter, step.flag); break;
    case SurfaceOp::MoveSnake:
      if (engine::GameObject* model = racer_.Model(step.form))
        racer_.OnMoveSnake(false, *model, step.amount, step.seconds);
      break;
    case SurfaceOp::MoveModelY:
      if (engine::GameObject* model = racer_.Model(step.form))
        engine::Tween::MoveLocalY(*model, step.amount, step.seconds).SetEase(engine::Ease::OutExpo);
      break;
    case SurfaceOp::HideHandImage: racer_.HideHandImage(); break;
    case SurfaceOp::HideHuntingText: racer_.HideHuntingText(); break;
    case SurfaceOp::StopButtonTweens: racer_.StopButtonTweens(step.form); break;
    case SurfaceOp::PlayPenguinIce:
      if (racer_.penguinIceEffect) racer_.penguinIceEffect->Play();
      break;
    case SurfaceOp::PlayPenguinWater:
      if (racer_.penguinWaterEffect) racer_.penguinWaterEffect->Play();
      break;
    case SurfaceOp::AnimateDucks: racer_.StartCoroutine(racer_.AnimateDucks(step.flag)); break;
    case SurfaceOp::AnimatePenguine: racer_.AnimatePenguine(); break;
    case SurfaceOp::StopAnimatePenguine: racer_.StopAnimatePenguine(); break;
    case SurfaceOp::AnimateTurtle: racer_.AnimateTurtle(step.flag); break;
    case SurfaceOp::AnimateTurtlePlayer:
      if (racer_.isPlayer()) racer_.AnimateTurtle(true);
      break;
    case SurfaceOp::MarkerHeight:
      if (Player* player = Player::Instance()) {
        const auto k = static_cast<size_t>(AnimalIndex(step.form));
        if (k < player->pos.size()) player->pos[k] = step.amount;
      }
      break;
    case SurfaceOp::Gravity:
      if (racer_.rb) racer_.rb->SetUseGravity(step.flag);
      break;
    case SurfaceOp::WindSnake:
      if (!racer_.isSnakeOnPath) break;
      if (engine::GameObject* snake = racer_.Model(Animals::Snake)) {
        if (auto* capsule = snake->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
        snake->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Running tweens are stopped before the position is set, or they would pull the Snake off
        // its place on the path.
        engine::Tween::CancelAll(*snake);
        snake->transform().SetLocalPosition(kSnakeOnPathPosition);
      }
      break;
    case SurfaceOp::DeadCrawl:
      if (!IsGiant(racer_.currentAnimal) && racer_.isDead) racer_.speed = kDeadCrawlSpeed;
      break;
    case SurfaceOp::GiantRevives:
      // The level's giant can be either of the two, so both buttons are quietened. Clearing isDead
      // also keeps a later DeadCrawl from slowing the racer.
      if (racer_.isPlayer() && IsGiant(racer_.currentAnimal)) {
        racer_.HideHandImage();
        racer_.StopButtonTweens(Animals::Elephant);
        racer_.StopButtonTweens(Animals::Bull);
        racer_.HideHuntingText();
        racer_.isDead = false;
      }
      break;
    case SurfaceOp::BreakTrunk:
      if (racer_.currentAnimal != Animals::Squirrel && racer_.isPlayer()) {
        // OnRespawnPlayer reads this flag to bring the racer back as a Squirrel and to rebuild the
        // bridge that is blown apart on the next line.
        racer_.isTrunkFall = true;
        racer_.DestroyTrunk();
      }
      break;
  }
}
