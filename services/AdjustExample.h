#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// A second start-up of the attribution SDK, with the app token set in the scene.
class AdjustExample : public engine::Component {
 public:
  static constexpr std::string_view kReceiverName = "Adjust";

  std::string androidAppToken;  // a setting
  std::string iOSAppToken;      // a setting; not used

  void Start() override;

  void InitAdjust(const std::string& adjustAppToken);
};
