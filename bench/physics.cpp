// One physics step of a race-sized scene through the engine (sync, Bullet step, write-back,
// contact hooks) against Bullet's own stepSimulation of the same scene built directly.
//
// Scene: 300 static ground tiles (3 lanes × 100 tiles of 4 × 1 × 4 m), 20 trigger gates across
// the lanes every 20 m, 3 capsule racers running at 10 m/s (one per lane, in a layer that does
// not meet itself, looping back at the end), and 60 loose 0.5 m boxes lying beside the racers'
// paths. Both worlds are settled for 200 steps before timing, so the loose boxes sleep in both.

#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpeed = 10.0f;
constexpr int kRows = 100;
constexpr float kLanes[3] = {-4.0f, 0.0f, 4.0f};
constexpr float kTrackEnd = kRows * 4.0f - 10.0f;
constexpr int kSettleSteps = 200;

glm::vec3 TilePosition(int i) { return {kLanes[i % 3], 0.0f, (i / 3) * 4.0f}; }
glm::vec3 GatePosition(int i) { return {0.0f, 2.0f, 10.0f + i * 20.0f}; }
glm::vec3 RacerStart(int i) { return {kLanes[i], 1.5f, 2.0f + i}; }
// Beside the lanes' middles, out of the racers' way; one every 6.6 m or so.
glm::vec3 PiecePosition(int i) { return {kLanes[i % 3] + ((i / 3) % 2 ? 1.5f : -1.5f), 0.75f, 5.0f + i * 6.5f}; }

// Counts contact hooks, so the engine's dispatch does real calls.
class HookCounter : public engine::Component {
 public:
  long long calls = 0;
  void OnTriggerEnter(engine::Collider&) override { ++calls; }
  void OnTriggerStay(engine::Collider&) override { ++calls; }
  void OnTriggerExit(engine::Collider&) override { ++calls; }
  void OnCollisionEnter(const engine::Collision&) override { ++calls; }
  void OnCollisionStay(const engine::Collision&) override { ++calls; }
  void OnCollisionExit(const engine::Collision&) override { ++calls; }
};

struct EngineScene {
  engine::World world;
  engine::PhysicsWorld& physics;
  std::vector<engine::Rigidbody*> racers;
  std::vector<HookCounter*> counters;

  EngineScene() : physics(world.AddSystem<engine::PhysicsWorld>()) {
    engine::Log::SetStderrEnabled(false);
    for (int i = 0; i < kRows * 3; ++i) {
      auto& go = world.CreateObject("Ground");
      go.SetTag("Ground");
      go.transform().SetPosition(TilePosition(i));
      go.AddComponent<engine::BoxCollider>().SetSize({4, 1, 4});
    }
    for (int i = 0; i < 20; ++i) {
      auto& go = world.CreateObject("Gate");
      go.transform().SetPosition(GatePosition(i));
      auto& box = go.AddComponent<engine::BoxCollider>();
      box.SetSize({12, 4, 0.2f});
      box.SetTrigger(true);
    }
    const int racerLayer = physics.LayerNamed("racer");
    physics.IgnoreLayerCollision(racerLayer, racerLayer);
    for (int i = 0; i < 3; ++i) {
      auto& go = world.CreateObject("Racer");
      go.transform().SetPosition(RacerStart(i));
      go.AddComponent<engine::CapsuleCollider>().SetLayer(racerLayer);
      auto& body = go.AddComponent<engine::Rigidbody>();
      body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      racers.push_back(&body);
      counters.push_back(&go.AddComponent<HookCounter>());
    }
    for (int i = 0; i < 60; ++i) {
      auto& go = world.CreateObject("Piece");
      go.transform().SetPosition(PiecePosition(i));
      go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      go.AddComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }

  void Step() {
    for (engine::Rigidbody* r : racers) {
      if (r->position().z > kTrackEnd) r->SetPosition({r->position().x, r->position().y, 2.0f});
      r->MovePosition(r->position() + glm::vec3(0, 0, kSpeed * kStep));
    }
    physics.Simulate(world, kStep);
    physics.DeliverContacts(world);
  }
};

// The same scene in plain Bullet, as a program using it directly would build it: statics as
// mass-0 bodies, triggers as objects without contact response, racers driven by velocity.
struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape tile{btVector3(2, 0.5f, 2)};
  btBoxShape gate{btVector3(6, 2, 0.1f)};
  btCapsuleShape capsule{0.5f, 1.0f};
  btBoxShape piece{btVector3(0.25f, 0.25f, 0.25f)};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> racers;

