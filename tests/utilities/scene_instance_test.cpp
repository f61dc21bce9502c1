/*
 * Checks a lookup that finds a component of a given type in the active world and remembers it. The
 * tests change the scene between calls to show when the remembered one is kept and when a new
 * search is made.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneInstance.h"
#include "engine/core/World.h"

namespace scene_instance_fixtures {

class Manager : public engine::Component {};
// A type of its own, so nothing remembered for Manager can affect the test that expects null.
class Absent : public engine::Component {};

}  // namespace scene_instance_fixtures

namespace {

using scene_instance_fixtures::Manager;

TEST(SceneInstanceTest, FindsTheFirstActiveOneCachesItAndFindsAgainAfterItIsDestroyed) {
  engine::World world(1);
  // Created first but inactive, so it would win the search if inactive objects counted.
  engine::GameObject& hidden = world.CreateObject("Hidden");
  hidden.AddComponent<Manager>();
  hidden.SetActive(false);
  Manager& first = world.CreateObject("First").AddComponent<Manager>();
  world.CreateObject("Second").AddComponent<Manager>();

  EXPECT_EQ(engine::SceneInstance<Manager>::Get(), &first) << "inactive objects are not seen";

  // Cached: an earlier active one appearing later does not change the answer.
  hidden.SetActive(true);
  EXPECT_EQ(engine::SceneInstance<Manager>::Get(), &first);

  world.Destroy(first.gameObject());
  world.Frame(1.0 / 60);
  // Once the remembered one is destroyed, the search runs again. The hidden object is active by
  // now and older than the second one, so it is found first.
  EXPECT_EQ(engine::SceneInstance<Manager>::Get(), hidden.GetComponent<Manager>());
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 2u) << "no duplicate check: nothing else is destroyed";
}

TEST(SceneInstanceTest, NoneInTheSceneOrNoWorldGivesNullAndCreatesNothing) {
  EXPECT_EQ(engine::SceneInstance<scene_instance_fixtures::Absent>::Get(), nullptr);
  engine::World world(1);
  EXPECT_EQ(engine::SceneInstance<scene_instance_fixtures::Absent>::Get(), nullptr);
  EXPECT_EQ(world.objectCount(), 0u);
  scene_instance_fixtures::Absent& later = world.CreateObject("Later").AddComponent<scene_instance_fixtures::Absent>();
  EXPECT_EQ(engine::SceneInstance<scene_instance_fixtures::Absent>::Get(), &later) << "an empty result is not cached";
}

}  // namespace
