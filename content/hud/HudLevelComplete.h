#pragma once

#include "content/hud/HudHandles.h"

namespace engine {
class World;
}

namespace content {

// The level-complete screen: a dark backdrop, the card with the stars, the rating word and the
// gold earned, the animal unlock bar over the card's foot, the unlock celebration, the
// double-coins and claim offers and the continue button; and the coin fly into the gold counter.
class HudLevelComplete {
 public:
  // Gold each star earns, twice over.
  static constexpr int kCoinAddPerStar = 100;
  // Card, as the screen's child 2: centre height and full height in canvas units.
  static constexpr float kCardY = 100.0f;
  static constexpr float kCardHeight = 1140.0f;

  static void Build(engine::World& world, UIManager& ui, HudHandles& hud);
  // The coin fly; after the gold counter, its destination, is built.
  static void BuildCoinFly(engine::World& world, UIManager& ui);
};

}  // namespace content
