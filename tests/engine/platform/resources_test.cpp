/*
 * Checks a process-wide asset service from two sides: JSON and text files found by a path below a
 * root folder, and asset objects registered in memory and looked up by type. Each test runs on its
 * own scratch root, which the fixture sets before and takes back after, because the root and the
 * registered objects are static state shared by the whole program. File tests write a file, load
 * it without its extension and read the captured log, where failures show up as error lines beside
 * an empty result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Resources;

namespace resources_fixtures {

class Palette : public engine::ScriptableObject {
 public:
  // Counts the calls, so a test can tell one quit notice from none or from two.
  int quits = 0;
  void OnApplicationQuit() override { ++quits; }
};
class Sound : public engine::ScriptableObject {};
// Derives from Sound so that a lookup by the base type can be seen to find derived assets too.
class LoudSound : public Sound {};

}  // namespace resources_fixtures

namespace {

using resources_fixtures::LoudSound;
using resources_fixtures::Palette;
using resources_fixtures::Sound;

// A scratch asset folder of its own, removed afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    root = scratch / "assets";
    fs::create_directories(root);
    Resources::SetRoot(root);
    // Clears objects that earlier code in the same process may have registered, which would upset
    // the counts and orders checked here.
    Resources::DestroyAll();
  }
  // Undoes SetUp, so that later tests see neither these assets nor a root folder that is about to
  // be removed.
  void TearDown() override {
    Resources::DestroyAll();
    Resources::UseDefaultRoot();
    engine::Log::SetStderrEnabled(true);
  }

  // Creates missing parent folders and replaces a file that already exists, which is how the tests
  // simulate an edited asset.
  void Write(const std::string& relative, const std::string& text) {
    fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  support::ScratchFolder scratch{"assets"};  // holds the asset root and files just outside it
  fs::path root;
  support::LogCapture log;
};

TEST_F(ResourcesTest, LoadsJsonByPathBelowTheRoot) {
  Write("Sequence/Sequence 1.json", R"({"zeta": 1, "alpha": [true, "x"]})");
  auto json = Resources::LoadJson("Sequence/Sequence 1");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["zeta"], 1);
  EXPECT_EQ((*json)["alpha"][1], "x");

  auto ordered = Resources::LoadOrderedJson("Sequence/Sequence 1");
  ASSERT_TRUE(ordered.has_value());
  // The keys are written with zeta first; a container that sorts its keys would begin with alpha.
  EXPECT_EQ(ordered->begin().key(), "zeta") << "file order kept";

  EXPECT_EQ(Resources::LoadText("Sequence/Sequence 1"), R"({"zeta": 1, "alpha": [true, "x"]})");
  // The leading "./" is kept as given, since two paths compare equal only when their parts match.
  EXPECT_EQ(Resources::FileOf("./Sequence/Sequence 1"), root / "./Sequence/Sequence 1.json");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, MissingAssetIsAnErrorNamingIt) {
  EXPECT_FALSE(Resources::LoadJson("Sequence/Sequence 9").has_value());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& text = log.lines().front().text;
  EXPECT_NE(text.find("\"Sequence/Sequence 9\""), std::string::npos) << text;
  EXPECT_NE(text.find((root / "Sequence/Sequence 9.json").string()), std::string::npos) << text;
}

TEST_F(ResourcesTest, UnparsableAssetIsAnErrorWithThePosition) {
  Write("Broken.json", "{\n  \"a\": 1,\n  \"b\": }\n");
  EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
  EXPECT_FALSE(Resources::LoadOrderedJson("Broken").has_value());
  // Two loads give two lines, one for each kind of parser.
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  const std::string& text = log.lines().front().text;
  EXPECT_NE(text.find("\"Broken\""), std::string::npos) << text;
  // The third line is two spaces, "b" in its quotes, a colon and a space, seven characters in all,
  // so the stray brace is at column 8.
  EXPECT_NE(text.find("line 3, column 8"), std::string::npos) << text;
}

TEST_F(ResourcesTest, SharedJsonIsParsedOnceUntilItsFileChanges) {
  Write("Tuning/forms.json", R"({"speed": 1})");
  auto first = Resources::LoadSharedJson("Tuning/forms");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["speed"], 1);
  // Compares the pointers, not the contents, so a second parse of the same text would fail.
  EXPECT_EQ(Resources::LoadSharedJson("Tuning/forms"), first) << "the same parsed document";

  // The text grows from 12 to 13 bytes, so the change shows in the size even if both writes carry
  // the same file time.
  Write("Tuning/forms.json", R"({"speed": 22})");  // a new size
  auto second = Resources::LoadSharedJson("Tuning/forms");
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["speed"], 22);
  EXPECT_EQ((*first)["speed"], 1) << "a holder of the old document keeps it";

  Write("Tuning/forms.json", R"({"speed": })");  // damaged: reported each time, never kept
  EXPECT_FALSE(Resources::LoadSharedJson("Tuning/forms"));
  // Asked twice because a failure must not be remembered, nor the old document handed out in its
  // place; the two error lines prove both tries.
  EXPECT_FALSE(Resources::LoadSharedJson("Tuning/forms"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ResourcesTest, EachJsonLoadIsACopyThatFollowsTheFile) {
  Write("Tuning/rivals.json", R"({"skins": [1, 2]})");
  auto first = Resources::LoadJson("Tuning/rivals");
  ASSERT_TRUE(first.has_value());
  (*first)["skins"].push_back(3);  // the caller's own copy
  auto second = Resources::LoadJson("Tuning/rivals");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ((*second)["skins"].size(), 2u);
  // The shared document must not have picked up the caller's 3 either.
  EXPECT_EQ(Resources::LoadSharedJson("Tuning/rivals")->at("skins").size(), 2u);

  Write("Tuning/rivals.json", R"({"skins": [1, 2, 3, 4]})");  // a new size
  auto third = Resources::LoadJson("Tuning/rivals");
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ((*third)["skins"].size(), 4u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
  Write("inside.json", "{}");
  fs::create_directories(root / "sub");
  // This file really exists, so a load of "../outside" that fails does so by refusal and not
  // because nothing is there.
  std::ofstream(scratch / "outside.json") << "{}";
  // "sub/../inside" would end up below the root, at a file that exists, and is refused all the
  // same: the rule goes by the path's form, not by where it leads.
  for (const char* path : {"../outside", "sub/../../outside", "sub/../inside", "/etc/passwd", ""}) {
    SCOPED_TRACE(path);
    log.Clear();
    EXPECT_FALSE(Resources::LoadJson(path).has_value());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& text = log.lines().front().text;
    // The empty path has a message of its own, so it is matched whole.
    EXPECT_TRUE(text.find("refused") != std::string::npos || text == "Asset path is empty.") << text;
  }
}

TEST_F(ResourcesTest, DefaultRootIsTheWorkingDirectorysAssetsFolder) {
  // The working directory belongs to the whole process, so it is saved here and put back before
  // the expectations run.
  const fs::path before = fs::current_path();
  fs::create_directories(scratch / "game" / "assets");
  fs::current_path(scratch / "game");
  Resources::UseDefaultRoot();
  // Read while the working directory is still the game folder, as that is where the default root
  // is looked for.
  const fs::path found = Resources::Root();
  fs::current_path(before);
  EXPECT_EQ(found, fs::weakly_canonical(scratch / "game" / "assets"));
  // By now the old working directory is back, and the first candidate follows it.
  EXPECT_EQ(Resources::RootCandidates().front(), before / "assets");
}

TEST_F(ResourcesTest, RegisteredAssetsComeBackByTypeInRegistrationOrder) {
  Sound& a = Resources::Create<Sound>();
  Palette& palette = Resources::Create<Palette>();
  auto loud = std::make_unique<LoudSound>();
  loud->SetName("Loud");
  auto* b = Resources::Register(std::move(loud), "Effects/Big");
  // Registering null is allowed and adds nothing, as the total of three below confirms.
  EXPECT_EQ(Resources::Register(nullptr), nullptr);

  // Expects `a` before `b`, the order of registration, with the LoudSound found through its base
  // type.
  EXPECT_EQ(Resources::LoadAll<Sound>(), (std::vector<Sound*>{&a, dynamic_cast<Sound*>(b)}));
  EXPECT_EQ(Resources::LoadAll<Palette>(), std::vector<Palette*>{&palette});
  EXPECT_EQ(Resources::LoadAll<engine::ScriptableObject>().size(), 3u);
  // Only the asset registered as "Effects/Big" lies in that folder; `a` was created without a
  // path.
  EXPECT_EQ(Resources::LoadAll<Sound>("Effects").size(), 1u);
  EXPECT_EQ(Resources::LoadAll<Sound>("Effects/Big").front()->name(), "Loud");
  EXPECT_TRUE(Resources::LoadAll<Sound>("Eff").empty()) << "a folder matches whole names only";

  engine::Ref<Sound> first = &a;
  // From here on `a` must not be used; the Ref turns false instead of pointing at a destroyed
  // object.
  Resources::Destroy(a);
  EXPECT_FALSE(first);
  EXPECT_EQ(Resources::LoadAll<Sound>().size(), 1u);

  Resources::NotifyQuit();
  EXPECT_EQ(palette.quits, 1);
}

TEST_F(ResourcesTest, DestroyingAnUnregisteredAssetOnlyEmptiesItsReferences) {
  // Lives on the stack and was never registered, so Destroy may empty the references to it but
  // must not delete it. The warning is the only sign of the misuse.
  Palette local;
  engine::Ref<Palette> ref = &local;
  Resources::Destroy(local);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
