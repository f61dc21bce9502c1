#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Everything a run produced: every body's pose after each frame, and every hook in order.
struct Trace {
  std::vector<glm::vec3> poses;
  std::vector<std::string> hooks;
};

class Recorder : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter(Collider& other) override { out->push_back(name() + " enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { out->push_back(name() + " exit " + other.name()); }
  void OnCollisionEnter(const Collision& c) override { out->push_back(name() + " hit " + c.collider->name()); }
};

// A small race: three racers through gates past a heap of pieces blown apart on the way. Objects
// are made in a fixed order; where they land in memory differs from run to run.
Trace RunRace(int padding) {
  Log::SetStderrEnabled(false);
  World world(7);
  world.AddSystem<PhysicsWorld>();
  std::vector<std::unique_ptr<int[]>> noise;
  for (int i = 0; i < padding; ++i) noise.push_back(std::make_unique<int[]>(static_cast<size_t>(17 * i + 3)));
  Trace trace;
  auto box = [&](const std::string& name, glm::vec3 p, glm::vec3 size, bool trigger) -> GameObject& {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(p);
    auto& b = go.AddComponent<BoxCollider>();
    b.SetSize(size);
    b.SetTrigger(trigger);
    go.AddComponent<Recorder>().out = &trace.hooks;
    return go;
  };
  box("Floor", {0, 0, 20}, {12, 1, 60}, false);
  for (int g = 0; g < 4; ++g) box("Gate" + std::to_string(g), {0, 2, 5.0f + g * 8}, {12, 4, 0.1f}, true);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& piece =
        box("Piece" + std::to_string(i), {(i % 4) - 1.5f, 1.0f + (i / 4) * 0.5f, 12}, {0.4f, 0.4f, 0.4f}, false);
    bodies.push_back(&piece.AddComponent<Rigidbody>());
  }
  std::vector<Rigidbody*> racers;
  for (int i = 0; i < 3; ++i) {
    GameObject& go = world.CreateObject("Racer" + std::to_string(i));
    go.transform().SetPosition({-3.0f + 3.0f * i, 1.5f, 0});
    go.AddComponent<CapsuleCollider>();
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    go.AddComponent<Recorder>().out = &trace.hooks;
    racers.push_back(&body);
    bodies.push_back(&body);
  }
  for (int frame = 0; frame < 240; ++frame) {
    for (size_t i = 0; i < racers.size(); ++i)
      racers[i]->MovePosition(racers[i]->position() + glm::vec3(0, 0, (0.1f + 0.02f * i)));
    if (frame == 60)
      for (size_t i = 0; i < 12; ++i) bodies[i]->AddExplosionForce(400.0f, {0, 0.5f, 12}, 8.0f, 1.0f);
    world.Frame(1.0 / 60.0);
    for (Rigidbody* b : bodies) trace.poses.push_back(b->position());
  }
  Log::SetStderrEnabled(true);
  return trace;
}

TEST(DeterminismTest, TheSameScriptedRaceGivesTheSamePosesAndHooks) {
  const Trace a = RunRace(0);
  const Trace b = RunRace(37);
  ASSERT_EQ(a.poses.size(), b.poses.size());
  for (size_t i = 0; i < a.poses.size(); ++i) ASSERT_EQ(a.poses[i], b.poses[i]) << "sample " << i;
  EXPECT_EQ(a.hooks, b.hooks);
  EXPECT_GT(a.hooks.size(), 30u);  // gates, floor landings and piece hits all took place
}

}  // namespace
}  // namespace engine::test
