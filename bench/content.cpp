// Cost of the course content: building a level's worth of pieces, models and decoration (the
// first load of a world paints its textures; later loads reuse them), and a physics step of a
// whole course with three racers on it.
#include <benchmark/benchmark.h>

#include "content/course/CourseProps.h"
#include "content/course/EnvironmentDecor.h"
#include "content/course/TrackPieces.h"
#include "content/models/AnimalModels.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "flow/CourseMeasures.h"

namespace {

// A long level: nine stretches of every kind, the finish, every environment and three racers'
// fifteen models.
constexpr Animals kLevel[] = {Animals::Leopard,  Animals::Shark,   Animals::Monkey, Animals::Snake, Animals::Elephant,
                              Animals::Squirrel, Animals::Penguin, Animals::Bird,   Animals::Camel};

// Lays the pieces end to end along z: `at` is where the next piece starts, and each piece moves it
// on by its own length. The finish line, bonus levels, decoration and models follow, all into the
// world given, so the caller must have added the systems first.
void BuildLevel(engine::World& world, const content::TrackPieces& pieces,
                const std::shared_ptr<engine::Material>& track, const std::shared_ptr<engine::Material>& side) {
  glm::vec3 at(0.0f);
  for (Animals a : kLevel) {
    // Raised before the piece is placed, so the monkey stretch itself sits higher. Nothing lowers
    // `at` again: the six stretches after it and the finish line keep the lift.
    if (a == Animals::Monkey) at.y += course_measures::kMonkeyLift;
    pieces.For(a).Instantiate(world).transform().SetPosition(at);
    at.z += pieces.Length(a);
  }
  // By now z is the sum of all nine lengths, the far end of the last stretch.
  content::CourseProps::BuildFinishLine(world, nullptr, track, side).transform().SetPosition(at);
  content::CourseProps::BuildBonusLevels(world, nullptr);
  for (int e = 0; e < PELLORA::kEnvironmentTypeCount; ++e)
    content::EnvironmentDecor::Build(world, static_cast<PELLORA::EnvironmentType>(e));
  for (int racer = 0; racer < 3; ++racer)
    for (int i = 0; i < kAnimalCount; ++i) content::AnimalModels::Build(world, static_cast<Animals>(i));
}

struct Materials {
  std::shared_ptr<engine::Material> track = engine::Material::Create("track", glm::vec4(0.8f));
  std::shared_ptr<engine::Material> side = engine::Material::Create("side", glm::vec4(0.6f));
};

// Every pass makes a new world, so the time covers adding the systems, the build and, at the end
// of the loop body, tearing the world down. The materials and pieces are made once, outside the
// timing.
void BM_BuildLevelFirstLoad(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Materials m;
  const content::TrackPieces pieces(m.track, m.side);
  for (auto _ : state) {
    engine::World world(1);
    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::AnimatorSystem>();
    BuildLevel(world, pieces, m.track, m.side);
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_BuildLevelFirstLoad)->Unit(benchmark::kMillisecond);

// One world is kept and its scene loaded again and again. The scene's builder captures the
// materials and pieces by reference, so they are declared before the world and outlive it.
void BM_BuildLevelReload(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Materials m;
  const content::TrackPieces pieces(m.track, m.side);
  engine::World world(1);
  world.AddSystem<engine::PhysicsWorld>();
  world.AddSystem<engine::AnimatorSystem>();
  world.RegisterScene(0, [&](engine::World& w) { BuildLevel(w, pieces, m.track, m.side); });
  // An untimed load first, so that each timed one replaces a scene already built.
  world.LoadSceneNow(0);
  for (auto _ : state) {
    world.LoadSceneNow(0);
    benchmark::DoNotOptimize(world.objectCount());
  }
  // Read after the loop: the object count left by the last load, not a total over the passes.
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_BuildLevelReload)->Unit(benchmark::kMillisecond);

void BM_CourseFrameWithThreeRacers(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  Materials m;
  const content::TrackPieces pieces(m.track, m.side);
  engine::World world(1);
  world.AddSystem<engine::PhysicsWorld>();
  world.AddSystem<engine::AnimatorSystem>();
  BuildLevel(world, pieces, m.track, m.side);
  // Side by side at z = 2 near the start of the first stretch, 2.5 apart. Nothing drives them
  // forward; frozen rotation keeps the capsules from tipping over.
  for (float x : {0.0f, -2.5f, 2.5f}) {
    engine::GameObject& racer = world.CreateObject("Racer");
    racer.transform().SetPosition({x, 0.0f, 2.0f});
    racer.AddComponent<engine::CapsuleCollider>().SetCenter({0.0f, 1.0f, 0.0f});
    racer.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  }
  // Half a second of game time (30 frames of 1/60 s) runs untimed, keeping the first frames' setup
  // and the racers' settling out of the result.
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_CourseFrameWithThreeRacers)->Unit(benchmark::kMicrosecond);

}  // namespace
