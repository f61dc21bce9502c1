// Frame cost of the engine core: a scene of many objects with one frame-hook component each.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override { angle += world().time().deltaTime * 90.0f; }
};

// Resumes once every 0.25 s, about one frame in fifteen at 60 frames a second, so the benchmark
// mostly measures routines that are still waiting.
struct Waiter : engine::Component {
  engine::Routine Loop() {
    for (;;) co_await engine::WaitSeconds{0.25};
  }
  void Start() override { StartCoroutine(Loop()); }
};

void BM_FrameWithFrameHooks(benchmark::State& state) {
  engine::World world(1);
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<Spinner>();
  // An untimed first frame keeps one-off start-up work out of the measurement.
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  // One item is one object's update in one frame: with 5000 objects, ten iterations count as
  // 50000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithFrameHooks)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
  engine::World world(1);
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<Waiter>();
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
  engine::World world(1);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) world.Destroy(world.CreateObject("o").AddComponent<Spinner>().gameObject());
    // Timed together with the 100 create-and-destroy pairs, so any cleanup left to the frame is
    // counted and cannot pile up between iterations.
    world.Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
