// The skins in the real scene: the stored list, three unlocks per animal, the two ways to pay,
// the Gorilla's colours and the bonus-level check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "care/SkinManager.h"
#include "content/models/AnimalColors.h"
#include "content/models/SkinLooks.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "scene_fixture.h"
#include "screens/UIManager.h"
#include "tests/support/LogCapture.h"

namespace {

// Tests store progress, load, and then award skins directly through SkinManager or by way of the
// controller's purchase calls.
class Skins : public scenetest::SceneFixture {
 protected:
  // Looked up on each call, because a load replaces the manager; a reference kept from before a
  // second Load must not be used after it.
  SkinManager& skins() { return *world.FindObjectOfType<SkinManager>(); }
  UIManager& hud() { return *UIManager::Instance(); }
  // Stores the level first, as the load reads it, and clears both bonus flags through Store's
  // defaults. The stored skin list is left alone, so a test may set it before calling this.
  void LoadAt(int index, int number) {
    Store(index, number);
    Load();
    Frames(2);
  }
};

TEST_F(Skins, AFreshInstallWearsSkinZeroWithNothingUnlocked) {
  LoadAt(0, 1);
  ASSERT_EQ(skins()._SkinData.size(), 15u);
  for (const SkinData& r : skins()._SkinData) {
    EXPECT_EQ(r.currentSkin, 0) << r.name;
    EXPECT_TRUE(r.unlockSkin.empty()) << r.name;
  }
  // Loading by itself writes no list; the store stays empty until a skin is awarded.
  EXPECT_TRUE(progress().SkinData().empty());
}

TEST_F(Skins, ThreeUnlocksGiveThreeDifferentSkinsThenTheButtonHides) {
  LoadAt(30, 31);  // every animal is offered
  // Read before the first unlock, as the base for the speed checks after the awards and after the
  // reload.
  const float speed = Player::Instance()->_Creatures[2].defaultSpeed;
  std::set<int> seen;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(hud().animalUpgradeButtons[2]->activeSelf()) << k;
    // Copied before the award, because UpgradeSkin moves upgradeSkinIndex on to the following
    // skin.
    const int next = skins()._SkinData[2].upgradeSkinIndex;
    skins().UpgradeSkin(2, next);
    EXPECT_EQ(skins()._SkinData[2].currentSkin, next);
    seen.insert(next);
  }
  // Being a set, seen would come out shorter if a skin had been given twice; the order of the
  // three is left open.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_FALSE(hud().animalUpgradeButtons[2]->activeSelf());
  // Three unlocks add 3 in all to the form's default speed.
  EXPECT_FLOAT_EQ(Player::Instance()->_Creatures[2].defaultSpeed, speed + 3.0f);
  // A fourth award repeats the last skin.
  skins().UpgradeSkin(2, skins()._SkinData[2].upgradeSkinIndex);
  // The list grows even when a skin is repeated, so its length counts awards and not different
  // skins: four entries here, the last two equal.
  EXPECT_EQ(skins()._SkinData[2].unlockSkin.size(), 4u);
  EXPECT_EQ(skins()._SkinData[2].unlockSkin[3], skins()._SkinData[2].unlockSkin[2]);

  // The stored list comes back at the next load; the speed bonus does not.
  Load();
  Frames(2);
  EXPECT_EQ(skins()._SkinData[2].unlockSkin.size(), 4u);
  EXPECT_FALSE(hud().animalUpgradeButtons[2]->activeSelf());
  // The bonus is added to the creature when a skin is awarded and is not worked out again from the
  // stored list, so a new scene starts from the plain speed.
  EXPECT_FLOAT_EQ(Player::Instance()->_Creatures[2].defaultSpeed, speed);
}

