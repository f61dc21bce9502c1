/*
 * Adds up game time while the component is enabled and shows it on the label, if one was found.
 */
#include "utilities/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace PELLORA {

void Timer::Awake() {
  if (auto* label = GetComponent<engine::Text>()) timerText = *label;
  SetEnabled(false);
}

void Timer::Update() {
  gameTimer += world().time().deltaTime;
  if (engine::Text* label = timerText.get()) label->text = Format(gameTimer);
}

std::string Timer::Format(float seconds) {
  // 3725 seconds give 62 minutes, which wrap to 2, with 5 seconds left over: "02 : 05".
  const int minutes = static_cast<int>(seconds / 60.0f) % 60;
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  return fmt::format("{:02} : {:02}", minutes, rest);
}

}  // namespace PELLORA
