// The two video landings of the skins in the real scene: the level-complete screen's skin claim
// (NEW SKIN, CLAIM, the video) and the main page's upgrade button paid by a video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/SkinManager.h"
#include "flow/GameManager.h"
#include "screens/LevelComplete.h"
#include "screens/MessagePopup.h"
#include "tests/scenario/reward_scene.h"

namespace {

using rewardtest::Mode;

class SkinVideos : public rewardtest::RewardScene, public ::testing::WithParamInterface<Mode> {
 protected:
  SkinManager& skins() { return *SkinManager::Instance(); }
  // The stored records, as the next load reads them.
  std::vector<SkinData> Stored() {
    std::vector<SkinData> records = skins()._SkinData;
    for (SkinData& r : records) r.unlockSkin.clear();
    SkinManager::ReadStored(progress().SkinData(), records);
    return records;
  }
};

TEST_P(SkinVideos, TheLevelCompleteSkinIsAwardedAndStoredOnlyWhenTheVideoIsWatched) {
  const bool paid = GetParam() == Mode::Accept;
  kit.SetMode(GetParam());
  StoreLevel(10, 50);
  Load();
  Frames(1);
  hud().OnRaceComplete(true, "", "");
  LevelComplete& screen = *LevelComplete::Instance();
  Frames(2);
  engine::Transform* offer = screen.transform().Find("skinOfferButton");
  ASSERT_NE(offer, nullptr);
  const engine::Ref<engine::GameObject> offerButton = offer->gameObject();
  const int animal = screen.animalIndex;
  const int skin = skins()._SkinData[static_cast<size_t>(animal)].upgradeSkinIndex;
  ASSERT_GE(skin, 1);

  TapButton(offerButton);
  WaitFor(screen.skinClaimButton, 3.0);
  TapButton(screen.skinClaimButton);
  Frames(3);  // displayed, then the reward (or the close)
  const SkinData& worn = skins()._SkinData[static_cast<size_t>(animal)];
  EXPECT_EQ(worn.unlockSkin, paid ? std::vector<int>{skin} : std::vector<int>{});
  EXPECT_EQ(worn.currentSkin, paid ? skin : 0);
  EXPECT_EQ(Stored()[static_cast<size_t>(animal)].unlockSkin, worn.unlockSkin) << "stored at once";
  const MessagePopup* popup = MessagePopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup->Popup), paid);
  if (paid) {
    EXPECT_EQ(popup->title->text, "CONGRATULATION");
    EXPECT_EQ(popup->content->text, "YOU HAVE UNLOCKED NEW SKIN");
  }
}

TEST_P(SkinVideos, AVideoPricedUpgradeButtonUnlocksAndStoresItsSkinOnlyWhenWatched) {
  const bool paid = GetParam() == Mode::Accept;
  kit.SetMode(GetParam());
  StoreLevel(30, 50);  // every animal is offered
  Load();
  Frames(2);
  constexpr int kAnimal = 3;
  hud().animalPrice[kAnimal] = 0;  // this button is paid with a video
  const int skin = skins()._SkinData[kAnimal].upgradeSkinIndex;
  TapButton(hud().animalUpgradeButtons[kAnimal]);
  Frames(3);
  EXPECT_EQ(skins()._SkinData[kAnimal].unlockSkin, paid ? std::vector<int>{skin} : std::vector<int>{});
  EXPECT_EQ(Stored()[kAnimal].unlockSkin, skins()._SkinData[kAnimal].unlockSkin);
  EXPECT_EQ(hud().gold, 50) << "a video upgrade costs no gold";
}

INSTANTIATE_TEST_SUITE_P(Modes, SkinVideos, ::testing::Values(Mode::Accept, Mode::Decline),
                         [](const auto& info) { return info.param == Mode::Accept ? "Accept" : "Decline"; });

}  // namespace
