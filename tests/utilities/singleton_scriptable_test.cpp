/*
 * Tests SingletonScriptable<T>::Instance(), which looks for a T among the assets registered with
 * Resources, creates a default one if there is none, destroys extras and caches what it found.
 * Assets live outside any world, while the quit flag that blocks lookups belongs to the active
 * world. The fixture therefore empties Resources around each test and gives each test a world of
 * its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"
#include "tests/support/LogCapture.h"
#include "utilities/SingletonScriptable.h"

using engine::LogLevel;
using engine::Resources;

namespace scriptable_fixtures {

// The base takes the class itself as its argument, so the lookup can create and return the
// concrete type. A newly created asset must carry the initial values below.
class Settings : public PELLORA::SingletonScriptable<Settings> {
 public:
  int lives = 3;
  std::string greeting = "hello";
};

// A second type, so that lookups can be checked with assets of both types registered.
class Tuning : public PELLORA::SingletonScriptable<Tuning> {
 public:
  float speed = 1.0f;
};

class Closing : public PELLORA::SingletonScriptable<Closing> {};

}  // namespace scriptable_fixtures

namespace {

using scriptable_fixtures::Closing;
using scriptable_fixtures::Settings;
using scriptable_fixtures::Tuning;

class SingletonScriptableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // An asset left by an earlier test would be found here in place of a newly created one.
    Resources::DestroyAll();
  }
  void TearDown() override {
    Resources::DestroyAll();
    engine::Log::SetStderrEnabled(true);
  }

  // The running world, whose quit the lookups read.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>(1);

  support::LogCapture log;
};

TEST_F(SingletonScriptableTest, NoAssetGivesAFreshDefaultAssetCreatedOnceThenCached) {
  Settings* made = Settings::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->lives, 3);
  EXPECT_EQ(made->greeting, "hello");
  EXPECT_EQ(made->name(), "");
  EXPECT_EQ(
      log.Count(
          LogLevel::Log,
          "[SingletonScriptable<scriptable_fixtures.Settings>] An instance is needed in the scene and no existing "
          "instances were found, so a new instance will be created."),
      1);
  EXPECT_EQ(Resources::LoadAll<Settings>(), std::vector<Settings*>{made}) << "the new asset is registered";

  // Dropping the creation message lets the empty log below prove that two further accesses were
  // silent; the registered count of 1 shows that they created nothing.
  log.Clear();
  EXPECT_EQ(Settings::Instance(), made);
  EXPECT_EQ(Settings::Instance(), made);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(Resources::RegisteredCount(), 1u);
}

TEST_F(SingletonScriptableTest, SeveralAssetsWarnAndAllButTheFirstAreDestroyed) {
  Resources::Create<Settings>();  // another type in between must not count
  Tuning& first = Resources::Create<Tuning>();
  // Differs from the default of 1.0, so the value check below would reveal a new asset put in
  // place of the first.
  first.speed = 2.5f;
  // A Ref, not a plain pointer, because the lookup destroys this object and the test must still be
  // able to ask whether it is gone.
  engine::Ref<Tuning> second = &Resources::Create<Tuning>();

  Tuning* found = Tuning::Instance();
  EXPECT_EQ(found, &first);
  EXPECT_EQ(found->speed, 2.5f);
  EXPECT_EQ(
      log.Count(LogLevel::Warning,
                "[SingletonScriptable<scriptable_fixtures.Tuning>] There should never be more than one "
                "SingletonScriptable of type scriptable_fixtures.Tuning in the scene, but 2 were found. The first "
                "instance found will be used, and all others will be destroyed."),
      1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Resources::LoadAll<Tuning>().size(), 1u);
  // The Settings asset was neither counted among the 2 in the warning nor destroyed with the extra
  // Tuning.
  EXPECT_EQ(Resources::LoadAll<Settings>().size(), 1u);
}

TEST_F(SingletonScriptableTest, DestroyedCachedAssetIsLookedUpAgain) {
  Tuning* before = &Resources::Create<Tuning>();
  ASSERT_EQ(Tuning::Instance(), before);
  Resources::Destroy(*before);
  // The cache still refers to the destroyed asset at this point. Instance() has to notice that and
  // search again; with exactly one Tuning registered it neither creates nor warns, hence the empty
  // log.
  Tuning& replacement = Resources::Create<Tuning>();
  log.Clear();
  EXPECT_EQ(Tuning::Instance(), &replacement);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonScriptableTest, QuitNotificationStopsEveryLaterLookupWithAWarning) {
  // The asset must exist before the notification, since its own handler is what records the quit.
  Closing* asset = Closing::Instance();
  ASSERT_NE(asset, nullptr);
  Resources::NotifyQuit();  // reaches the asset's quit handler
  EXPECT_TRUE(PELLORA::SingletonScriptable<>::Quitting());
  const std::string warning =
      "[SingletonScriptable<scriptable_fixtures.Closing>] Instance will not be returned because the application is "
      "quitting.";
  EXPECT_EQ(Closing::Instance(), nullptr);
  EXPECT_EQ(Closing::Instance(), nullptr);
  // Two refused calls give two warnings; the refusal is not limited to one message.
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 2);
}

TEST_F(SingletonScriptableTest, AQuitBelongsToTheWorldThatQuitAndTheNextWorldFindsTheAsset) {
  Closing* asset = Closing::Instance();
  ASSERT_NE(asset, nullptr);
  world->Quit();
  Resources::NotifyQuit();
  ASSERT_EQ(Closing::Instance(), nullptr);

  // The asset outlives the world; a world made after the quit runs as if none had happened.
  world = std::make_unique<engine::World>(2);
  // The new world was constructed before the assignment destroyed the old one, so that destruction
  // must not disturb which world is active.
  log.Clear();
  EXPECT_FALSE(PELLORA::SingletonScriptable<>::Quitting());
  EXPECT_EQ(Closing::Instance(), asset);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();

  // And a world alongside the one that quit keeps its own clear flag when it is the active one.
  engine::World other(3);
  Resources::NotifyQuit();  // the active world, `other`, quits now
  // Constructing `other` made it the active world, so its flag is the one that blocks this lookup
  // although `world` never quit.
  EXPECT_EQ(Closing::Instance(), nullptr);
  // Switching the active world switches the flag that is read, and the same asset is returned
  // again.
  world->MakeActive();
  EXPECT_EQ(Closing::Instance(), asset);
}

}  // namespace
