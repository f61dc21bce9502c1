#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Template.h"
#include "flow/GameManager.h"

namespace content {

// The toast template: a dark pill with one label, placed above the screen's centre, and an
// animator whose clip "Notification" pops it in, holds it and fades it out while it rises.
class HudToast {
 public:
  static constexpr std::string_view kClipName = GameManager::kNotificationClip;
  static constexpr float kClipSeconds = 1.5f;
  static constexpr glm::vec2 kPosition{0.0f, 460.0f};  // anchored at the canvas centre
  static constexpr float kRise = 80.0f;                // canvas units while fading out

  static engine::Template Make();
};

}  // namespace content
