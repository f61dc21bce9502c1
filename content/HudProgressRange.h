#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace content {

// Sits on the race view's progress bar: when the race view first shows, the level built, the
// bar's maximum becomes the world z of the finish line, so the bar fills exactly at the finish
// whatever the course's length. The HUD controller sets the minimum and the value.
class HudProgressRange : public engine::Component {
 public:
  engine::Ref<engine::GameObject> finish;  // may be empty: the bar keeps its maximum

  void Start() override;
};

}  // namespace content