TEST_F(Skins, TheGorillasColoursAreSetForEverySkinIncludingZero) {
  LoadAt(0, 1);
  // A reference to the renderer's own list, so the reads after the upgrade see the new state.
  // Slots 0 and 1 carry fixed colours and slot 2 the fur, whose texture changes with the skin.
  const auto& mats = skins()._PlayerSkinManager[SkinManager::kGorillaIndex].skinnedMeshRenderer->materials();
  ASSERT_GE(mats.size(), 3u);
  EXPECT_EQ(mats[0]->color(), glm::vec4(0.7521325f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(mats[1]->color(), glm::vec4(0.8f, 0.626794f, 0.0f, 1.0f));
  // Kept as a copy, so that it still names the skin 0 texture after the upgrade has changed the
  // material.
  const auto worn0 = mats[2]->mainTexture();
  skins().UpgradeSkin(SkinManager::kGorillaIndex, 1);
  EXPECT_NE(mats[2]->mainTexture(), worn0);
  EXPECT_TRUE(skins()._PlayerSkinManager[SkinManager::kGorillaIndex].props->activeSelf());
}

// A skin dresses every part of the player's animal (legs, head, each duck of the Duck's line), the
// Monkey's too, and leaves the rivals' animals of the same kind in their plain coat.
TEST_F(Skins, ASkinCoversTheWholePlayerAnimalAndNoRivals) {
  LoadAt(0, 1);
  const Enemy* rival = world.FindObjectOfType<Enemy>();
  ASSERT_NE(rival, nullptr);
  // Three animals that are dressed differently: the Leopard as the ordinary case, the Monkey with
  // textures from a list of its own, and the Duck made of several ducks.
  for (int a : {0, SkinManager::kMonkeyIndex, SkinManager::kDuckIndex}) {
    SCOPED_TRACE(a);
    skins().UpgradeSkin(a, 2);
    const auto& look = skins()._PlayerSkinManager[static_cast<size_t>(a)];
    // The Monkey's skin 2 is entry 0 of textureLevel2; for the others the skin number is the index
    // into textures.
    const auto& worn = a == SkinManager::kMonkeyIndex ? skins().textureLevel2[0] : look.textures[2];
    engine::GameObject* model = Player::Instance()->_Creatures[static_cast<size_t>(a)].animalGameObject.get();
    ASSERT_NE(model, nullptr);
    int parts = 0;
    for (engine::MeshRenderer* part : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (part->gameObject().name() == "SkinHat") continue;  // the prop keeps its own colour
      ASSERT_TRUE(part->sharedMaterial()) << part->gameObject().name();
      EXPECT_EQ(part->sharedMaterial()->mainTexture(), worn) << part->gameObject().name();
      ++parts;
    }
    // Guards the loop above, which would pass without checking anything if it found no parts. The
    // Duck needs more than 6 because its whole line has to be covered.
    EXPECT_GT(parts, a == SkinManager::kDuckIndex ? 6 : 2) << "legs and head are parts of their own";
    EXPECT_TRUE(look.props->activeSelf());
    engine::GameObject* theirs = rival->_Creatures[static_cast<size_t>(a)].animalGameObject.get();
    ASSERT_NE(theirs, nullptr);
    for (engine::MeshRenderer* part : theirs->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (auto m = part->sharedMaterial()) {
        // A material shared between the player's and the rival's model would carry the skin over,
        // and this is where it would show.
        EXPECT_NE(m->mainTexture(), worn) << part->gameObject().name();
      }
  }
}

// The colour the coat of the player's animal shows: each coat part's tint × its material's colour
// × the mean of its texture, averaged over the parts (the Gorilla's coat is its fur).
glm::vec3 ShownCoat(engine::GameObject& model, engine::MeshRenderer* gorillaCoat) {
  std::vector<engine::MeshRenderer*> renderers;
  // Ordinary animals have their coat in material slot 0. The Gorilla's fur is in slot 2, so for it
  // one given renderer is measured and its coloured slots are left out.
  int slot = 0;
  if (gorillaCoat) {
    renderers = {gorillaCoat};
    slot = 2;
  } else {
    renderers = model.GetComponentsInChildren<engine::MeshRenderer>(true);
  }
  glm::vec3 sum(0.0f);
  int parts = 0;
  for (engine::MeshRenderer* r : renderers) {
    if (r->gameObject().name() == "SkinHat" || !r->model()) continue;
    for (const engine::Model::Part& part : r->model()->parts()) {
      if (part.materialSlot != slot) continue;
      const std::shared_ptr<engine::Material> mat = r->materialForSlot(slot);
      // White is the neutral factor: a part without a texture keeps its tint times its material's
      // colour.
      glm::vec3 texel(1.0f);
      if (const auto tex = mat ? mat->mainTexture() : nullptr) {
        const std::vector<uint8_t>& px = tex->pixels();
        glm::dvec3 total(0.0);
        // Pixels are four bytes each, of which the fourth is skipped; the bound i + 3 keeps the
        // read inside the buffer.
        for (size_t i = 0; i + 3 < px.size(); i += 4) total += glm::dvec3(px[i], px[i + 1], px[i + 2]);
        // The sum is divided by the pixel count and by 255 to reach the 0 to 1 range: two pixels
        // with red 255 and 0 give 255 / (255 × 2) = 0.5.
        texel = glm::vec3(total / (255.0 * static_cast<double>(px.size() / 4)));
      }
      sum += glm::vec3(part.color) * glm::vec3(mat ? mat->color() : glm::vec4(1.0f)) * texel;
      ++parts;
    }
  }
  // With no coat part found the result is -1 in each channel, which no real colour has, so the
  // comparison with the animal's own colour fails instead of passing by chance.
  return parts ? sum / static_cast<float>(parts) : glm::vec3(-1.0f);
}

// Every skin of every animal reads apart from its others at a glance: the coat's colour moves by
// a clear margin between any two skins, dark and bright animals alike, and skin 0 is the
// animal's own colour from the form table.
TEST_F(Skins, EachSkinOfEveryAnimalShowsAClearlyDifferentCoat) {
  LoadAt(30, 31);
  const std::array<glm::vec4, kAnimalCount> own = content::AnimalColors::Load();
  // A distance in RGB with channels from 0 to 1: a shift of 0.15 in all three channels gives 0.26
  // and passes, one of 0.14 gives 0.24 and fails.
  constexpr float kMargin = 0.25f;
  for (int a = 0; a < kAnimalCount; ++a) {
    SCOPED_TRACE(std::string(AnimalName(static_cast<Animals>(a))));
    engine::GameObject* model = Player::Instance()->_Creatures[static_cast<size_t>(a)].animalGameObject.get();
    ASSERT_NE(model, nullptr);
    engine::MeshRenderer* coat = a == SkinManager::kGorillaIndex
                                     ? skins()._PlayerSkinManager[static_cast<size_t>(a)].skinnedMeshRenderer.get()
                                     : nullptr;
    std::array<glm::vec3, content::SkinLooks::kSkins> shown{};
    // Measured before the loop, while skin 0 is still worn; the awards below put on the others and
    // do not return to it.
    shown[0] = ShownCoat(*model, coat);
    for (int s = 1; s < content::SkinLooks::kSkins; ++s) {
      skins().UpgradeSkin(a, s);
      shown[static_cast<size_t>(s)] = ShownCoat(*model, coat);
    }
    const glm::vec3 body(own[static_cast<size_t>(a)]);
    EXPECT_LT(glm::length(shown[0] - body), 0.01f) << "skin 0 is the animal's own coat";
    for (int s = 0; s < content::SkinLooks::kSkins; ++s)
      for (int t = s + 1; t < content::SkinLooks::kSkins; ++t)
        EXPECT_GE(glm::length(shown[static_cast<size_t>(s)] - shown[static_cast<size_t>(t)]), kMargin)
            << "skins " << s << " and " << t;
  }
  // The rivals' animals keep the form table's coat in their own parts.
  const Enemy* rival = world.FindObjectOfType<Enemy>();
  ASSERT_NE(rival, nullptr);
  engine::GameObject* theirs = rival->_Creatures[0].animalGameObject.get();
  engine::GameObject* mine = Player::Instance()->_Creatures[0].animalGameObject.get();
  ASSERT_TRUE(theirs && mine);
  const auto* theirBody = theirs->GetComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_TRUE(theirBody && theirBody->model());
  // The tint belongs to the parts of the model, so a model shared with the player would show the
  // player's changed coat on the rival.
  EXPECT_NE(theirBody->model(), mine->GetComponentInChildren<engine::MeshRenderer>(true)->model());
  const auto& parts = theirBody->model()->parts();
  // One part in the table's colour is enough, since other parts of the body may have colours of
  // their own.
  EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const engine::Model::Part& p) { return p.color == own[0]; }));
}

