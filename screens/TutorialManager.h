#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "racers/Animals.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The tutorial hint of a track piece: the player's racer that runs into it in another form than
// `_AnimalTutorial` finds the game stopped, a hand on that animal's button and only that button
// pressable. The HUD's OnCompleteTutorial, called by the animal buttons, resumes the race.
class TutorialManager : public engine::Component {
 public:
  static constexpr std::string_view kPromptText = "轻敲变成";
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr glm::vec2 kHandOffset{60.0f, -100.0f};
  static constexpr float kPulseSeconds = 0.3f;

  Animals _AnimalTutorial = Animals::Leopard;
  bool isTriggered = false;

  void OnTriggerEnter(engine::Collider& other) override;
  // Points the HUD's hand at `button` and stops the game until a button press.
  void OnAnimateButton(engine::GameObject& button);
};
