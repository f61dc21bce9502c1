/*
 * Polls a button each frame and reports only changes of its held state; a missing or inactive
 * button counts as released.
 */
#include "content/hud/HoldTrigger.h"

#include "engine/ui/Button.h"
#include "utilities/DeveloperOptions.h"

namespace content {

void HoldTrigger::Update() {
  const engine::Button* button = trigger.get();
  const bool held = button && button->pressed() && button->gameObject().activeInHierarchy();
  if (held == held_) return;
  held_ = held;
  if (PELLORA::DeveloperOptions* o = options.get()) o->SetIsDown(held);
}

}  // namespace content