// One stored text and whether its first record is good enough to be taken over; name becomes part
// of the test's name.
struct StoredCase {
  const char* name;
  std::string json;
  bool record0Taken;
};

// WithParamInterface adds the parameter to the existing fixture, so the helpers of Skins stay
// available.
class StoredSkins : public Skins, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSkins, ADamagedListKeepsTheScenesRecordsAndTheNextWriteIsSound) {
  progress().SetSkinData(GetParam().json);
  // Hides the fixture's log of the same name, so the errors counted below are those from this load
  // on.
  support::LogCapture log;
  LoadAt(0, 1);
  if (!GetParam().record0Taken) {
    // A refused record is reported as an error and leaves the scene's own record, with skin 0, in
    // place.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(skins()._SkinData[0].currentSkin, 0);
  } else {
    EXPECT_EQ(skins()._SkinData[0].currentSkin, 2);
  }
  // Awarding another animal's skin makes the manager write its whole list, replacing the damaged
  // text.
  skins().UpgradeSkin(1, skins()._SkinData[1].upgradeSkinIndex);
  std::vector<SkinData> back(15);
  // ReadStored returns how many records it took; 15 means the rewritten list is complete and each
  // record passed its checks.
  EXPECT_EQ(SkinManager::ReadStored(progress().SkinData(), back), 15);
}

