/*
 * Plays the movement effects of single forms, the camera shake and the Shark hint. Methods mostly
 * start tweens and return at once; TurtleDelaySpeed and AnimateDucks are coroutines that wait.
 * State such as the sway sign, shake flag and speed lives in racer_, and the next sway and the
 * delayed speed-up are started through its forwarding methods.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "racers/Character.h"
#include "racers/CharacterMotion.h"
#include "racers/Player.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"
#include "screens/UIManager.h"

namespace {

constexpr float kSnakeRiseSeconds = 0.75f;

constexpr float kSwaySeconds = 0.75f;
constexpr float kSwayX = 0.5f;         // local x of a sway, times the sway sign
constexpr float kSwayDegrees = 30.0f;  // racer_.world z lean of a sway, times the sway sign
constexpr float kUprightSeconds = 0.5f;
constexpr float kUprightX = -0.04f;

constexpr float kSpinTurnSeconds = 0.25f;  // one whole turn
constexpr float kSpinCrawlSpeed = 2.0f;
constexpr float kSpinRunSpeed = 10.0f;
constexpr double kSpinRunDelay = 0.5;

constexpr int kDuckCount = racer_measures::kDuckCount;
constexpr float kPaddleX = 0.7f;
constexpr float kPaddleSeconds = 0.75f;
constexpr double kPaddleStagger = 0.25;
constexpr float kLineUpSeconds = 0.5f;

constexpr float kHintPulseSeconds = 0.35f;
constexpr glm::vec2 kHandAt{60.0f, -100.0f};  // anchored to the Shark button
constexpr std::string_view kSharkHint = "变成鲨鱼游";

}  // namespace

void CharacterMotion::ShakeCamera() {
  if (!racer_.isPlayer()) return;
  Player* player = Player::Instance();
  if (!player) return;
  // isShake remembers that the lasting shake is on. Switching to Elephant, Bird, then Pig sends
  // (false, true), then (true, false) as the flag clears, then (false, false). The test reads
  // currentAnimal, so that field must already hold the new form.
  if (racer_.currentAnimal == Animals::Elephant) {
    racer_.isShake = true;
    player->OnShakeCamera(false, true);
  } else if (racer_.isShake) {
    racer_.isShake = false;
    player->OnShakeCamera(true, false);
  } else {
    player->OnShakeCamera(false, false);
  }
}

void CharacterMotion::AnimatePenguine() {
  engine::GameObject* penguin = racer_.Model(Animals::Penguin);
  if (!penguin) return;
  // multiply starts at -1, so the first sway goes to x 0.5 and 30 degrees, the next to -0.5 and
  // -30.
  racer_.multiply = -racer_.multiply;
  const auto side = static_cast<float>(racer_.multiply);
  engine::Tween::MoveLocalX(*penguin, side * kSwayX, kSwaySeconds).SetEase(engine::Ease::Linear);
  // Only this tween carries the completion that starts the next sway; the move beside it takes the
  // same 0.75 s.
  engine::Tween::RotateZ(*penguin, side * kSwayDegrees, kSwaySeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { racer_.AnimatePenguine(); }, &racer_);
}

void CharacterMotion::StopAnimatePenguine() {
  engine::GameObject* penguin = racer_.Model(Animals::Penguin);
  if (!penguin) return;
  // Cancelling comes first, or the running sway would work against the upright tweens and its
  // completion would start another one.
  engine::Tween::CancelAll(*penguin);
  engine::Tween::MoveLocalX(*penguin, kUprightX, kUprightSeconds).SetEase(engine::Ease::Linear);
  engine::Tween::RotateZ(*penguin, 0.0f, kUprightSeconds).SetEase(engine::Ease::Linear);
}

void CharacterMotion::AnimateTurtle(bool isRotate) {
  // Applies to stopping too, so the stop has to be asked for while currentAnimal is still Turtle.
  if (racer_.currentAnimal != Animals::Turtle) return;
  engine::GameObject* turtle = racer_.Model(Animals::Turtle);
  if (!turtle) return;
  if (!isRotate) {
    engine::Tween::CancelAll(*turtle);
    // The spin can be cut at any angle, so the rotation is reset outright.
    turtle->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    racer_.SetModelBool(Animals::Turtle, racer_anim::kHide, false);
    return;
  }
  engine::Tween::RotateBy(*turtle, glm::vec3(0.0f, 1.0f, 0.0f), 360.0f, kSpinTurnSeconds, engine::Space::Local)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::Loop);
  racer_.SetModelBool(Animals::Turtle, racer_anim::kHide, true);
  // The crawl at 2 lasts 0.5 s, two whole turns at 0.25 s each, before TurtleDelaySpeed raises it
  // to 10.
  racer_.speed = kSpinCrawlSpeed;
  racer_.StartCoroutine(racer_.TurtleDelaySpeed());
}

engine::Routine CharacterMotion::TurtleDelaySpeed() {
  co_await engine::WaitSeconds{kSpinRunDelay};
  racer_.speed = kSpinRunSpeed;
}

engine::Routine CharacterMotion::AnimateDucks(bool isStart) {
  engine::GameObject* flock = racer_.Model(Animals::Duck);
  if (!flock) co_return;
  if (flock->transform().childCount() < kDuckCount) {
    engine::Log::Error("Character.AnimateDucks: the Duck model of racer \"" + racer_.name() + "\" holds " +
                       std::to_string(flock->transform().childCount()) + " ducks, not " + std::to_string(kDuckCount) +
                       "; the ducks there still move");
  }
  // The ducks are held by checked handles: a wait may outlive any of them.
  std::vector<engine::Ref<engine::GameObject>> ducks;
  // The smaller count wins: four children give four ducks, eight give the first six.
  for (int i = 0; i < kDuckCount && i < flock->transform().childCount(); ++i)
    ducks.emplace_back(flock->transform().GetChild(i).gameObject());

  for (const auto& duck : ducks)
    if (auto* animator = duck ? duck->GetComponent<engine::Animator>() : nullptr)
      animator->SetBool(racer_anim::kSwimming, isStart);

  if (!isStart) {
    for (const auto& duck : ducks)
      if (duck) engine::Tween::MoveLocalX(*duck, 0.0f, kLineUpSeconds).SetEase(engine::Ease::OutExpo);
    co_return;
  }
  // Duck i starts at i * 0.25 s, the sixth at 1.25 s, and the routine ends at 1.5 s. An expired
  // duck still uses up its wait, so the others keep their rhythm.
  for (const auto& duck : ducks) {
    if (duck)
      engine::Tween::MoveLocalX(*duck, kPaddleX, kPaddleSeconds)
          .SetEase(engine::Ease::Linear)
          .SetLoop(engine::LoopType::PingPong);
    co_await engine::WaitSeconds{kPaddleStagger};
  }
}

void CharacterMotion::OnMoveSnake(bool /*isUpDirection*/, engine::GameObject& model, float amount, float delay) {
  engine::Tween::MoveLocalY(model, amount, kSnakeRiseSeconds).SetDelay(delay).SetEase(engine::Ease::OutExpo);
}

