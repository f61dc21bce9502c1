// Cost of one tween phase with many tweens running. The target: 10,000 tweens in at most 1 ms
// a frame (on a Release build).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

// A mix like a busy scene's: local moves on one axis, world moves, scales, spins and a few
// value tweens with callbacks; all endless so the count stays the same while measuring.
void StartMix(World& world, int count, float* sink) {
  const int objects = count / 5;
  for (int i = 0; i < objects; ++i) {
    GameObject& go = world.CreateObject("tweened");
    const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
    Tween::MoveLocalY(go, 1.0f, d).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);
    Tween::Move(go, glm::vec3(1.0f, 2.0f, 3.0f), d).SetEase(Ease::OutBack).SetLoop(LoopType::PingPong);
    Tween::Scale(go, glm::vec3(1.3f), d).SetLoop(LoopType::PingPong).SetIgnoreTimeScale();
    Tween::RotateBy(go, glm::vec3(0, 1, 0), 360.0f, 2.0f).SetEase(Ease::Linear).SetLoop(LoopType::Loop);
    if (i % 10 == 0)
      Tween::Value(go, 0.0f, 1.0f, d).SetLoop(LoopType::PingPong).OnUpdate([sink](float v) { *sink += v; });
    else
      Tween::RotateLocalZ(go, 30.0f, d).SetEase(Ease::InOutSine).SetLoop(LoopType::PingPong);
  }
}

void BM_TweenPhase(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  TweenManager& manager = world.AddSystem<TweenManager>();
  float sink = 0.0f;
  StartMix(world, static_cast<int>(state.range(0)), &sink);
  manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);  // queued tweens start
  for (auto _ : state) {
    manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["tweens"] = static_cast<double>(manager.count());
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(manager.count()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPhase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole headless frame with the tweens, for the share the rest of the loop takes.
void BM_FrameWithTweens(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.AddSystem<TweenManager>();
  float sink = 0.0f;
  StartMix(world, static_cast<int>(state.range(0)), &sink);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and cancelling: a burst of 1,000 short tweens made and stopped by object.
void BM_StartAndCancel(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  TweenManager& manager = world.AddSystem<TweenManager>();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(&world.CreateObject("burst"));
  for (auto _ : state) {
    for (GameObject* go : objects) Tween::PunchScale(*go, glm::vec3(1.3f), 0.4f).SetDelay(0.1f);
    manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    for (GameObject* go : objects) Tween::CancelAll(*go);
    manager.Advance(0.0f, 0.0f);
  }
}
BENCHMARK(BM_StartAndCancel)->Unit(benchmark::kMicrosecond);

}  // namespace
