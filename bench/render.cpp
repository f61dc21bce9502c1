// The render test scene (three racers, ten course zones, fifteen animal buttons and a label) at
// 540 × 960, drawn by Mesa's software rasteriser when there is no GPU. A frame must take at most
// 16.7 ms for 60 fps. The Time column is wall-clock milliseconds per frame, including waiting for
// the rasteriser; "cores" is what `nproc` would say. BM_GameRace draws the game itself: the real
// scene of the longest level raced by the perfect bot, HUD included, a frame of game time each.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <map>
#include <memory>
#include <string>

#include "LongestLevel.h"
#include "app/GameWorld.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "flow/Progress.h"
#include "flow/SequenceLoader.h"
#include "tests/render/RenderTestScene.h"

namespace {

struct Rig {
  engine::Window window;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Renderer> renderer;
  std::string why;
  bool ok = false;
};

// One window per sample count, made on first use and kept for the run.
Rig& TheRig(int samples) {
  static std::map<int, std::unique_ptr<Rig>> rigs;
  auto& slot = rigs[samples];
  if (!slot) {
    slot = std::make_unique<Rig>();
    Rig& r = *slot;
    r.ok = render_scene::OpenTestWindow(r.window, r.why, 540, 960, samples);
    if (r.ok) {
      r.world = std::make_unique<engine::World>(1);
      render_scene::BuildWorld(*r.world);
      r.renderer = std::make_unique<engine::Renderer>(r.window);
      r.renderer->ui().SetSprites(content::AnimalIcons::AtlasSprites());  // the HUD's icons
      r.ok = r.renderer->ready();
    }
  }
  return *slot;
}

// Cores this process may run on, as `nproc` counts them.
int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
}

void Run(benchmark::State& state, Rig& rig, engine::World& world) {
  engine::Renderer& r = *rig.renderer;
  for (int i = 0; i < 3; ++i) r.Draw(world);  // warm up: uploads, text, shader variants
  glFinish();
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    r.Draw(world);
    glFinish();  // the rasteriser works behind the calls; count its time too
  }
  state.counters["cores"] = Cores();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = r.stats().drawCalls;
  state.counters["triangles"] = r.stats().triangles;
  state.SetLabel(rig.window.glRenderer() + " via " + rig.window.videoDriver());
}

void BM_RenderTestScene(benchmark::State& state, int samples, bool hud) {
  Rig& rig = TheRig(samples);
  if (!rig.ok) {
    state.SkipWithError(("no GL context: " + rig.why).c_str());
    return;
  }
  const glm::vec2 size(rig.window.windowSize());
  if (hud)
    rig.renderer->SetUiSource([size] { return render_scene::BuildHud(size, true).list; });
  else
    rig.renderer->SetUiSource(nullptr);
  Run(state, rig, *rig.world);
}

// Clearing and swapping only: the floor under every frame.
void BM_EmptyFrame(benchmark::State& state) {
  Rig& rig = TheRig(0);
  if (!rig.ok) {
    state.SkipWithError(("no GL context: " + rig.why).c_str());
    return;
  }
  engine::World empty(1);
  rig.renderer->SetUiSource(nullptr);
  Run(state, rig, empty);
}

struct GameRig {
  engine::Window window;  // before the world: the world's renderer draws into it
  std::unique_ptr<engine::World> world;
  std::string why;
  bool ok = false;
};

void BM_GameRace(benchmark::State& state) {
  static GameRig rig;
  if (!rig.world) {
    rig.ok = render_scene::OpenTestWindow(rig.window, rig.why, 540, 960, 0);
    if (rig.ok) {
      engine::Log::SetStderrEnabled(false);
      rig.world = std::make_unique<engine::World>(7);
      app::GameWorldOptions options;
      options.headless = true;  // no sound device; the window still draws
      options.window = &rig.window;
      options.autoplay = app::AutoplayMode::Perfect;
      options.ads = app::AdsMode::Decline;
      app::GameWorld::AddSystems(*rig.world, options);
      Progress::Of(*rig.world).SetLevelManager(LongestLevel());
      rig.world->LoadSceneNow(content::GameScene::kIndex);
      // Into the race: the bot taps to start, the racers set off.
      for (int i = 0; i < 180; ++i) rig.world->Frame(1.0 / 60.0);
      glFinish();
    }
  }
  if (!rig.ok) {
    state.SkipWithError(("no GL context: " + rig.why).c_str());
    return;
  }
  engine::Renderer* r = rig.world->GetSystem<engine::Renderer>();
  for (auto _ : state) {
    rig.world->Frame(1.0 / 60.0);  // the renderer is one of the world's systems: it draws and swaps
    glFinish();
  }
  state.counters["cores"] = Cores();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = r->stats().drawCalls;
  state.counters["triangles"] = r->stats().triangles;
  state.SetLabel(rig.window.glRenderer() + " via " + rig.window.videoDriver());
}

BENCHMARK(BM_GameRace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_RenderTestScene, scene_and_hud, 0, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderTestScene, scene_only, 0, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderTestScene, scene_and_hud_msaa4, 4, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
