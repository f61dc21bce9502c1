#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// What Escape does when no popup is open: on the main page it quits; in a race it pauses the
// game and its sound and asks (`panel`, hidden until then), so one stray key never throws a race
// away. Every way out commits the stored progress first.
class QuitPrompt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // the question with its QUIT and RESUME buttons

  // Listens to the UI system's Escape-with-no-popup.
  void Awake() override;

  void OnEscape();
  // Commits the store and asks the world to end.
  void Quit();
  // Hides the question and lets the race go on at the pace it had.
  void Resume();
  bool asking() const { return asking_; }

 private:
  bool asking_ = false;
  float heldTimeScale_ = 1.0f;
};
