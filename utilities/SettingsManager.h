#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace PELLORA {

class GameSettings;

// The library's settings controls: a sound switch (the global audio pause), a haptics switch
// and three links of the settings asset, opened through the engine's safe link opener.
class SettingsManager : public engine::Component {
 public:
  // Pauses all audio exactly while the settings' soundStatus is on; haptics follow vibrateStatus.
  void Start() override;

  void ToggleSound();
  void ToggleVibrate();
  void OpenPrivacyPolicy();
  void OpenAppURL();
  void OpenMoreGames();

 private:
  void Open(std::string_view url);
};

}  // namespace PELLORA
