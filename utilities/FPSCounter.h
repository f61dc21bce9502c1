#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace PELLORA {

// Frames per second over half-second periods of real time, on the label of its own object.
class FPSCounter : public engine::Component {
 public:
  static constexpr float fpsMeasurePeriod = 0.5f;
  static constexpr std::string_view display = "{0} FPS";

  int m_FpsAccumulator = 0;
  double m_FpsNextPeriod = 0.0;
  int m_CurrentFps = 0;
  engine::Ref<engine::Text> m_Text;

  void Start() override;
  void Update() override;
};

}  // namespace PELLORA
