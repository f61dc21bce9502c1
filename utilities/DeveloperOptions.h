#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}  // namespace engine

namespace PELLORA {

// The hidden developer mode: holding the hidden trigger for five seconds in all (separate holds
// add up) opens the password panel; the settings' password switches the mode on.
class DeveloperOptions : public engine::Component {
 public:
  static inline engine::Event<bool> OnSwitchedDevMode;
  static constexpr float _delay = 5.0f;
  // The developer password, from the settings; empty: no password opens the mode.
  static inline std::string Password;

  float _timer = 0.0f;
  bool _isLogin = false;
  engine::Ref<engine::GameObject> _loginPanel;
  engine::Ref<engine::GameObject> _devModeOffButton;
  engine::Ref<engine::InputField> _passwordInputField;

  bool IsDown() const { return isDown_; }
  void SetIsDown(bool down) { isDown_ = down; }

  // Takes the password from the settings asset.
  void Awake() override;
  void Update() override;
  void OnLoginButtonClick();
  void OnCancelButtonClick();
  void SwitchOffDeveloperMode();

 private:
  bool isDown_ = false;
};

}  // namespace PELLORA
