#pragma once

#include <glm/glm.hpp>

namespace content {

// The HUD's palette: saturated, light-on-dark where text sits on a button, dark on white cards.
// Components are r, g, b, a in 0..1.
struct HudColors {
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kInk{0.13f, 0.14f, 0.26f, 1.0f};       // text on white cards
  static constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};         // popup cards
  static constexpr glm::vec4 kShade{0.02f, 0.03f, 0.10f, 0.62f};    // dims the race behind popups
  static constexpr glm::vec4 kPill{0.05f, 0.08f, 0.22f, 0.55f};     // counters over the 3D view
  static constexpr glm::vec4 kGo{0.20f, 0.80f, 0.30f, 1.0f};        // play, continue, try again
  static constexpr glm::vec4 kAccent{1.0f, 0.55f, 0.10f, 1.0f};     // reward and video offers
  static constexpr glm::vec4 kBlue{0.16f, 0.55f, 1.0f, 1.0f};       // toggles, level badges
  static constexpr glm::vec4 kMuted{0.55f, 0.58f, 0.66f, 1.0f};     // a toggle that is off
  static constexpr glm::vec4 kDanger{0.95f, 0.26f, 0.30f, 1.0f};    // loss titles
  static constexpr glm::vec4 kGold{1.0f, 0.82f, 0.12f, 1.0f};       // gold counter and stars
  static constexpr glm::vec4 kTitle{1.0f, 0.93f, 0.25f, 1.0f};      // the game title
  static constexpr glm::vec4 kTrack{0.05f, 0.08f, 0.22f, 0.45f};    // empty part of a bar
  static constexpr glm::vec4 kAnimalTile{1.0f, 1.0f, 1.0f, 0.96f};  // behind an animal icon
};

}  // namespace content
