/*
 * Compares three ways to reach a single manager across scene reloads: looking it up on demand,
 * letting the newest claimant replace the one before, and letting the oldest stay while newcomers
 * go. The fixture's scene builder makes one of each per load and numbers them, so ids and object
 * names tell which one is left after a reload.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/NewestInstance.h"
#include "engine/core/OldestInstance.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LazyManager : Component {};
struct NewestManager : Component {
  int id = 0;
  void Awake() override { NewestInstance<NewestManager>::Claim(*this); }
};
struct OldestManager : Component {
  int id = 0;
  bool kept = false;
  void Awake() override { kept = OldestInstance<OldestManager>::Claim(*this); }
};

// Each scene load brings one of each manager, as a reloaded game scene does.
struct InstancePatterns : ::testing::Test {
  World world{1};
  int loads = 0;
  void SetUp() override {
    world.RegisterScene(0, [this](World& w) {
      ++loads;
      const std::string n = std::to_string(loads);
      w.CreateObject("lazy" + n).AddComponent<LazyManager>();
      w.CreateObject("newest" + n).AddComponent<NewestManager>().id = loads;
      w.CreateObject("oldest" + n).AddComponent<OldestManager>().id = loads;
    });
    // The first load happens here, so each test starts with the objects numbered 1, and its own
    // LoadScene followed by a Frame brings those numbered 2.
    world.LoadSceneNow(0);
    world.Frame(kFrame);
  }
};

TEST_F(InstancePatterns, LazyLookupFindsTheNewScenesOne) {
  LazyManager* first = SceneInstance<LazyManager>::Get();
  ASSERT_NE(first, nullptr);
  world.LoadScene(0);
  world.Frame(kFrame);
  LazyManager* second = SceneInstance<LazyManager>::Get();
  ASSERT_NE(second, nullptr);
  // The new manager is recognised by its object's name; comparing it with the first pointer would
  // prove little, since freed memory can be handed out again.
  EXPECT_EQ(&second->gameObject(), world.Find("lazy2"));
}

TEST_F(InstancePatterns, NewestWinsReplacesTheKeptOne) {
  ASSERT_NE(NewestInstance<NewestManager>::Get(), nullptr);
  world.LoadScene(0);
  world.Frame(kFrame);
  // The first scene's object survived the load only to be removed by the newcomer.
  ASSERT_NE(NewestInstance<NewestManager>::Get(), nullptr);
  EXPECT_EQ(NewestInstance<NewestManager>::Get()->id, 2);
  EXPECT_EQ(world.Find("newest1"), nullptr);
  EXPECT_TRUE(NewestInstance<NewestManager>::Get()->gameObject().persistent());
}

TEST_F(InstancePatterns, OldestWinsKeepsTheFirstAndRemovesNewcomers) {
  OldestManager* first = OldestInstance<OldestManager>::Get();
  ASSERT_NE(first, nullptr);
  world.LoadScene(0);
  world.Frame(kFrame);
  // The first object is persistent and stays; the newcomer removed its own object.
  EXPECT_EQ(OldestInstance<OldestManager>::Get(), first);
  // The pointer alone could match a new object at the same address; the id shows that it is still
  // the one from the first load.
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(world.Find("oldest2"), nullptr);
  EXPECT_NE(world.Find("oldest1"), nullptr);
}

}  // namespace
}  // namespace engine
