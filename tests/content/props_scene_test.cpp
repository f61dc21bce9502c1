/*
 * Plays two pieces of the real game headless and checks what the HUD makes of them. One test runs
 * the first level to its finish and balances the coins picked up against the gold total; the other
 * lets a Leopard meet water and follows the hand hint until the Shark button is tapped. Both load
 * the scene, run a frame, tap to play and then step frames until a condition holds. Stored
 * progress has to be written before the load, because the scene is built from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hazards/Gold.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/TutorialManager.h"
#include "tests/content/scene_fixture.h"

namespace {

using engine::GameObject;

class PropsScene : public scenetest::SceneFixture {
 protected:
  Player& player() { return *Player::Instance(); }
};

TEST_F(PropsScene, TheFirstLevelsCoinsPayTwentyFiveEachIntoTheHud) {
  Load();
  Frames(1);
  // Held as Refs and not raw pointers, since coins are removed during the run; the poll below
  // tests coins[i] before it reads isCollected.
  std::vector<engine::Ref<Gold>> coins;
  for (Gold* coin : world.FindObjectsOfType<Gold>()) coins.emplace_back(coin);
  ASSERT_FALSE(coins.empty());
  engine::Transform* icon = hud().goldGO->transform().Find("Coin");
  ASSERT_NE(icon, nullptr);
  for (const auto& coin : coins) {
    EXPECT_EQ(coin->uiGold.get(), &icon->gameObject());
    EXPECT_TRUE(coin->goldPrefab.valid());
    EXPECT_TRUE(coin->ms);
    EXPECT_FALSE(coin->audioName.empty());
  }
  const int before = hud().gold;

  Tap(*hud().tapToPlayButton);
  int collected = 0;
  // Coins are removed 4 s after their pickup: count them as they go.
  std::vector<bool> seen(coins.size(), false);
  const bool finished = RunUntil(
      [&] {
        // The coins are polled before the finish is reported, so one picked up in the very last
        // frame still counts. The seen flags stop a coin that stays collected for many frames from
        // being counted twice.
        for (size_t i = 0; i < coins.size(); ++i)
          if (!seen[i] && coins[i] && coins[i]->isCollected) {
            seen[i] = true;
            ++collected;
          }
        return player().isRaceComplete;
      },
      40.0);
  ASSERT_TRUE(finished);
  EXPECT_EQ(collected, static_cast<int>(coins.size())) << "every coin lies in the player's lane";
  EXPECT_EQ(hud().gold, before + Gold::kValue * collected);
  EXPECT_EQ(hud().goldText->text, std::to_string(hud().gold));
}

TEST_F(PropsScene, ALeopardEnteringWaterIsAskedToBeASharkAndTheSharkButtonEndsTheHint) {
  // The index counts from 0 and the counter from 1, so index 4 goes with level number 5.
  progress().SetLevelManager(4);  // Leopard, Shark, Elephant
  progress().SetLevelCounter(5);
  progress().SetIsBonusComplete(true);  // no bonus offer before this level
  Load();
  // The Shark stretch's tutorial hint would ask for the Shark first, before the water.
  for (TutorialManager* hint : world.FindObjectsOfType<TutorialManager>()) hint->isTriggered = true;
  Frames(1);
  Tap(*hud().tapToPlayButton);
  ASSERT_TRUE(game().isGameStart);
  engine::GameObject& hand = player().handImage->gameObject();
  ASSERT_TRUE(RunUntil([&] { return hand.activeInHierarchy(); }, 20.0)) << "z " << player().transform().position().z;

  engine::Button& shark = *hud().animalButtons[static_cast<size_t>(AnimalIndex(Animals::Shark))];
  EXPECT_EQ(hand.transform().parent(), &shark.transform());
  EXPECT_EQ(hand.transform().GetSiblingIndex(), shark.transform().childCount() - 1);
  EXPECT_TRUE(player().huntingText->gameObject().activeInHierarchy());
  EXPECT_EQ(player().huntingText->text, "变成鲨鱼游");

  // The hand lies over the button but lets its tap through.
  EXPECT_EQ(Tap(shark.gameObject()), &shark);
  EXPECT_EQ(player().activeCreatureIndex, AnimalIndex(Animals::Shark));
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_FALSE(player().huntingText->gameObject().activeSelf());
}

}  // namespace
