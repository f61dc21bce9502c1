/*
 * Counts frames and, at the end of each period, turns the count into a rate for the label.
 */
#include "utilities/FPSCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace PELLORA {

void FPSCounter::Start() {
  m_FpsNextPeriod = world().time().realtimeSinceStartup + fpsMeasurePeriod;
  if (auto* label = GetComponent<engine::Text>()) m_Text = *label;
}

void FPSCounter::Update() {
  ++m_FpsAccumulator;
  if (world().time().realtimeSinceStartup <= m_FpsNextPeriod) return;
  // Scales the count to a full second: 30 frames in a 0.5 second period show as 60.
  m_CurrentFps = static_cast<int>(m_FpsAccumulator / fpsMeasurePeriod);
  m_FpsAccumulator = 0;
  m_FpsNextPeriod += fpsMeasurePeriod;
  if (engine::Text* label = m_Text.get()) label->text = std::to_string(m_CurrentFps) + " FPS";
}

}  // namespace PELLORA
