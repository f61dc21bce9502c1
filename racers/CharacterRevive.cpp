/*
 * Takes a racer from a fatal event to the revive offer and back into the race. OnGameOver waits
 * one real second, then either lets a swimming form carry on or puts up the panel with a
 * countdown. OnRewardContinueGame undoes that game over for the whole field and revives the racer
 * by cause: the cause flags on the racer, set before this code runs, choose the form and the place
 * it returns to. gameOverShown_ joins the two ends, since it keeps a second panel from opening and
 * makes a revive without a panel do nothing. OnDeadAnimal is a separate path without any panel.
 */
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/CharacterRevive.h"
#include "racers/Player.h"
#include "racers/RacerTags.h"
#include "screens/UIManager.h"

namespace {

constexpr std::string_view kGameOverQuestion = UIManager::kContinueText;
constexpr glm::vec2 kQuestionPosition{0.0f, -500.0f};
constexpr int kCountDownRingChild = 3;  // the child of the game-over panel shown while a revive is offered
constexpr glm::vec3 kRewardPulseScale{0.8f};
constexpr float kRewardPulseSeconds = 0.45f;
// The ring and the digits both run for this long, so they reach zero together whatever number the
// digits start from.
constexpr float kCountDownSeconds = UIManager::kReviveSeconds;
constexpr float kCountDownFrom = UIManager::kReviveCountFrom;
constexpr float kSinkDepth = 3.0f;  // metres the drowned model goes down, in its parent's space
constexpr float kSinkSeconds = 1.0f;
constexpr double kPanelDelaySeconds = 1.0;  // real time
constexpr float kAxeStepBack = 3.0f;
constexpr glm::vec3 kHudRevivedScale{0.5f};
constexpr int kDrownHintButton = 2;  // the Shark's button, which pulses while the racer drowns

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// Gives nullptr without a HUD, for an empty slot and for an index outside the list. The cast to
// size_t turns a negative index into a huge one, so the single upper bound check covers both ends.
engine::Button* ButtonOf(Animals form) {
  UIManager* ui = UIManager::Instance();
  const auto k = static_cast<size_t>(AnimalIndex(form));
  return ui && k < ui->animalButtons.size() ? ui->animalButtons[k].get() : nullptr;
}

// A button counts as shown when its own object is active.
bool ButtonShown(Animals form) {
  const engine::Button* button = ButtonOf(form);
  return button && button->gameObject().activeSelf();
}

// Goes through the HUD's own click handler, so the revive selects a form by the same route as a
// click on its button.
void MakeCurrent(Animals form) {
  UIManager* ui = UIManager::Instance();
  if (engine::Button* button = ButtonOf(form); ui && button) ui->OnButtonClick(*button);
}

// The level is won once the controller says so or the level-complete screen is up.
bool LevelIsWon() {
  const GameManager* game = GameManager::Instance();
  const UIManager* ui = UIManager::Instance();
  return (game && game->isLevelComplete) || (ui && ui->levelComplete && ui->levelComplete->activeSelf());
}

void ReportRevive(Animals form) {
  if (GameManager* game = GameManager::Instance()) game->ReviveOnGameOver(game->levelCounter, form);
}

}  // namespace

