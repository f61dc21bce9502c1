/*
 * Update adds up the time the trigger is held and opens the login panel; the button handlers then
 * check the password or close the panel. _isLogin is set when the panel opens, not when the
 * password is accepted, and stops the counting until cancelling or switching the mode off clears
 * it.
 */
#include "utilities/DeveloperOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "utilities/GameSettings.h"

namespace PELLORA {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void DeveloperOptions::Awake() {
  if (const GameSettings* settings = GameSettings::Instance()) Password = settings->developerPassword;
}

void DeveloperOptions::Update() {
  if (_isLogin || !isDown_) return;
  _timer += world().time().deltaTime;
  if (_timer < _delay) return;
  // Cleared along with the timer, so after a cancel the trigger must be set down again before time
  // counts.
  isDown_ = false;
  _timer = 0.0f;
  Show(_loginPanel, true);
  if (engine::InputField* field = _passwordInputField.get()) field->Focus();
  _isLogin = true;
}

void DeveloperOptions::OnLoginButtonClick() {
  engine::InputField* field = _passwordInputField.get();
  // An empty password would let anyone in.
  if (field && !Password.empty() && field->text() == Password) {
    OnSwitchedDevMode.Raise(true);
    Show(_loginPanel, false);
    Show(_devModeOffButton, true);
    field->Blur();
  }
  if (field) field->Clear();
}

void DeveloperOptions::OnCancelButtonClick() {
  Show(_loginPanel, false);
  if (engine::InputField* field = _passwordInputField.get()) field->Blur();
  _isLogin = false;
}

void DeveloperOptions::SwitchOffDeveloperMode() {
  OnSwitchedDevMode.Raise(false);
  _isLogin = false;
  Show(_devModeOffButton, false);
}

}  // namespace PELLORA
