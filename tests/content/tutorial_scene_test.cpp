/*
 * Plays the tutorial stretch of the race in the loaded scene and checks how the hint, the HUD, the
 * clock and the player's form act together. The fixture's constructor leaves each test in a race
 * just started, with the hint still ahead. ReachHint then runs frames until the hint triggers, and
 * the tests press animal buttons before or after that moment to get the prompt, to avoid it, or to
 * meet the same hint again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "scene_fixture.h"
#include "screens/TutorialManager.h"

namespace scenetest {
namespace {

// The third level of the first sequence brings the Elephant in: Leopard, Elephant (with its
// tutorial hint), Leopard.
class TutorialScene : public SceneFixture {
 protected:
  // The level is stored before Load so that the scene comes up with it; the tap needs the loaded
  // HUD.
  TutorialScene() {
    Store(2, 3);
    Load();
    Frames(1);
    Tap(*hud().tapToPlayButton);
    Frames(1);
  }
  Player& player() { return *Player::Instance(); }
  engine::Button& ButtonOf(Animals a) { return *hud().animalButtons[static_cast<size_t>(AnimalIndex(a))]; }
  // A hint counts as shown only while it is active in the hierarchy, parents included; the first
  // such one is returned, or null.
  TutorialManager* ShownHint() {
    for (TutorialManager* t : world.FindObjectsOfType<TutorialManager>())
      if (t->gameObject().activeInHierarchy()) return t;
    return nullptr;
  }
  // The hint is looked up once and the same object watched, so the answer is false both when no
  // hint is shown and when it does not trigger within the limit.
  bool ReachHint() {
    TutorialManager* hint = ShownHint();
    return hint && RunUntil([&] { return hint->isTriggered; }, 20.0);
  }
};

TEST_F(TutorialScene, TheWrongAnimalAtTheHintStopsTheGameUntilTheAskedButtonIsPressed) {
  ASSERT_NE(ShownHint(), nullptr) << "the tutorial stretch shows its hint";
  EXPECT_EQ(ShownHint()->_AnimalTutorial, Animals::Elephant);
  ASSERT_TRUE(ReachHint());
  Frames(1);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(hud().isTutorial);
  EXPECT_EQ(hud()._AnimalTutorial, Animals::Elephant);
  engine::Button& elephant = ButtonOf(Animals::Elephant);
  EXPECT_EQ(hud().activeButton.get(), &elephant.gameObject());
  ASSERT_TRUE(hud().handImage->activeSelf());
  EXPECT_EQ(hud().handImage->transform().parent(), &elephant.transform());
  EXPECT_TRUE(hud().tutorialText->gameObject().activeSelf());
  EXPECT_EQ(hud().tutorialText->text, "轻敲变成Elephant");

  // Only the asked button takes a press; the race stands still meanwhile.
  for (size_t i = 0; i < hud().animalButtons.size(); ++i)
    EXPECT_EQ(hud().animalButtons[i]->interactable, i == static_cast<size_t>(AnimalIndex(Animals::Elephant)))
        << AnimalName(static_cast<Animals>(i));
  const float z = player().transform().position().z;
  engine::Button& leopard = ButtonOf(Animals::Leopard);
  // Tap returns the button that took the press, so null means this one was refused.
  EXPECT_EQ(Tap(leopard.gameObject()), nullptr);
  Frames(60);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_FLOAT_EQ(player().transform().position().z, z);
  // The button pulses on real time while the game is stopped.
  const glm::vec3 before = elephant.transform().localScale();
  Frames(5);
  EXPECT_NE(elephant.transform().localScale(), before);

  EXPECT_EQ(Tap(elephant.gameObject()), &elephant);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(hud().isTutorial);
  EXPECT_EQ(player().currentAnimal, Animals::Elephant);
  EXPECT_FALSE(hud().handImage->activeSelf());
  EXPECT_FALSE(hud().tutorialText->gameObject().activeSelf());
  Frames(30);
  EXPECT_GT(player().transform().position().z, z);
}

TEST_F(TutorialScene, TheRightAnimalAtTheHintMeetsNoPromptAndTheNextPressClearsTheFlag) {
  engine::Button& elephant = ButtonOf(Animals::Elephant);
  // Changing form before the hint is what spares the player the prompt; isTutorial is still set
  // there, and a press of a button other than the asked one clears it.
  ASSERT_EQ(Tap(elephant.gameObject()), &elephant);
  ASSERT_TRUE(ReachHint());
  Frames(1);
  EXPECT_TRUE(hud().isTutorial);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(hud().handImage->activeSelf());
  EXPECT_FALSE(hud().tutorialText->gameObject().activeSelf());
  engine::Button& leopard = ButtonOf(Animals::Leopard);
  ASSERT_EQ(Tap(leopard.gameObject()), &leopard);
  EXPECT_FALSE(hud().isTutorial);
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(TutorialScene, ASecondContactWithTheSameHintDoesNothing) {
  ASSERT_TRUE(ReachHint());
  TutorialManager& hint = *ShownHint();
  Frames(1);
  engine::Button& elephant = ButtonOf(Animals::Elephant);
  ASSERT_EQ(Tap(elephant.gameObject()), &elephant);
  ASSERT_FALSE(hud().isTutorial);
  // The racer comes back to the hint as a Leopard: no new prompt.
  ButtonOf(Animals::Leopard).interactable = true;
  // Leopard is not the form this hint asks for, so a hint not yet triggered would prompt here; the
  // call below is made by hand in place of a second run into it.
  ASSERT_NE(Tap(ButtonOf(Animals::Leopard).gameObject()), nullptr);
  engine::Collider* body = player().gameObject().GetComponentInChildren<engine::Collider>();
  ASSERT_NE(body, nullptr);
  hint.OnTriggerEnter(*body);
  EXPECT_FALSE(hud().isTutorial);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(hud().handImage->activeSelf());
}

}  // namespace
}  // namespace scenetest