// The finish checks stand on both sides of the wait because the racer can cross the line during
// that second. The cause flags are read after it, except for the climb fall, whose panel cannot
// wait.
engine::Routine CharacterRevive::OnGameOver() {
  // A rival that lands in a gap is out of this race; raising the game over for it would end the
  // player's race and offer the player a revive for a death that was not theirs.
  if (!racer_.isPlayer()) {
    engine::Log::Info("Character.OnGameOver: rival \"" + racer_.name() + "\" fell and is out of the race");
    co_return;
  }
  // Past the finish line the race is run: a drowning that comes due there (the finish turns a
  // racer in water back into a Leopard) takes nothing away.
  if (racer_.isRaceComplete || LevelIsWon()) co_return;

  racer_.HideHuntingText();
  // A climb fall's panel is up at once; a revive within the second has already cleared the flag
  // and must not bring a second panel.
  const bool climbFall = racer_.isClimbFall;
  if (climbFall && ShowGameOverPanel()) StartCountDown();
  co_await engine::WaitRealSeconds{kPanelDelaySeconds};
  if (racer_.isRaceComplete || LevelIsWon()) co_return;

  if (racer_.isDrown) {
    // currentAnimal is read after the wait, so a racer that became a Penguin or Duck within the
    // second is spared. A Shark is spared only if the water timer has stopped as well.
    const bool swims = racer_.currentAnimal == Animals::Penguin || racer_.currentAnimal == Animals::Duck ||
                       (racer_.currentAnimal == Animals::Shark && !racer_.startWaterTime);
    if (swims) {
      // The drowning is called off: the time gathered so far is dropped along with the flag, so
      // the next count starts from zero.
      racer_.waterTime = 0.0f;
      racer_.isDrown = false;
      racer_.HideHandImage();
      racer_.StopButtonTweens(static_cast<Animals>(kDrownHintButton));
      racer_.HideHuntingText();
      co_return;
    }
    if (engine::GameObject* model = racer_.Model(racer_.currentAnimal)) {
      // The model and its resting place are kept because the revive may show another form.
      // OnRespawnPlayer needs this very model to put it back where it stood.
      sunkModel_ = *model;
      sunkRestPosition_ = model->transform().localPosition();
      sinkTween_ = engine::Tween::MoveLocalY(*model, -kSinkDepth, kSinkSeconds)
                       .SetEase(engine::Ease::Linear)
                       .SetIgnoreTimeScale()
                       .id();
    }
    // A drowning is counted down by the controller instead of by this racer's two tweens. The
    // result of ShowGameOverPanel keeps a second count from starting when the panel was already
    // up.
    if (ShowGameOverPanel())
      if (GameManager* game = GameManager::Instance()) game->ReviveCountDown();
    co_return;
  }
  // The copy taken before the wait covers a climb fall that was revived meanwhile and has its flag
  // cleared; the live flag covers one that set in during the wait.
  if (climbFall || racer_.isClimbFall) co_return;  // the panel is already up
  if (ShowGameOverPanel()) StartCountDown();
}

// The flag is set before the finish event goes out, so a call made from one of its handlers
// already gets false. Without a HUD the result is still true and the flag stays set, since the
// game over itself has happened.
bool CharacterRevive::ShowGameOverPanel() {
  if (gameOverShown_) return false;
  gameOverShown_ = true;
  UIManager* ui = UIManager::Instance();
  if (ui) SetActive(ui->tryAgainButton, false);
  // Raised ahead of the HUD check, so the race stops even in a scene that has no panel to show.
  GameManager::InvokeOnGameFinish();
  if (!ui) {
    engine::Log::Error("Character.OnGameOver: the scene has no HUD; no revive can be offered");
    return true;
  }
  ui->OnRaceComplete(false, "", std::string(kGameOverQuestion));
  if (engine::Text* question = ui->gameOverSecondaryText.get())
    if (auto* rect = question->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kQuestionPosition);
  SetActive(ui->rewardButton, true);
  // Child 3 exists only when the panel has at least four children; a smaller panel is shown
  // without the ring.
  if (engine::GameObject* panel = ui->gameover.get(); panel && panel->transform().childCount() > kCountDownRingChild)
    panel->transform().GetChild(kCountDownRingChild).gameObject().SetActive(true);
  // A ping-pong loop has no end of its own. OnRewardContinueGame has to cancel it on this same
  // object.
  if (engine::GameObject* offer = ui->rewardButton.get())
    engine::Tween::Scale(*offer, kRewardPulseScale, kRewardPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoop(engine::LoopType::PingPong)
        .SetIgnoreTimeScale();
  return true;
}

// Two linear tweens of equal length run side by side: halfway through, the fill is at 0.5 and the
// digits at half of kCountDownFrom. They ignore the time scale, so a slowed or halted game does
// not stretch the offer. Their ids are kept for the revive to cancel.
void CharacterRevive::StartCountDown() {
  countDownFillTween_ = engine::Tween::Value(racer_.gameObject(), 1.0f, 0.0f, kCountDownSeconds)
                            .SetEase(engine::Ease::Linear)
                            .SetIgnoreTimeScale()
                            .OnUpdate([this](float value) { racer_.DecreaseSlider(value); }, &racer_)
                            .id();
  countDownDigitsTween_ = engine::Tween::Value(racer_.gameObject(), kCountDownFrom, 0.0f, kCountDownSeconds)
                              .SetEase(engine::Ease::Linear)
                              .SetIgnoreTimeScale()
                              .OnUpdate([this](float value) { racer_.CounterDown(value); }, &racer_)
                              .id();
}

void CharacterRevive::DecreaseSlider(float value) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCountDownFill(value);
}

