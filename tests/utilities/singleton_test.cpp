/*
 * Tests Singleton<T>::Instance(), which resolves one component of type T in the active world: it
 * returns the cached one while that is valid, otherwise searches the scene, otherwise creates an
 * object to hold a new one. Duplicates are destroyed with a warning, and after a quit or without
 * an active world the result is null. Worlds are local to the tests, so each ends with its test.
 * Where a field must be set before the creation hook runs, the scene is built through
 * RegisterScene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "utilities/Singleton.h"

using engine::LogLevel;

namespace singleton_fixtures {

// One class per case: each Singleton<T> keeps its own static cache across tests.
class Duo : public PELLORA::Singleton<Duo> {};
class Trio : public PELLORA::Singleton<Trio> {};

class Lonely : public PELLORA::Singleton<Lonely> {
 public:
  // Must end at 1; a higher count would mean the hook ran again.
  int awakeCount = 0;
  Lonely* instanceSeenInAwake = nullptr;

 protected:
  // The outer Instance() call has not returned yet when this runs. The new component must already
  // be findable, or the nested call would create another one, whose hook would do the same without
  // end.
  void OnAwake() override {
    ++awakeCount;
    // A creation hook asking for its own instance, during the lookup that made it.
    instanceSeenInAwake = Instance();
  }
};

class Quitter : public PELLORA::Singleton<Quitter> {};

// The reload test marks Keeper persistent and leaves Plain as it is, so the flag alone explains
// which of them survives.
class Keeper : public PELLORA::Singleton<Keeper> {};
class Plain : public PELLORA::Singleton<Plain> {};

// Declares its own creation hook, which replaces the base's.
class OwnHook : public PELLORA::Singleton<OwnHook> {
 public:
  // Two flags tell the hooks apart. The base's Awake() is what calls OnAwake() and applies
  // _persistent; the override below does not call it, so onAwakeRan stays false.
  bool ownAwakeRan = false;
  bool onAwakeRan = false;
  void Awake() override { ownAwakeRan = true; }

 protected:
  void OnAwake() override { onAwakeRan = true; }
};

// Requests a scene load from inside a frame, as game code does.
class SceneReloader : public engine::Component {
 public:
  // Static, so a test can set it without holding the component, and so it outlasts the scene in
  // which it was set.
  static inline bool requested = false;
  void Update() override {
    if (!requested) return;
    // Reset before the load; otherwise the reloader built by the new scene would request another
    // load in its own Update, and so on.
    requested = false;
    world().LoadScene(0);
  }
};

}  // namespace singleton_fixtures

namespace {

using singleton_fixtures::Duo;
using singleton_fixtures::Keeper;
using singleton_fixtures::Lonely;
using singleton_fixtures::OwnHook;
using singleton_fixtures::Plain;
using singleton_fixtures::Quitter;
using singleton_fixtures::Trio;

// Must match the logged message word for word. n counts all copies, including the one that is
// kept.
std::string DuplicatesText(const std::string& type, int n) {
  return "[Singleton<" + type + ">] There should never be more than one Singleton of type " + type +
         " in the scene, but " + std::to_string(n) +
         " were found. The first instance found will be used, and all others will be destroyed.";
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // While the flag is set, Instance() returns null, so each test has to start with it clear.
    PELLORA::Singleton<>::SetQuitting(false);
  }
  void TearDown() override {
    PELLORA::Singleton<>::SetQuitting(false);
    engine::Log::SetStderrEnabled(true);
  }

  support::LogCapture log;
};

TEST_F(SingletonTest, TypeNameIsTheQualifiedNameWithDots) {
  EXPECT_EQ(PELLORA::TypeName<Duo>(), "singleton_fixtures.Duo");
  EXPECT_EQ(PELLORA::TypeName<engine::World>(), "engine.World");
  // The default template argument is written out, so Singleton<> appears as Singleton<void>.
  EXPECT_EQ(PELLORA::TypeName<PELLORA::Singleton<>>(), "PELLORA.Singleton<void>");
  EXPECT_EQ(PELLORA::TypeName<int>(), "int");
}

template <class T>
void ExpectDuplicatesResolved(int copies) {
  // Puts the number of copies into a failure message, since the same checks run for two types.
  SCOPED_TRACE("copies " + std::to_string(copies));
  engine::World world(1);
  support::LogCapture log;
  std::vector<T*> made;
  for (int i = 0; i < copies; ++i) made.push_back(&world.CreateObject("Holder " + std::to_string(i)).AddComponent<T>());

  T* first = T::Instance();
  EXPECT_EQ(first, made.front());
  EXPECT_EQ(log.Count(LogLevel::Warning, DuplicatesText(PELLORA::TypeName<T>(), copies)), 1);
  EXPECT_EQ(log.lines().size(), 1u);

  // Taken before the frame, while the extras are still alive: destruction waits until the frame's
  // end, when these Refs turn false. After that the plain pointers in `made`, apart from the
  // first, must not be used.
  std::vector<engine::Ref<T>> extras(made.begin() + 1, made.end());
  world.Frame(1.0 / 60);
  for (auto& extra : extras) EXPECT_FALSE(extra) << "the extra component is destroyed at the frame's end";
  // Only the components go; their objects stay.
  for (int i = 1; i < copies; ++i) EXPECT_NE(world.Find("Holder " + std::to_string(i)), nullptr);

  log.Clear();
  EXPECT_EQ(T::Instance(), first);
  EXPECT_EQ(T::Instance(), first);
  EXPECT_TRUE(log.lines().empty()) << "later accesses are silent";
}

TEST_F(SingletonTest, DuplicatesWarnWithTheirCountAndAllButTheFirstAreDestroyed) {
  ExpectDuplicatesResolved<Duo>(2);
  // Three copies show that more than one extra is removed.
  ExpectDuplicatesResolved<Trio>(3);
}

TEST_F(SingletonTest, MissingInstanceIsCreatedOnANamedObjectWhoseCreationHookRuns) {
  engine::World world(1);
  Lonely* made = Lonely::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "(Singleton)singleton_fixtures.Lonely");
  EXPECT_EQ(made->awakeCount, 1);
  EXPECT_EQ(made->instanceSeenInAwake, made) << "the creation hook's own lookup finds the new component";
  EXPECT_FALSE(made->gameObject().persistent()) << "_persistent is false by default";
  EXPECT_EQ(world.FindObjectOfType<Lonely>(), made);
  EXPECT_EQ(
      log.Count(LogLevel::Log,
                "[Singleton<singleton_fixtures.Lonely>] An instance is needed in the scene and no existing instances "
                "were found, so a new instance will be created."),
      1);

  log.Clear();
  EXPECT_EQ(Lonely::Instance(), made);
  EXPECT_TRUE(log.lines().empty());
  // One object in all: neither the hook's nested lookup nor the later access made a second holder.
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(SingletonTest, AfterQuittingNoInstanceAndAWarningOnEveryCall) {
  engine::World world(1);
  Quitter& only = world.CreateObject("Q").AddComponent<Quitter>();
  EXPECT_EQ(Quitter::Instance(), &only);

  world.Quit();  // the component's quit hook marks the quit
  EXPECT_TRUE(PELLORA::Singleton<>::Quitting());
  const std::string warning =
      "[Singleton<singleton_fixtures.Quitter>] Instance will not be returned because the application is quitting.";
  // The count rises 1, 2, 3 with the calls, so each refused access logs its own warning.
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(Quitter::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, warning), call);
  }
}

TEST_F(SingletonTest, TheQuitOfOneWorldLeavesTheNextOneAnswering) {
  {
    // The scope ends before `second` is made, so the world that quit is already gone when the flag
    // is read again.
    engine::World first(1);
    first.CreateObject("Q").AddComponent<Quitter>();
    first.Quit();
    EXPECT_TRUE(PELLORA::Singleton<>::Quitting());
  }
  engine::World second(2);
  EXPECT_FALSE(PELLORA::Singleton<>::Quitting()) << "the quit was the first world's";
  Quitter& mine = second.CreateObject("Q").AddComponent<Quitter>();
  EXPECT_EQ(Quitter::Instance(), &mine);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, SceneReloadKeepsThePersistentInstanceAndFindsTheNewPlainOne) {
  engine::World world(1);
  // Counts the builder's runs, which proves that the reload really took place.
  int builds = 0;
  world.RegisterScene(0, [&](engine::World& w) {
    ++builds;
    w.CreateObject("Keeper").AddComponent<Keeper>()._persistent = true;  // set before its creation hook
    w.CreateObject("Plain").AddComponent<Plain>();
    w.CreateObject("Reloader").AddComponent<singleton_fixtures::SceneReloader>();
  });
  world.LoadSceneNow(0);
  world.Frame(1.0 / 60);

  // Refs, because the reload destroys one of these components and the test asks about it
  // afterwards.
  engine::Ref<Keeper> keeper = Keeper::Instance();
  engine::Ref<Plain> plain = Plain::Instance();
  ASSERT_TRUE(keeper && plain);
  EXPECT_TRUE(keeper->gameObject().persistent());
  EXPECT_FALSE(plain->gameObject().persistent());

  singleton_fixtures::SceneReloader::requested = true;
  // This frame runs the Update that requests the load and also carries the load out, so builds is
  // already 2 when it returns. The next frame then runs on the new scene.
  world.Frame(1.0 / 60);
  ASSERT_EQ(builds, 2);
  world.Frame(1.0 / 60);

  EXPECT_FALSE(plain) << "the old scene's component went with its scene";
  Plain* newPlain = Plain::Instance();
  ASSERT_NE(newPlain, nullptr);
  EXPECT_EQ(newPlain, world.FindObjectOfType<Plain>());
  EXPECT_TRUE(newPlain->alive());

  // The persistent one survived and stays resolved, although the new scene made another.
  ASSERT_TRUE(keeper);
  EXPECT_EQ(Keeper::Instance(), keeper.get());
  // The surviving Keeper and the rebuilt scene's own one exist side by side. No duplicate warning
  // follows, because a valid cached instance is returned without a new search.
  EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, OwnCreationHookReplacesTheBasesSoPersistenceAndOnAwakeDoNothing) {
  engine::World world(1);
  // The scene builder sets _persistent before the creation hook, the same timing that makes Keeper
  // persistent above. The false result below is therefore due to the overridden Awake() and not to
  // a flag set too late.
  world.RegisterScene(0, [](engine::World& w) { w.CreateObject("Own").AddComponent<OwnHook>()._persistent = true; });
  world.LoadSceneNow(0);
  OwnHook* own = OwnHook::Instance();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->ownAwakeRan);
  EXPECT_FALSE(own->onAwakeRan);
  EXPECT_FALSE(own->gameObject().persistent());
}

TEST_F(SingletonTest, NoActiveWorldGivesNoInstanceAndAnError) {
  // Rules out a world left behind by another test, in which Duo would be looked up or created. If
  // the duplicates test ran earlier, the null below also shows that its old cached Duo is not
  // handed out.
  ASSERT_EQ(engine::World::Active(), nullptr);
  EXPECT_EQ(Duo::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
