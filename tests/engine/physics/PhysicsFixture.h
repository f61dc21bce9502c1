#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/LogCapture.h"

namespace engine::test {

// Writes every contact hook it receives as "<hook> <other object's name>".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;

  void OnTriggerEnter(Collider& other) override { lines.push_back("TriggerEnter " + other.name()); }
  void OnTriggerStay(Collider& other) override { lines.push_back("TriggerStay " + other.name()); }
  void OnTriggerExit(Collider& other) override { lines.push_back("TriggerExit " + other.name()); }
  void OnCollisionEnter(const Collision& c) override { lines.push_back("CollisionEnter " + c.collider->name()); }
  void OnCollisionStay(const Collision& c) override { lines.push_back("CollisionStay " + c.collider->name()); }
  void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit " + c.collider->name()); }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

// A world with physics, stepped one headless frame (1/60 s) at a time.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(world.AddSystem<PhysicsWorld>()) { Log::SetStderrEnabled(false); }
  ~PhysicsTest() override { Log::SetStderrEnabled(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  // Frames until at least `steps` more physics steps have run (50 a second); returns how many.
  int Steps(int steps) {
    int done = 0;
    while (done < steps) {
      world.Frame(1.0 / 60.0);
      done += world.time().physicsStepsThisFrame;
    }
    return done;
  }

  GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return go;
  }

  // A dynamic upright capsule (radius 0.5, height 2) with rotation frozen, like a racer.
  Rigidbody& Racer(const std::string& name, const glm::vec3& position) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<CapsuleCollider>();
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    return body;
  }

  World world;
  PhysicsWorld& physics;
};

}  // namespace engine::test
