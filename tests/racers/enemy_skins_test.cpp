// A rival's skin levels: loaded from its own stored key, raised one at a time up to 2, and shown
// as the main texture of each animal's model and, from a level on, its props.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "care/UpgradeManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "flow/Progress.h"
#include "tests/support/LogCapture.h"

namespace {

// The key handed to the manager must name the same array that Stored() reads through Progress, or
// the store checks would look at another rival's levels.
const std::string kKey = "Enemy1AnimalSkinLevel";
constexpr int kPropsFrom = 1;  // the animal with props shows them from this level on
constexpr int kWithProps = 3;  // the Bird

// Builds a racer with ten animal looks and a fresh store for each test. Textures are compared by
// pointer, so it matters that every level has its own texture object.
class RivalSkins : public ::testing::Test {
 protected:
  RivalSkins() {
    // The tests provoke errors on purpose. The switch is static and outlasts the fixture, so the
    // destructor turns output on again.
    engine::Log::SetStderrEnabled(false);
    // Stored levels live in this system, so it is added before a test can load or save through
    // Progress.
    world.AddSystem<engine::PrefsStore>();
    // Nine of the ten models start from this one material. Its main texture staying empty shows
    // that they were dressed through copies.
    shared = engine::Material::Create("shared", glm::vec4(1.0f));
    monkeyShared = {engine::Material::Create("monkey 0", glm::vec4(1.0f)),
                    engine::Material::Create("monkey 1", glm::vec4(1.0f))};
    for (int level = 0; level < 3; ++level) {
      textures.push_back(engine::Texture::Solid(glm::vec4(0.3f * static_cast<float>(level), 0.0f, 0.0f, 1.0f)));
      // The Monkey needs two textures per level, one for each of its materials, in the same order
      // as monkeyShared.
      monkeyTextures.push_back({engine::Texture::Solid(glm::vec4(0.0f, 0.3f * static_cast<float>(level), 0.0f, 1.0f)),
                                engine::Texture::Solid(glm::vec4(0.0f, 0.0f, 0.3f * static_cast<float>(level), 1.0f))});
    }
  }
  ~RivalSkins() override { engine::Log::SetStderrEnabled(true); }

  // A racer's upgrade manager with ten animal looks, as the content builds them.
  UpgradeManager& Build() {
    engine::GameObject& racer = world.CreateObject("Enemy1");
    UpgradeManager& skins = racer.AddComponent<UpgradeManager>();
    for (int i = 0; i < UpgradeManager::kSkinAnimalCount; ++i) {
      engine::GameObject& model = world.CreateObject("model" + std::to_string(i), &racer.transform());
      auto& renderer = model.AddComponent<engine::MeshRenderer>();
      if (i == UpgradeManager::kMonkeyIndex)
        renderer.SetSharedMaterials(monkeyShared);
      else
        renderer.SetSharedMaterial(shared);
      AnimalUpgrade look;
      look.skinnedMeshRenderer = renderer;
      look.textures = textures;
      if (i == kWithProps) {
        engine::GameObject& props = world.CreateObject("props", &model.transform());
        // Hidden at first, so props that are seen later were switched on by the manager.
        props.SetActive(false);
        look.props = props;
        look.propsActiveLevel = kPropsFrom;
      }
      skins._AnimalUpgrade.push_back(look);
    }
    // Taken from the list the loop has just filled, so it has to come after the loop. The Monkey's
    // textures also go in separately, as one pair per level.
    skins.Monkey = skins._AnimalUpgrade[UpgradeManager::kMonkeyIndex].skinnedMeshRenderer->gameObject();
    skins.textureLevel0 = monkeyTextures[0];
    skins.textureLevel1 = monkeyTextures[1];
    skins.textureLevel2 = monkeyTextures[2];
    return skins;
  }

  // Reads the material the renderer really uses in slot 0, which may be the model's own copy and
  // not the shared one.
  static std::shared_ptr<engine::Texture> Shown(const UpgradeManager& skins, int animal) {
    return skins._AnimalUpgrade[static_cast<size_t>(animal)].skinnedMeshRenderer->materialForSlot(0)->mainTexture();
  }
  static bool PropsShown(const UpgradeManager& skins) { return skins._AnimalUpgrade[kWithProps].props->activeSelf(); }
  // Goes through Progress and not the manager's memory, so a test sees what was saved. The two can
  // differ after a third raise.
  std::vector<int32_t> Stored() { return Progress::Of(world).Enemy1AnimalSkinLevel(10); }

