/*
 * Gives the content tests a headless world to step and helpers for searching an object tree. Walk
 * is the one traversal; Named and Tagged gather their matches through it, so their results come in
 * its root-first order. ContentTest adds the physics and animator systems to its world and turns
 * stderr output off while the log is captured. A test builds its objects, steps Frames and then
 * reads Errors, with LogText to explain a failure.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "tests/support/LogCapture.h"

namespace content::test {

// Every object of the tree below `root`, root first, depth first; inactive ones too.
inline void Walk(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit) {
  visit(root);
  for (engine::Transform* child : root.transform().children()) Walk(child->gameObject(), visit);
}

// The root itself can match. No match gives an empty vector, so check the size before indexing.
inline std::vector<engine::GameObject*> Named(engine::GameObject& root, const std::string& name) {
  std::vector<engine::GameObject*> found;
  Walk(root, [&](engine::GameObject& o) {
    if (o.name() == name) found.push_back(&o);
  });
  return found;
}

inline std::vector<engine::GameObject*> Tagged(engine::GameObject& root, const std::string& tag) {
  std::vector<engine::GameObject*> found;
  Walk(root, [&](engine::GameObject& o) {
    if (o.CompareTag(tag)) found.push_back(&o);
  });
  return found;
}

inline engine::GameObject& Child(engine::GameObject& parent, int index) {
  return parent.transform().GetChild(index).gameObject();
}

// A world with physics and animators, stepped in headless frames; the log is captured.
class ContentTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: world must stay ahead of the two references, because
  // their initialisers call AddSystem on it.
  ContentTest()
      : physics(world.AddSystem<engine::PhysicsWorld>()),
        animators(world.AddSystem<engine::AnimatorSystem>()),
        track(engine::Material::Create("track", glm::vec4(0.9f, 0.9f, 0.9f, 1.0f))),
        sideTracks(engine::Material::Create("sideTracks", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f))) {
    engine::Log::SetStderrEnabled(false);
  }
  // The switch is static, so leaving it off would carry over into later tests of the same process.
  ~ContentTest() override { engine::Log::SetStderrEnabled(true); }

  // Fixed steps of a sixtieth of a second: Frames(30) is half a second at normal time scale.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  // Warnings count too, so a test that expects 0 also fails on a mere warning.
  int Errors() const { return log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning); }
  std::string LogText() const { return log.Text(); }

  engine::World world;
  engine::PhysicsWorld& physics;
  engine::AnimatorSystem& animators;
  support::LogCapture log;
  std::shared_ptr<engine::Material> track;
  std::shared_ptr<engine::Material> sideTracks;
};

}  // namespace content::test