// Button and player are checked before anything changes, so a failed call leaves no half-shown
// hint. StopButtonTweens, HideHandImage and HideHuntingText in Character end its three parts.
void CharacterMotion::SharkTutorial() {
  UIManager* ui = UIManager::Instance();
  const auto shark = static_cast<size_t>(AnimalIndex(Animals::Shark));
  engine::Button* button = ui && shark < ui->animalButtons.size() ? ui->animalButtons[shark].get() : nullptr;
  Player* player = Player::Instance();
  if (!button || !player) {
    engine::Log::Error("Character.SharkTutorial: the hint needs the HUD's Shark button and the player; none shown");
    return;
  }
  // Pulses between the button's present scale and 1, so it is visible only if those differ.
  // Ignoring the time scale keeps it going while game time is slowed or stopped.
  engine::Tween::Scale(button->gameObject(), glm::vec3(1.0f), kHintPulseSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::PingPong)
      .SetIgnoreTimeScale(true);

  if (player->handImage) {
    engine::GameObject& hand = player->handImage->gameObject();
    hand.SetActive(true);
    // Reparenting comes before the anchored position is set, because (60, -100) is meant relative
    // to the button.
    hand.transform().SetParent(&button->transform(), false);
    hand.transform().SetAsLastSibling();
    if (auto* rect = hand.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kHandAt);
  }
  if (player->huntingText) {
    player->huntingText->text = std::string(kSharkHint);
    player->huntingText->gameObject().SetActive(true);
  }
}
