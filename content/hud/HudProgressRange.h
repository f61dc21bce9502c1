#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace content {

// Sits on the race view's progress bar: whenever the race view shows (the level is built by
// then), the bar's maximum becomes the world z of the finish line, so the bar fills exactly at
// the finish whatever the course's length. The HUD controller sets the minimum and the value.
class HudProgressRange : public engine::Component {
 public:
  engine::Ref<engine::GameObject> finish;  // may be empty: the bar keeps its maximum

  void OnEnable() override;
};

}  // namespace content
