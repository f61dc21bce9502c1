#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "utilities/Singleton.h"

namespace engine {
class Text;
}  // namespace engine

namespace PELLORA {

// An on-screen play clock "mm : ss" in game time; it stands still until ResumeTimer().
class Timer : public Singleton<Timer> {
 public:
  float gameTimer = 0.0f;
  engine::Ref<engine::Text> timerText;

  // Its own creation hook (in place of the base's): takes the label and stops the clock.
  void Awake() override;
  void Update() override;
  void PauseTimer() { SetEnabled(false); }
  void ResumeTimer() { SetEnabled(true); }

  // "{0:00} : {1:00}" of the minutes (hours dropped) and seconds of `seconds`.
  static std::string Format(float seconds);
};

}  // namespace PELLORA
