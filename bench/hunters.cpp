// The frame cost of hunters standing far from their racers: a world with physics, tweens and
// animators, one floating racer-sized body, and N javelin hunters (each with six kinematic limb
// bodies and five joints) 50 m ahead that hunt no one in the scene. Compared with the same world
// without hunters, the difference is what idle hunters cost a frame.

#include <benchmark/benchmark.h>

#include "content/models/HunterModels.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"

namespace {

void IdleHunters(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::World world{1};
  world.AddSystem<engine::PhysicsWorld>();
  world.AddSystem<engine::TweenManager>();
  world.AddSystem<engine::AnimatorSystem>();
  engine::GameObject& racer = world.CreateObject("Racer");
  racer.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  racer.AddComponent<engine::CapsuleCollider>();
  const int hunters = static_cast<int>(state.range(0));
  for (int i = 0; i < hunters; ++i) {
    engine::GameObject& h = content::HunterModels::JavelinHunter(world, nullptr, 0);
    h.transform().SetPosition(
        {-2.5f + 2.5f * static_cast<float>(i % 3), 0.0f, 50.0f + 10.0f * static_cast<float>(i / 3)});
  }
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.counters["hunters"] = hunters;
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(IdleHunters)->Arg(0)->Arg(12)->Arg(48);

}  // namespace
