/*
 * Checks how an Event's handler list behaves when it changes while a raise is walking it: handlers
 * remove themselves or others, add new ones, raise again, or belong to a destroyed component.
 * Handlers append to a local list or bump a counter, and the tests compare that record with the
 * calls expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Event, HandlerRemovingItselfDuringARaiseSkipsAndRepeatsNoOther) {
  Event<> e;
  std::vector<std::string> calls;
  Event<>::HandlerId a = 0, b = 0, c = 0;
  a = e.Add([&] { calls.push_back("a"); });
  // The id is captured by reference because Add returns it only after the lambda is built; a copy
  // would hold 0.
  b = e.Add([&] {
    calls.push_back("b");
    e.Remove(b);
  });
  c = e.Add([&] {
    calls.push_back("c");
    e.Remove(c);
  });
  e.Add([&] { calls.push_back("d"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "d"}));
  EXPECT_FALSE(e.Remove(a + 100));
  EXPECT_EQ(e.size(), 2u);
}

TEST(Event, RemovingAnotherBeforeItsTurnAndAddingDuringARaise) {
  Event<int> e;
  std::vector<std::string> calls;
  Event<int>::HandlerId later = 0;
  e.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    e.Remove(later);
    e.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
  });
  later = e.Add([&](int) { calls.push_back("later"); });
  e.Add([&](int v) { calls.push_back("last" + std::to_string(v)); });
  e.Raise(1);
  // No "added1" here: a handler added during a raise is not called by that raise.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "last1"}));
  calls.clear();
  e.Clear();
  e.Raise(2);
  EXPECT_TRUE(calls.empty());
}

TEST(Event, HandlerOfADestroyedOwnerIsSkipped) {
  World world;
  struct Owner : Component {};
  auto& owner = world.CreateObject("o").AddComponent<Owner>();
  Event<> e;
  int calls = 0;
  e.Add(owner, [&] { ++calls; });
  e.Raise();
  world.Destroy(owner.gameObject());
  world.Frame(1.0 / 60);
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.size(), 0u);
}

TEST(Event, NestedRaiseKeepsEntriesUntilTheOuterEnds) {
  Event<> e;
  int depth = 0;
  int calls = 0;
  Event<>::HandlerId self = 0;
  self = e.Add([&] {
    ++calls;
    // The depth check stops endless recursion; a wrong second call would show as calls == 2.
    if (depth++ == 0) {
      e.Remove(self);
      e.Raise();  // the removed handler is not called again by the inner raise
    }
  });
  e.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
