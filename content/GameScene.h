#pragma once

#include "engine/core/World.h"
#include "flow/AttemptRecord.h"

namespace content {

// Scene 0, the game scene: registered with the world, rebuilt at every level attempt.
class GameScene {
 public:
  static constexpr int kIndex = 0;

  static void Register(engine::World& world);
  static void Build(engine::World& world);
  // The running attempt as the report sees it.
  static AttemptRecord Describe(engine::World& world);

 private:
  // Every object of the scene, its creation hooks run at the end.
  static void Wire(engine::World& world);
};

}  // namespace content