void CharacterRevive::CounterDown(float value) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCountDownDigits(value);
}

// The cause flags must still be set when this is called, as they choose the branch below. The
// common part comes first (time scale, countdowns, every racer), then the revive by cause, then
// the HUD.
void CharacterRevive::OnRewardContinueGame() {
  if (!gameOverShown_) {
    engine::Log::Warning("Character.OnRewardContinueGame: racer \"" + racer_.name() +
                         "\" has no game over to revive from");
    return;
  }
  racer_.world().SetTimeScale(1.0f);
  // The countdown that is still running must not show the try-again button under the race.
  for (uint64_t* tween : {&countDownFillTween_, &countDownDigitsTween_}) {
    // Both ids are 0 after a drowning, whose count belongs to the controller and is ended by
    // StopReviveCountDown below.
    if (*tween != 0) engine::Tween::Cancel(*tween);
    *tween = 0;
  }
  GameManager* game = GameManager::Instance();
  if (game) game->StopReviveCountDown();

  // The game over took every racer off the finish event; a later death must stop them again.
  for (Character* racer : racer_.world().FindObjectsOfType<Character>()) {
    // The cast tells rivals from the player. Rivals get their physics and updates back here, while
    // the racer being revived is enabled after the loop.
    if (dynamic_cast<Player*>(racer) == nullptr) {
      if (racer->rb) racer->rb->SetKinematic(false);
      racer->SetEnabled(true);
    }
    racer->ListenForGameFinish();
  }
  racer_.SetEnabled(true);

  // A javelin hit sets isDead but none of these flags, so it is recognised by their absence.
  if (racer_.isFall || racer_.isDrown || racer_.isClimbFall || racer_.isTrunkFall || racer_.isTurtleDead) {
    racer_.OnRespawnPlayer();
  } else {  // a javelin
    racer_.isDead = false;
    if (engine::Animator* pose = DeathPoseAnimator()) pose->SetBool(racer_anim::kDead, false);
    // The giants are the forms a javelin does not kill, so the racer comes back as one that
    // withstands what felled it. Without a controller the Elephant stands in.
    const std::string giant = game ? game->giantAnimal : std::string(AnimalName(Animals::Elephant));
    if (UIManager* ui = UIManager::Instance()) ui->OnQuillrun(giant);
    const bool elephant = giant == AnimalName(Animals::Elephant);
    MakeCurrent(elephant ? Animals::Elephant : Animals::Bull);
    // The javelin hit froze the player's body on every axis. This frees movement up and forward
    // again but keeps the lane (x) and the rotation locked; without it the revived racer could not
    // move.
    if (racer_.rb)
      racer_.rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                                engine::RigidbodyConstraints::FreezeRotation);
    ReportRevive(giant == AnimalName(Animals::Bull) ? Animals::Bull : Animals::Elephant);
  }

  if (UIManager* ui = UIManager::Instance()) {
    if (engine::GameObject* offer = ui->rewardButton.get()) {
      // Cancelled before the button is hidden, or the next offer would start a second pulse on top
      // of this one.
      engine::Tween::CancelAll(*offer);
      offer->SetActive(false);
    }
    SetActive(ui->gameover, false);
    ui->transform().SetLocalScale(kHudRevivedScale);
    SetActive(ui->inGame, true);
    if (engine::GameObject* panel = ui->gameover.get(); panel && panel->transform().childCount() > kCountDownRingChild)
      panel->transform().GetChild(kCountDownRingChild).gameObject().SetActive(false);
    // The panel is the plain loss's again: a third place at the finish must offer a fresh try.
    SetActive(ui->tryAgainButton, true);
  }
  // Cleared at the end, so a later death can raise the panel again.
  gameOverShown_ = false;
}

