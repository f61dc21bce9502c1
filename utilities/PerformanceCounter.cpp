#include "utilities/PerformanceCounter.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

void PerformanceCounter::Update() {
  const engine::FrameTime& time = world().time();
  gameTimer += time.deltaTime;
  deltaTime += (time.unscaledDeltaTime - deltaTime) * kSmoothing;
  if (engine::Text* label = frameRateText.get()) label->text = Format(deltaTime, gameTimer);
}

std::string PerformanceCounter::Format(float smoothedDelta, float playSeconds) {
  // Before the first frame has been timed there is no rate to show.
  const float fps = smoothedDelta > 0.0f ? 1.0f / smoothedDelta : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps \nTime: {:05.2f}", smoothedDelta * 1000.0f, fps, playSeconds);
}