  // `tuned`: the settings the engine uses (static bounds updated only when moved, statics asleep).
  explicit BulletScene(bool tuned) {
    world.setGravity(btVector3(0, -9.81f, 0));
    if (tuned) world.setForceUpdateAllAabbs(false);
    constexpr int kRacerGroup = 1 << 6;
    auto at = [](const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); };
    for (int i = 0; i < kRows * 3; ++i) {
      auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &tile);
      body->setWorldTransform(at(TilePosition(i)));
      if (tuned) body->forceActivationState(ISLAND_SLEEPING);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    for (int i = 0; i < 20; ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&gate);
      o->setWorldTransform(at(GatePosition(i)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(
          o.get(), btBroadphaseProxy::SensorTrigger,
          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::SensorTrigger);
      objects.push_back(std::move(o));
    }
    for (int i = 0; i < 3; ++i) {
      btVector3 inertia;
      capsule.calculateLocalInertia(1.0f, inertia);
      auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &capsule, inertia);
      body->setWorldTransform(at(RacerStart(i)));
      body->setAngularFactor(0.0f);
      world.addRigidBody(body.get(), kRacerGroup, btBroadphaseProxy::AllFilter ^ kRacerGroup);
      racers.push_back(body.get());
      objects.push_back(std::move(body));
    }
    for (int i = 0; i < 60; ++i) {
      btVector3 inertia;
      piece.calculateLocalInertia(1.0f, inertia);
      auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &piece, inertia);
      body->setWorldTransform(at(PiecePosition(i)));
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }

  ~BulletScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void Step() {
    for (btRigidBody* r : racers) {
      btTransform t = r->getWorldTransform();
      if (t.getOrigin().z() > kTrackEnd) {
        t.getOrigin().setZ(2.0f);
        r->setWorldTransform(t);
      }
      btVector3 v = r->getLinearVelocity();
      v.setZ(kSpeed);
      r->setLinearVelocity(v);
      r->activate(true);
    }
    world.stepSimulation(kStep, 0);
  }
};

void BM_EngineStep(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) scene.Step();
  long long calls = 0;
  for (auto* c : scene.counters) calls += c->calls;
  state.counters["hooks/step"] = benchmark::Counter(static_cast<double>(calls) / (state.iterations() + kSettleSteps));
}
BENCHMARK(BM_EngineStep);

void BM_BulletStepDefaults(benchmark::State& state) {
  BulletScene scene(false);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_BulletStepDefaults);

void BM_BulletStepEngineSettings(benchmark::State& state) {
  BulletScene scene(true);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_BulletStepEngineSettings);

// The engine's step and plain Bullet's, interleaved step by step so that changes in the machine's
// load hit both alike; the counters give each one's mean and their ratio.
void BM_InterleavedRatio(benchmark::State& state) {
  EngineScene engine;
  BulletScene bullet(state.range(0) != 0);
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0.0;
  double bulletSeconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.Step();
    const auto t1 = Clock::now();
    bullet.Step();
    const auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineSeconds / n * 1e6;
  state.counters["bullet_us"] = bulletSeconds / n * 1e6;
  state.counters["ratio"] = engineSeconds / bulletSeconds;
}
// 0: Bullet with its defaults; 1: Bullet with the engine's settings.
BENCHMARK(BM_InterleavedRatio)->Arg(0)->Arg(1);

}  // namespace
