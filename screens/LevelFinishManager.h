#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

// Counts the crossings of the finish gate in this load: the player's place is 1 + the rivals
// that crossed before it.
class LevelFinishManager : public engine::Component {
 public:
  static LevelFinishManager* Instance() { return engine::SceneInstance<LevelFinishManager>::Get(); }

  int positionCounter = 0;
};
