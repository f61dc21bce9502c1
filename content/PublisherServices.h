#pragma once

#include "content/hud/HudHandles.h"
#include "engine/core/World.h"

namespace content {

// The publisher's components of the game scene: the kit manager, the attribution start-up, the
// remote sequence test with its debug buttons, the consent watcher with its privacy button, the
// tracking prompt and the banner controller. Their settings (tokens, ad unit ids) are left empty
// here: they come from the game's settings.
class PublisherServices {
 public:
  static constexpr const char* kSequenceButtons[] = {"1", "2", "3", "4"};

  static void Build(engine::World& world, const HudHandles& hud);
};

}  // namespace content
