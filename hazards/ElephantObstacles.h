#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// An obstacle slot of a course piece: one of its variants is shown. The last variant is the
// hunters' place, shown when the level build sets `isHunter` before the slot's start; the
// others are the plain obstacle sets. The course piece shows variant 0 until the slot picks.
class ElephantObstacles : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> obstacles;  // the variants, in child order
  bool isHunter = false;
};
