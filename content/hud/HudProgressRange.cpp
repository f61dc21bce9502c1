/*
 * Each enable rereads the finish's world z; without a slider or a finish, nothing changes.
 */
#include "content/hud/HudProgressRange.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace content {

void HudProgressRange::OnEnable() {
  engine::Slider* bar = GetComponent<engine::Slider>();
  if (!bar || !finish) return;
  bar->SetMaxValue(finish->transform().position().z);
}

}  // namespace content
