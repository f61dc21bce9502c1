#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Throws from the one contact hook it is told, every time that hook runs.
class ContactThrower : public Component {
 public:
  explicit ContactThrower(std::string hook) : hook_(std::move(hook)) {}
  void OnTriggerEnter(Collider& /*other*/) override { Throw("TriggerEnter"); }
  void OnTriggerStay(Collider& /*other*/) override { Throw("TriggerStay"); }
  void OnTriggerExit(Collider& /*other*/) override { Throw("TriggerExit"); }
  void OnCollisionEnter(const Collision& /*c*/) override { Throw("CollisionEnter"); }

  int calls = 0;

 private:
  void Throw(const std::string& now) {
    if (now != hook_) return;
    ++calls;
    throw std::runtime_error("boom in " + now);
  }
  std::string hook_;
};

// Runs the racer along +z each step and counts the frames: the step and the frame must go on.
class Runner : public Component {
 public:
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody>();
    body->MovePosition(body->position() + glm::vec3(0, 0, 0.2f));
  }
  void Update() override { ++frames; }
  int frames = 0;
};

struct ContactThrowCase {
  const char* hook;  // the hook that throws
  const char* kind;  // how the error line names its kind
};

class ContactHookThrows : public PhysicsTest, public ::testing::WithParamInterface<ContactThrowCase> {
 protected:
  support::LogCapture log;
};

// The racer starts on the floor (a collision enter) and runs through a thin trigger gate (an
// enter, a few stays, an exit). Its thrower sits between two logs on the same object.
TEST_P(ContactHookThrows, IsReportedOnceTheThrowerIsDisabledAndTheContactAndTheFrameGoOn) {
  const std::string hook = GetParam().hook;
  Box("Floor", {0, 0, 0}, {10, 1, 60});
  GameObject& gate = Box("Gate", {0, 2, 5}, {10, 4, 0.1f}, true);
  auto& gateLog = gate.AddComponent<ContactLog>();
  Rigidbody& racer = Racer("Racer", {0, 1.5f, 0});
  GameObject& racerObject = racer.gameObject();
  auto& before = racerObject.AddComponent<ContactLog>();
  auto& thrower = racerObject.AddComponent<ContactThrower>(hook);
  auto& after = racerObject.AddComponent<ContactLog>();
  auto& runner = racerObject.AddComponent<Runner>();

  log.Clear();
  int frames = 0;
  ASSERT_NO_THROW({
    for (; frames < 150; ++frames) world.Frame(1.0 / 60.0);
  });

  EXPECT_GE(thrower.calls, 1);
  EXPECT_FALSE(thrower.enabled());
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
  const std::string& line = log.lines().back().text;
  EXPECT_NE(line.find(std::string(GetParam().kind) + " hook of "), std::string::npos) << line;
  EXPECT_NE(line.find("ContactThrower on 'Racer' threw: boom in " + hook), std::string::npos) << line;
  // Both neighbours heard the event the thrower failed on, and the whole passage.
  for (const ContactLog* neighbour : {&before, &after}) {
    EXPECT_EQ(neighbour->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(neighbour->Count("TriggerEnter Gate"), 1);
    EXPECT_GE(neighbour->Count("TriggerStay Gate"), 3);
    EXPECT_EQ(neighbour->Count("TriggerExit Gate"), 1);
  }
  EXPECT_EQ(after.lines, before.lines);
  // The other side of the contact, the step and the frame went on.
  EXPECT_EQ(gateLog.Count("TriggerEnter Racer"), 1);
  EXPECT_EQ(gateLog.Count("TriggerExit Racer"), 1);
  EXPECT_GT(racer.position().z, 20.0f);
  EXPECT_EQ(runner.frames, frames);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactHookThrows,
                         ::testing::Values(ContactThrowCase{"TriggerEnter", "A trigger"},
                                           ContactThrowCase{"TriggerStay", "A trigger"},
                                           ContactThrowCase{"TriggerExit", "A trigger"},
                                           ContactThrowCase{"CollisionEnter", "A collision"}),
                         [](const auto& info) { return std::string(info.param.hook); });

}  // namespace
}  // namespace engine::test
