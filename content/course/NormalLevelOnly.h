#pragma once

#include "engine/core/Component.h"

namespace content {

// For course objects that only a normal level has (the start ground, the finish line): before
// the first frame of a bonus level, whose course lies in the same place, it hides its object.
class NormalLevelOnly : public engine::Component {
 public:
  void Start() override;
  // Hides the object now when this load is a bonus level.
  void Apply();
};

}  // namespace content
