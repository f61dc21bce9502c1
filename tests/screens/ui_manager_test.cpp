/*
 * Drives the race HUD in a scene built by the fixture and checks which panels, texts and buttons
 * each UI event leaves behind. A test stores its progress first, then loads the scene and runs one
 * frame, and only then calls the UI handlers directly. From there it runs further frames to let
 * animations and delays play out, or clicks a button inside a frame to follow a reload. The last
 * test needs no race scene and builds a small popup by hand in its own world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "screens/MessagePopup.h"
#include "tests/screens/RaceFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using racetest::RaceFixture;

class Hud : public RaceFixture {
 protected:
  // AnimalIndex gives the position in animalButtons, and the form test below compares the player's
  // activeCreatureIndex with the same index, so buttons and forms must keep one order.
  engine::Button& AnimalButton(Animals a) { return *ui->animalButtons[static_cast<size_t>(AnimalIndex(a))]; }
  static float ScaleX(const GameObject& go) { return go.transform().localScale().x; }
};

TEST_F(Hud, TheMainPageShowsTheLevelNumbersAndTheStoredGold) {
  // The first number is the level manager and the second the level counter, as the loss test reads
  // them back. The HUD shows the counter: 7 now and 7 + 1 = 8 next, not the 6.
  Store(6, 7);
  // The gold goes into the store before the load, so it is there whenever the new HUD reads it.
  progress().SetGold(1234);
  Load();
  Frames(1);
  EXPECT_EQ(ui->currentLevel->text, "7");
  EXPECT_EQ(ui->nextLevel->text, "8");
  EXPECT_EQ(ui->gold, 1234);
  EXPECT_EQ(ui->goldText->text, "1234");
  EXPECT_FALSE(ui->upgradePanel->activeSelf()) << "no skin-upgrade row yet";
  EXPECT_TRUE(ui->mainPagePanel->activeSelf());
}

TEST_F(Hud, TheProgressBarFollowsThePlayerAlongTheCourse) {
  Load();
  Frames(1);
  // The bar starts at the player's own start z, so minimum and value agree and the bar is empty
  // before the race.
  EXPECT_FLOAT_EQ(ui->_Slider->minValue(), playerStart.z);
  EXPECT_FLOAT_EQ(ui->_Slider->value(), playerStart.z);
  player->transform().SetPosition({0.0f, 0.5f, 250.0f});
  Frames(1);
  // The value is the player's z itself, not a share of the course: z = 250 must read 250.
  EXPECT_FLOAT_EQ(ui->_Slider->value(), 250.0f);
}

// The flag bonus is stored before the load. The three flags after it are the active states
// expected once the race view is up.
struct TapCase {
  const char* name;
  bool bonus;
  bool inGame, touchPad, goldShown;
};

class Tap : public Hud, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Tap, SwapsTheMainPageForTheRaceView) {
  const TapCase& c = GetParam();
  Store(4, 5, c.bonus);
  Load();
  Frames(1);
  ui->OnTapToStart();
  EXPECT_FALSE(ui->mainPagePanel->activeSelf());
  EXPECT_FALSE(ui->upgradePanel->activeSelf());
  EXPECT_EQ(ui->inGame->activeSelf(), c.inGame);
  EXPECT_EQ(ui->touchPad->activeSelf(), c.touchPad);
  EXPECT_EQ(ui->goldGO->activeSelf(), c.goldShown);
}

// A normal level shows the inGame panel alone. A bonus level shows the touch pad and the gold
// instead, so each flag is checked both on and off.
INSTANTIATE_TEST_SUITE_P(UIManager, Tap,
                         ::testing::Values(TapCase{"NormalLevel", false, true, false, false},
                                           TapCase{"BonusLevel", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts are kept as plain pointers and read as C strings, so the constants behind them must
// end in a null character and outlive the run.
struct LossCase {
  const char* name;
  const char* primary;
  const char* secondary;
};

class Loss : public Hud, public ::testing::WithParamInterface<LossCase> {};

// The popup opens on real time: a game over stops the clock while it is shown.
TEST_P(Loss, OpensTheResultPopupWithItsTextsAndKeepsTheCounters) {
  const LossCase& c = GetParam();
  Store(2, 3);
  Load();
  Frames(1);
  ui->OnTapToStart();
  game->PauseGame();
  ui->OnRaceComplete(false, c.primary, c.secondary);
  EXPECT_FALSE(ui->inGame->activeSelf());
  EXPECT_TRUE(ui->gameover->activeSelf());
  EXPECT_FALSE(ui->levelComplete->activeSelf());
  EXPECT_EQ(ui->gameOverPrimaryText->text, c.primary);
  EXPECT_EQ(ui->gameOverSecondaryText->text, c.secondary);
  // Thirty frames are half a second at 60 frames a second; the opening must be over by then
  // although the game is paused.
  Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(*ui->gameover), 1.0f);
  EXPECT_FLOAT_EQ(ui->gameover->transform().localScale().z, 0.0f) << "only x and y open";
  // A loss leaves the stored 2 and 3 alone, where the win test below sees the counter go from 3 to
  // 4.
  EXPECT_EQ(progress().LevelManager(), 2);
  EXPECT_EQ(progress().LevelCounter(), 3);
}

INSTANTIATE_TEST_SUITE_P(UIManager, Loss,
                         ::testing::Values(LossCase{"ThirdPlace", UIManager::kLoseText.data(),
                                                    UIManager::kLevelFailedText.data()},
                                           LossCase{"GameOver", "", UIManager::kContinueText.data()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud, TryAgainReplaysTheSameLevel) {
  Store(2, 3);
  Load();
  Frames(1);
  ui->OnRaceComplete(false, std::string(UIManager::kLoseText), std::string(UIManager::kLevelFailedText));
  // The button is looked up before the frame starts, so the callback needs only this reference and
  // not the fixture's ui pointer.
  GameObject& again = *ui->tryAgainButton;
  DuringNextFrame([&again] { again.GetComponent<engine::Button>()->Click(); });
  // The first load is the test's own and the second comes from the click. The counters 2 and 3
  // show that the same level was built again.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(game->levelManager, 2);
  EXPECT_EQ(game->levelCounter, 3);
}

TEST_F(Hud, AWinOpensTheLevelCompletePanelWhoseContinueButtonGoesOn) {
  Store(2, 3);
  Load();
  Frames(1);
  ui->OnTapToStart();
  ui->OnRaceComplete(true, "", "");
  EXPECT_FALSE(ui->inGame->activeSelf());
  EXPECT_TRUE(ui->goldGO->activeSelf());
  EXPECT_TRUE(ui->levelComplete->activeSelf());
  EXPECT_TRUE(continueButton->activeSelf());
  EXPECT_FALSE(ui->gameover->activeSelf());
  EXPECT_EQ(progress().LevelCounter(), 4) << "the win is stored at once";
  Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(*ui->levelComplete), 1.0f);

  GameObject& next = *continueButton;
  DuringNextFrame([&next] { next.GetComponent<engine::Button>()->Click(); });
  EXPECT_EQ(loads, 2);
  // The manager goes from 2 to 3 and the counter from 3 to 4. The counter had already reached 4
  // before the click, so continuing must not add to it a second time.
  EXPECT_EQ(game->levelManager, 3);
  EXPECT_EQ(game->levelCounter, 4);
  EXPECT_EQ(ui->currentLevel->text, "") << "the new HUD's first frame has not run yet";
  Frames(1);
  EXPECT_EQ(ui->currentLevel->text, "4");
}

TEST_F(Hud, ThePressedAnimalButtonIsEnlargedAndNotPressable) {
  Load();
  Frames(1);
  engine::Button& leopard = AnimalButton(Animals::Leopard);
  engine::Button& shark = AnimalButton(Animals::Shark);
  ui->OnButtonClick(leopard);
  EXPECT_FALSE(leopard.interactable);
  EXPECT_EQ(ui->currentAnimalButton.get(), &leopard);
  // No frame runs between the two clicks, so this one overtakes the leopard's growth before it has
  // moved. The leopard must still settle at the small size, and only the last pressed button stays
  // locked.
  ui->OnButtonClick(shark);
  EXPECT_TRUE(leopard.interactable);
  EXPECT_FALSE(shark.interactable);
  EXPECT_EQ(ui->currentAnimalButton.get(), &shark);
  // One second is enough for both scales to settle: 0.75 for the released button and 1.05 for the
  // pressed one.
  Frames(60);
  EXPECT_NEAR(ScaleX(leopard.gameObject()), 0.75f, 1e-3f);
  EXPECT_NEAR(ScaleX(shark.gameObject()), 1.05f, 1e-3f);
}

TEST_F(Hud, AnAnimalButtonSwitchesThePlayersForm) {
  Load();
  Frames(1);
  ui->OnQuillrun("Shark");
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Shark));
  // This must stop the test when nothing was requested, since back() on an empty list is
  // undefined.
  ASSERT_FALSE(haptics.requests().empty());
  EXPECT_EQ(haptics.requests().back().kind, engine::HapticKind::MediumImpact);
}

TEST_F(Hud, CompletingATutorialResumesAndFreesTheButtons) {
  Load();
  Frames(1);
  ui->OnCompleteTutorial();  // no tutorial active: nothing changes
  game->PauseGame();
  for (auto& b : ui->animalButtons) b->interactable = false;
  ui->OnCompleteTutorial();
  // The clock still stands and the buttons are still locked, so the call did nothing without an
  // active tutorial.
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_FALSE(AnimalButton(Animals::Shark).interactable);

  GameObject& pulsing = AnimalButton(Animals::Shark).gameObject();
  // A ping-pong loop does not end by itself, so a missing tween later proves that the handler
  // cancelled it. It ignores the time scale because the game is paused here.
  engine::Tween::Scale(pulsing, glm::vec3(1.0f), 0.3f).SetLoop(engine::LoopType::PingPong).SetIgnoreTimeScale();
  ui->isTutorial = true;
  ui->activeButton = &pulsing;
  ui->handImage->SetActive(true);
  ui->tutorialText->gameObject().SetActive(true);
  ui->OnCompleteTutorial();
  EXPECT_FALSE(ui->isTutorial);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(engine::Tween::IsTweening(pulsing));
  // No frame runs after the handler, so this scale is set outright and can be compared exactly.
  EXPECT_EQ(pulsing.transform().localScale(), glm::vec3(1.01f, 1.01f, 0.0f));
  EXPECT_FALSE(ui->handImage->activeSelf());
  EXPECT_FALSE(ui->tutorialText->gameObject().activeSelf());
  for (auto& b : ui->animalButtons) EXPECT_TRUE(b->interactable);
}

TEST_F(Hud, TheBonusEndPanelOffersTheDeclineThreeSecondsAfterTheClaim) {
  Store(4, 5, true);
  Load();
  Frames(1);
  ui->OnCompleteBonusLevel();
  EXPECT_TRUE(ui->bonusLevelPanel->activeSelf());
  EXPECT_FALSE(ui->bonusLossIt->activeSelf());
  Frames(60);
  EXPECT_GT(ScaleX(*ui->bonusClaim), 1.0f);
  Frames(114);  // 2.9 s
  EXPECT_FALSE(ui->bonusLossIt->activeSelf());
  // This makes 60 + 114 + 12 = 186 frames, or 3.1 seconds. The two checks lie 0.1 second on either
  // side of the three-second mark.
  Frames(12);
  EXPECT_TRUE(ui->bonusLossIt->activeSelf());
  EXPECT_NEAR(ScaleX(*ui->bonusLevelPanel), 1.0f, 1e-3f);
}

TEST_F(Hud, AnUnlockPlaysItsBurstAndHidesTheVideoButton) {
  Load();
  Frames(1);
  EXPECT_FALSE(ui->unlockEffect->IsPlaying());
  ui->OnUnlockNewAnimal();
  EXPECT_TRUE(ui->unlockEffect->gameObject().activeSelf());
  EXPECT_TRUE(ui->unlockEffect->IsPlaying());
  EXPECT_FALSE(ui->watchVideoButton->activeSelf());
}

TEST(MessagePopup, ShowsTheTitleAndContentAndHidesAgain) {
  engine::World world;
  GameObject& root = world.CreateObject("Popups");
  MessagePopup& popup = root.AddComponent<MessagePopup>();
  // The component sits on the root and switches only this child, so hiding the popup leaves the
  // component's own object active. Both texts are children of the panel and disappear with it.
  popup.Popup = &world.CreateObject("Popup", &root.transform());
  popup.Popup->SetActive(false);
  popup.title = &world.CreateObject("title", &popup.Popup->transform()).AddComponent<engine::Text>();
  popup.content = &world.CreateObject("content", &popup.Popup->transform()).AddComponent<engine::Text>();
  ASSERT_EQ(MessagePopup::Instance(), &popup);
  MessagePopup::Instance()->ShowPopup("动物们饿了", "你的动物饿了.去喂它");
  EXPECT_TRUE(popup.Popup->activeSelf());
  EXPECT_EQ(popup.title->text, "动物们饿了");
  EXPECT_EQ(popup.content->text, "你的动物饿了.去喂它");
  popup.HidePopup();
  EXPECT_FALSE(popup.Popup->activeSelf());
}

}  // namespace