// The first matching cause wins, so the order of the tests matters. A racer that broke a trunk and
// then landed on an air floor has both isTrunkFall and isFall set; testing the trunk first brings
// it back as a Squirrel and clears both. A racer with both isDrown and isClimbFall is handled as a
// climb fall.
void CharacterRevive::OnRespawnPlayer() {
  if (racer_.isTurtleDead) {
    racer_.isTurtleDead = false;
    racer_.isDead = false;
    if (engine::Animator* pose = DeathPoseAnimator()) pose->SetBool(racer_anim::kDead, false);
    racer_.OnChangeCreatrue(std::string(AnimalName(Animals::Turtle)));
    // The course runs towards +z, so a racer hit at z = 120 goes on from z = 117. Transform and
    // body are both moved so that they agree.
    const glm::vec3 back = racer_.transform().position() - glm::vec3(0.0f, 0.0f, kAxeStepBack);
    racer_.transform().SetPosition(back);
    if (racer_.rb) racer_.rb->SetPosition(back);
    MarkOffered(Animals::Turtle);
    ReportRevive(Animals::Turtle);
    racer_.AnimateTurtle(true);
  } else if (racer_.isTrunkFall) {
    racer_.isTrunkFall = false;
    racer_.isFall = false;
    racer_.OnChangeCreatrue(std::string(AnimalName(Animals::Squirrel)));
    // Has to come before the old bridge is destroyed: entering a bridge makes one of its own
    // children the respawn point.
    MoveToRespawn();
    StopRacer();
    MarkOffered(Animals::Squirrel);
    if (engine::GameObject* broken = racer_.currentTrunk.get()) {
      const glm::vec3 at = broken->transform().position();
      engine::GameObject& bridge =
          racer_.trunkPrefab.Instantiate(racer_.world(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Under the old one's parent, whose first child is the path that entering it arms.
      bridge.transform().SetParent(broken->transform().parent(), true);
      // The old bridge must last until here, because its position and its parent are read above.
      racer_.world().Destroy(*broken);
      racer_.currentTrunk = bridge;
    } else {
      engine::Log::Error("Character.OnRespawnPlayer: no trunk bridge was entered; none is rebuilt");
    }
    ReportRevive(Animals::Squirrel);
  } else if (racer_.isFall) {
    racer_.isFall = false;
    MoveToRespawn();
    StopRacer();
    // Takes the first of Snake and Spider whose button is shown, and the Bird when neither is.
    // With the Spider's and Bird's buttons up, the result is the Spider.
    const Animals form = ButtonShown(Animals::Snake)    ? Animals::Snake
                         : ButtonShown(Animals::Spider) ? Animals::Spider
                                                        : Animals::Bird;
    racer_.OnChangeCreatrue(std::string(AnimalName(form)));
    ReportRevive(form);
    MarkOffered(form);
  } else if (racer_.isDrown && !racer_.isClimbFall) {
    racer_.isDrown = false;
    // A revive before the model is all the way down must stop the sink, or it goes on sinking.
    if (sinkTween_ != 0) engine::Tween::Cancel(sinkTween_);
    sinkTween_ = 0;
    // Done after the tween is cancelled, so nothing moves the model away from its resting place
    // again.
    if (engine::GameObject* model = sunkModel_.get()) model->transform().SetLocalPosition(sunkRestPosition_);
    sunkModel_ = {};
    racer_.OnChangeCreatrue(std::string(AnimalName(Animals::Shark)));
    ReportRevive(Animals::Shark);
    StopRacer();
    racer_.waterTime = 0.0f;
    MakeCurrent(Animals::Shark);
    racer_.HideHandImage();
    racer_.StopButtonTweens(static_cast<Animals>(kDrownHintButton));
    racer_.HideHuntingText();
  } else if (racer_.isClimbFall) {
    // No respawn point is used here: the racer goes on from where it is, with its velocity
    // cleared.
    racer_.isClimbFall = false;
    racer_.OnChangeCreatrue(std::string(AnimalName(Animals::Monkey)));
    StopRacer();
    MakeCurrent(Animals::Monkey);
    ReportRevive(Animals::Monkey);
  }
}

void CharacterRevive::MoveToRespawn() {
  const engine::GameObject* point = racer_.respawn.get();
  if (!point) {
    engine::Log::Error("Character.OnRespawnPlayer: racer \"" + racer_.name() +
                       "\" passed no racer_.respawn point; it stays where it is");
    return;
  }
  const glm::vec3 at = point->transform().position();
  // Height and distance come from the point, the lane from the racer. A racer at (2, -4, 130) with
  // a point at (0, 1, 120) lands at (2, 1, 120).
  const glm::vec3 p(racer_.transform().position().x, at.y, at.z);
  racer_.transform().SetPosition(p);
  if (racer_.rb) racer_.rb->SetPosition(p);
}

// Clears the speed gathered in a fall, which would otherwise carry over to the place the racer is
// put back.
void CharacterRevive::StopRacer() {
  if (racer_.rb) racer_.rb->SetVelocity(glm::vec3(0.0f));
}

engine::Animator* CharacterRevive::DeathPoseAnimator() const {
  // Goes by the model on show, not by currentAnimal, which OnChangeSurface leaves untouched when
  // the rules say Keep.
  const auto shown = static_cast<Animals>(racer_.activeCreatureIndex);
  engine::GameObject* model = racer_.Model(shown);
  if (!model) return nullptr;
  if (shown == Animals::Spider || shown == Animals::Snake) {
    if (model->transform().childCount() == 0) return nullptr;
    return model->transform().GetChild(0).gameObject().GetComponent<engine::Animator>();
  }
  return model->GetComponent<engine::Animator>();
}

void CharacterRevive::MarkOffered(Animals form) {
  UIManager* ui = UIManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (!ui || !game) return;
  const int level = game->levelManager;
  const auto k = static_cast<size_t>(AnimalIndex(form));
  if (level >= 0 && level < static_cast<int>(ui->_AnimalButtonManager.size())) {
    std::vector<bool>& offered = ui->_AnimalButtonManager[static_cast<size_t>(level)].isActive;
    // Growing the record keeps the marks already made, and the added forms start as not offered.
    if (offered.size() <= k) offered.resize(static_cast<size_t>(kAnimalCount), false);
    offered[k] = true;
  } else {
    engine::Log::Warning("Character.MarkOffered: the HUD lists no forms for level index " + std::to_string(level) +
                         "; the " + std::string(AnimalName(form)) + " is not marked");
  }
  // Reached even when the level has no record, so the button still becomes current. Only a missing
  // HUD or controller skips it.
  MakeCurrent(form);
}

// Waits in game time, unlike OnGameOver, so a halted game also holds the return. The racer comes
// back as the level's giant, which javelins do not kill.
engine::Routine CharacterRevive::OnDeadAnimal() {
  co_await engine::WaitSeconds{2.0};
  racer_.isDead = false;
  // Must run before the form changes, while activeCreatureIndex still names the model that took
  // the death pose.
  racer_.SetModelBool(static_cast<Animals>(racer_.activeCreatureIndex), racer_anim::kDead, false);
  const GameManager* game = GameManager::Instance();
  racer_.OnChangeCreatrue(game ? game->giantAnimal : std::string(AnimalName(Animals::Elephant)));
}