  engine::World world{3};
  support::LogCapture log;
  std::shared_ptr<engine::Material> shared;
  std::vector<std::shared_ptr<engine::Material>> monkeyShared;
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::vector<std::vector<std::shared_ptr<engine::Texture>>> monkeyTextures;
};

TEST_F(RivalSkins, AFreshStoreLoadsLevelZeroForEveryAnimalAndShowsItsTextures) {
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade(kKey);
  EXPECT_EQ(skins.animalSkinLevel, std::vector<int>(10, 0));
  for (int i = 0; i < UpgradeManager::kSkinAnimalCount; ++i) {
    if (i == UpgradeManager::kMonkeyIndex) continue;
    EXPECT_EQ(Shown(skins, i), textures[0]) << i;
  }
  // A null texture on the shared material rules out the levels of one animal showing on the
  // others.
  EXPECT_EQ(shared->mainTexture(), nullptr) << "each model dresses its own copy";
  // The Monkey is the exception: its two shared materials are written to directly.
  EXPECT_EQ(monkeyShared[0]->mainTexture(), monkeyTextures[0][0]);
  EXPECT_EQ(monkeyShared[1]->mainTexture(), monkeyTextures[0][1]);
  EXPECT_FALSE(PropsShown(skins));
}

// Raises go 1, 2, 3 in memory, but the stored level and the texture stop at 2, since there are
// only three textures, 0 to 2.
TEST_F(RivalSkins, EachRaiseStoresAndDressesUntilTheThirdWhichChangesNothing) {
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade(kKey);
  const int leopard = 0;
  skins.UpgradeAnimal(leopard, kKey);
  EXPECT_EQ(Stored()[leopard], 1);
  EXPECT_EQ(Shown(skins, leopard), textures[1]);
  skins.UpgradeAnimal(leopard, kKey);
  EXPECT_EQ(Stored()[leopard], 2);
  EXPECT_EQ(Shown(skins, leopard), textures[2]);
  skins.UpgradeAnimal(leopard, kKey);
  EXPECT_EQ(Stored()[leopard], 2) << "stored levels never exceed 2";
  EXPECT_EQ(skins.animalSkinLevel[leopard], 3) << "memory keeps the raise";
  EXPECT_EQ(Shown(skins, leopard), textures[2]);
  EXPECT_EQ(Progress::Of(world).Enemy2AnimalSkinLevel(10), std::vector<int32_t>(10, 0)) << "the other rival's key";
}

TEST_F(RivalSkins, TheMonkeyIsDressedThroughBothSharedMaterials) {
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade(kKey);
  skins.UpgradeAnimal(UpgradeManager::kMonkeyIndex, kKey);
  EXPECT_EQ(monkeyShared[0]->mainTexture(), monkeyTextures[1][0]);
  EXPECT_EQ(monkeyShared[1]->mainTexture(), monkeyTextures[1][1]);
}

TEST_F(RivalSkins, PropsShowFromTheirLevelOnTheRaiseAndOnEveryLaterLoad) {
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade(kKey);
  // The first raise goes from 0 to 1, which is exactly kPropsFrom.
  skins.UpgradeAnimal(kWithProps, kKey);
  EXPECT_TRUE(PropsShown(skins)) << "shown on the raise to its level";

  // Every pass stores a level and builds a new racer that loads it. Level 0 keeps the props
  // hidden, and 1 and 2 show them, so the limit is inclusive.
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    std::vector<int32_t> stored(10, 0);
    stored[kWithProps] = level;
    Progress::Of(world).SetEnemy1AnimalSkinLevel(stored);
    UpgradeManager& reloaded = Build();
    reloaded.GetAnimalUpgrade(kKey);
    EXPECT_EQ(PropsShown(reloaded), level >= kPropsFrom);
    EXPECT_EQ(Shown(reloaded, kWithProps), textures[static_cast<size_t>(level)]);
  }
}

TEST_F(RivalSkins, AShortStoredArrayCountsItsMissingAnimalsAsLevelZero) {
  Progress::Of(world).SetEnemy1AnimalSkinLevel(std::vector<int32_t>{2, 1});
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade(kKey);
  // Two stored values have to be filled up to ten. This is an ASSERT because index 9 is read next.
  ASSERT_EQ(skins.animalSkinLevel.size(), 10u);
  EXPECT_EQ(skins.animalSkinLevel[0], 2);
  EXPECT_EQ(skins.animalSkinLevel[1], 1);
  EXPECT_EQ(skins.animalSkinLevel[9], 0);
  EXPECT_EQ(Shown(skins, 9), textures[0]);
  // Raising the last animal, which had no stored entry, also has to write an array long enough to
  // hold it.
  skins.UpgradeAnimal(9, kKey);
  EXPECT_EQ(Stored()[9], 1);
}

TEST_F(RivalSkins, AnUnknownKeyOrIndexIsReportedAndChangesNothing) {
  UpgradeManager& skins = Build();
  skins.GetAnimalUpgrade("Enemy3AnimalSkinLevel");
  // A refused key leaves the levels empty and the models undressed.
  EXPECT_TRUE(skins.animalSkinLevel.empty());
  EXPECT_EQ(Shown(skins, 0), nullptr);
  // Loads properly first, so the bad index is the only fault in the next call. Valid indices run
  // from 0 to 9, so 10 is the first one outside.
  skins.GetAnimalUpgrade(kKey);
  skins.UpgradeAnimal(10, kKey);
  EXPECT_EQ(Stored(), std::vector<int32_t>(10, 0));
  // One error for the unknown key and one for the index.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
