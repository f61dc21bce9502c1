#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// Smoothed frame time, frame rate and scaled play time on a label.
class PerformanceCounter : public engine::Component {
 public:
  static constexpr float kSmoothing = 0.1f;

  float deltaTime = 0.0f;  // seconds, an exponential moving average of unscaled frame times
  engine::Ref<engine::Text> frameRateText;
  float gameTimer = 0.0f;  // seconds of scaled time

  void Update() override;

  // "{0:0.0} ms ({1:0.} fps \nTime: {2}" with the play time as "00.00".
  static std::string Format(float smoothedDelta, float playSeconds);
};
