/*
 * Turns the player's touch of a trigger into one forced button press. OnTriggerEnter records the
 * asked animal in the HUD, picks that animal's button by index and passes it to OnAnimateButton,
 * which moves the hand, starts the pulse, locks the other animal buttons and pauses the game. The
 * two sides share state through the HUD, whose isTutorial flag is raised before the button is
 * looked up.
 */
#include "screens/TutorialManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/UIManager.h"

void TutorialManager::OnTriggerEnter(engine::Collider& other) {
  if (isTriggered || !other.gameObject().CompareTag(kPlayerTag)) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Set only once a HUD is found, so a touch without one leaves the hint able to fire later.
  isTriggered = true;
  ui->isTutorial = true;
  ui->_AnimalTutorial = _AnimalTutorial;
  // Already in the asked form: no prompt; the next button press just clears the flag.
  if (const Player* player = Player::Instance(); player && player->currentAnimal == _AnimalTutorial) return;

  const auto index = static_cast<size_t>(AnimalIndex(_AnimalTutorial));
  if (index >= ui->animalButtons.size() || !ui->animalButtons[index]) {
    engine::Log::Warning("TutorialManager: the HUD has no button for " + std::string(AnimalName(_AnimalTutorial)) +
                         "; the hint is skipped.");
    // Takes back the flag raised above, since the game was not paused and no button was singled
    // out; isTriggered stays set, so the hint is not tried again.
    ui->isTutorial = false;
    return;
  }
  OnAnimateButton(ui->animalButtons[index]->gameObject());
  if (engine::Text* prompt = ui->tutorialText.get())
    prompt->text = std::string(kPromptText) + std::string(AnimalName(_AnimalTutorial));
}

void TutorialManager::OnAnimateButton(engine::GameObject& button) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  engine::GameObject* hand = ui->handImage.get();
  if (hand) {
    hand->transform().SetLocalScale(glm::vec3(1.0f));
    hand->SetActive(true);
    hand->transform().SetParent(&button.transform(), true);
  }
  ui->activeButton = button;
  // The button pulses on real time: the game stands still until it is pressed.
  engine::Tween::Scale(button, glm::vec3(1.0f), kPulseSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::PingPong)
      .SetIgnoreTimeScale();
  if (hand)
    if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kHandOffset);
  if (engine::Text* prompt = ui->tutorialText.get()) prompt->gameObject().SetActive(true);
  // Lock all first, then free the asked one: in the other order this loop would lock it too, and
  // the paused game would have no animal button to press.
  for (const engine::Ref<engine::Button>& b : ui->animalButtons)
    if (engine::Button* animalButton = b.get()) animalButton->interactable = false;
  if (auto* asked = button.GetComponent<engine::Button>()) asked->interactable = true;
  if (GameManager* game = GameManager::Instance()) game->PauseGame();
}
