/*
 * Hides the listed objects on waking, then switches them at each developer-mode event, skipping
 * references that no longer resolve.
 */
#include "content/hud/DeveloperModeShown.h"

#include "utilities/DeveloperOptions.h"

namespace content {

void DeveloperModeShown::Awake() {
  Show(false);
  PELLORA::DeveloperOptions::OnSwitchedDevMode.Add(*this, [this](bool on) { Show(on); });
}

void DeveloperModeShown::Show(bool on) {
  for (const auto& object : objects)
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace content
