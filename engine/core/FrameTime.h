#pragma once

#include <cstdint>

namespace engine {

// Clock values of the current frame. Seconds throughout; "scaled" values follow timeScale.
struct FrameTime {
  static constexpr float kFixedDeltaTime = 0.02f;      // one physics step of scaled time
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // longer real frames are clamped

  float timeScale = 1.0f;
  float deltaTime = 0.0f;             // min(real, 1/3 s) × timeScale
  float unscaledDeltaTime = 0.0f;     // min(real, 1/3 s)
  double time = 0.0;                  // scaled seconds since the world started
  double unscaledTime = 0.0;          // clamped real seconds since the world started
  double realtimeSinceStartup = 0.0;  // unclamped real seconds
  int64_t frameCount = 0;             // frames begun; the first frame is 1
  int targetFrameRate = 60;
  int physicsStepsThisFrame = 0;
};

}  // namespace engine
