/*
 * Checks what a scene reload does to objects, coroutines and pending destroys. The fixture
 * registers a builder for scene 0 and loads it once in SetUp, so a test starts with a built level
 * whose Probe writes its lifecycle hooks to a journal. The tests then load the same scene again,
 * from inside a frame or outside one, and step the world with fixed frames to see what survived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Probe : Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Awake() override {
    if (journal) journal->push_back(tag + ".Awake");
  }
  void Start() override {
    if (journal) journal->push_back(tag + ".Start");
  }
  void OnDestroy() override {
    if (journal) journal->push_back(tag + ".OnDestroy");
  }
};

// Requests a reload from inside its frame hook and notes whether the scene was still there.
struct Reloader : Component {
  bool request = false;
  bool stillHereAfterRequest = false;
  void Update() override {
    if (!request) return;
    // Cleared first because the test keeps this component alive across the reload, and it would
    // otherwise ask again on each Update.
    request = false;
    world().LoadScene(0);
    stillHereAfterRequest = world().Find("level") != nullptr;
  }
};

struct SceneTest : ::testing::Test {
  // Declared before world, so it is destroyed after it and a hook that runs during the world's
  // teardown can still write here.
  std::vector<std::string> journal;
  World world{7};
  int builds = 0;

  void SetUp() override {
    world.RegisterScene(0, [this](World& w) {
      ++builds;
      auto& p = w.CreateObject("level").AddComponent<Probe>();
      // AddComponent has already returned here, so the "level2.Awake" entry expected below needs
      // Awake to wait until the builder has set both fields.
      p.journal = &journal;
      p.tag = "level" + std::to_string(builds);
    });
    world.LoadSceneNow(0);
  }
};

TEST_F(SceneTest, LoadRequestedMidFrameHappensAtItsEnd) {
  auto& reloader = world.CreateObject("reloader").AddComponent<Reloader>();
  reloader.gameObject().MarkPersistent();  // read after the load below
  world.Frame(kFrame);
  journal.clear();
  Ref<GameObject> oldLevel = world.Find("level");
  reloader.request = true;
  world.Frame(kFrame);
  EXPECT_TRUE(reloader.stillHereAfterRequest);
  EXPECT_FALSE(oldLevel);
  EXPECT_EQ(builds, 2);
  // Creation hooks fire while the new scene is built; its start waits for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"level1.OnDestroy", "level2.Awake"}));
  world.Frame(kFrame);
  EXPECT_EQ(journal.back(), "level2.Start");
  EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST_F(SceneTest, PersistentObjectsAndStaticStateSurvive) {
  static Event<> gameFinished;  // static state, as the game's events are
  int raised = 0;
  gameFinished.Add([&] { ++raised; });

  GameObject& keeper = world.CreateObject("keeper");
  // Not marked persistent itself: it has to survive through its parent.
  world.CreateObject("keeperChild", &keeper.transform());
  keeper.MarkPersistent();
  Ref<GameObject> keeperRef = keeper;
  Ref<GameObject> transient = world.CreateObject("transient");

  world.LoadScene(0);  // outside a frame: at once
  world.Frame(kFrame);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(keeperRef->transform().childCount(), 1);
  EXPECT_FALSE(transient);
  gameFinished.Raise();
  EXPECT_EQ(raised, 1);
  // The static event outlives the test while its handler refers to a local counter, so the handler
  // must be removed here.
  gameFinished.Clear();
}

TEST_F(SceneTest, RoutinesAndDelayedDestroysOfTheOldSceneEnd) {
  struct Looper : Component {
    int* count = nullptr;
    Routine Loop() {
      for (;;) {
        ++*count;
        co_await NextFrame{};
      }
    }
  };
  int count = 0;
  auto& looper = world.Find("level")->AddComponent<Looper>();
  looper.count = &count;
  looper.StartCoroutine(looper.Loop());
  GameObject& keeper = world.CreateObject("keeper");
  keeper.MarkPersistent();
  world.Destroy(keeper, 10.0f);  // a delayed destroy of a survivor still happens later
  world.LoadScene(0);
  // Read after the load, so increments made when the coroutine started do not matter, only a later
  // resumption.
  const int before = count;
  world.Frame(kFrame);
  EXPECT_EQ(count, before);
  EXPECT_EQ(world.routines().size(), 0u);
  EXPECT_NE(world.Find("keeper"), nullptr);
  // 601 frames of 1/60 s make about 10.02 s, just past the 10 s delay.
  for (int i = 0; i < 601; ++i) world.Frame(kFrame);
  EXPECT_EQ(world.Find("keeper"), nullptr);
}

}  // namespace
}  // namespace engine
