// A whole headless level attempt of the longest level, and the scene load with its level build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

#include "LongestLevel.h"
#include "app/GameWorld.h"
#include "content/GameScene.h"
#include "content/audio/GameSounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"
#include "flow/SequenceLoader.h"

namespace {

void BM_WholeLevelAttempt(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int index = LongestLevel();
  // The clips are made once a run, at the first load (headless, their samples never are).
  for (std::string_view name : content::GameSounds::Names()) content::GameSounds::Get(name);
  double gameSeconds = 0.0;
  for (auto _ : state) {
    engine::World world(7);
    app::GameWorldOptions options;
    options.autoplay = app::AutoplayMode::Perfect;
    // Offers declined, as in the every-level run: an accepted bonus-level offer would reload the
    // scene before the race and end the attempt there.
    options.ads = app::AdsMode::Decline;
    app::GameWorld::AddSystems(world, options);
    Progress::Of(world).SetLevelManager(index);
    world.LoadSceneNow(content::GameScene::kIndex);
    const int loads = world.sceneLoadCount();
    const double start = world.time().time;
    while (world.sceneLoadCount() == loads && world.time().time - start < 600.0) world.Frame(1.0 / 60.0);
    gameSeconds = world.time().time - start;
  }
  state.counters["gameSeconds"] = gameSeconds;
  // Game seconds per wall-clock second of one attempt: the "times faster than real time".
  state.counters["realTimeFactor"] =
      benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["levelIndex"] = index;
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_WholeLevelAttempt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SceneLoadWithLevelBuild(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::World world(7);
  app::GameWorld::AddSystems(world, {});
  Progress::Of(world).SetLevelManager(LongestLevel());
  world.LoadSceneNow(content::GameScene::kIndex);
  for (auto _ : state) {
    world.LoadScene(content::GameScene::kIndex);  // outside a frame: at once
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SceneLoadWithLevelBuild)->Unit(benchmark::kMillisecond);

}  // namespace