// Skins run from 0 to 3, so a worn skin 7 and an unlocked 9 are out of range, and the short record
// lacks two fields. The last case lists one animal out of 15: its record is sound and is taken,
// and the absent ones do not spoil it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSkins,
    ::testing::Values(
        StoredCase{"NotJson", "{not json", false},
        StoredCase{"CurrentSkin7",
                   R"({"Items":[{"name":"Leopard","currentSkin":7,"unlockSkin":[],"upgradeSkinIndex":1}]})", false},
        StoredCase{"Unlock9", R"({"Items":[{"name":"Leopard","currentSkin":2,"unlockSkin":[9],"upgradeSkinIndex":1}]})",
                   false},
        StoredCase{"ShortRecord", R"({"Items":[{"name":"Leopard","currentSkin":2}]})", false},
        StoredCase{"ShortListSoundRecord",
                   R"({"Items":[{"name":"Leopard","currentSkin":2,"unlockSkin":[2],"upgradeSkinIndex":3}]})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skins, GoldPaysOnlyWhenThereIsEnoughAndTheVideoPaysOnlyOnReward) {
  LoadAt(30, 31);
  UIManager& ui = hud();
  GameManager& game = *GameManager::Instance();
  // The price is set by hand to test both sides of the limit: 1699 is one short and changes
  // nothing, while exactly 1700 pays and leaves 0.
  ui.animalPrice[0] = 1700;
  ui.gold = 1699;
  game.UpgradeAnimal(0);
  EXPECT_EQ(ui.gold, 1699);
  EXPECT_TRUE(skins()._SkinData[0].unlockSkin.empty());
  ui.gold = 1700;
  game.UpgradeAnimal(0);
  EXPECT_EQ(ui.gold, 0);
  EXPECT_EQ(progress().Gold(), 0);
  EXPECT_EQ(skins()._SkinData[0].unlockSkin.size(), 1u);
  // The next price is checked as a range, 400 to 700 above the 1700 just paid, and the label must
  // show whichever value it got.
  EXPECT_GE(ui.animalPrice[0], 2100);
  EXPECT_LE(ui.animalPrice[0], 2400);
  EXPECT_EQ(ui.animalUpgradePrice[0]->text, std::to_string(ui.animalPrice[0]));

  // A price of 0 selects the video. UpgradeAnimal then only notes the animal in tempAnimalIndex,
  // and the skin is given when OnAnimalUpgraded is called, here by hand in place of the reward.
  ui.animalPrice[1] = 0;
  game.UpgradeAnimal(1);
  EXPECT_EQ(game.tempAnimalIndex, 1);
  EXPECT_TRUE(skins()._SkinData[1].unlockSkin.empty()) << "the award waits for the reward";
  game.OnAnimalUpgraded();
  EXPECT_EQ(skins()._SkinData[1].unlockSkin.size(), 1u);
  EXPECT_EQ(ui.animalPrice[1], 0);
}

TEST_F(Skins, InABonusLevelTheCheckOfTheBonusAnimalShowsTheSkinBundle) {
  progress().SetBonusSkinIndex(0);
  // A bonus level accepted but not yet complete, stored before the load like the bonus skin index
  // above it.
  Store(4, 5, true, false);
  Load();
  Frames(2);
  GameManager& game = *GameManager::Instance();
  ASSERT_TRUE(game.isBonusLevel);
  // Animal 0 is the one stored as the bonus skin, so this check takes the bonus branch and opens
  // the bundle.
  skins().CheckSkin(0);
  EXPECT_TRUE(game.isBonusSkinUnlock);
  EXPECT_TRUE(hud().skinBundle->activeSelf());
  EXPECT_FALSE(hud().animalSkin->sprite.empty());
}

}  // namespace
