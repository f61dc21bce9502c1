/*
 * Drives the HUD of the loaded scene, mostly by calling its handlers directly, and checks which
 * panels, texts, buttons and marks result. Each test may store progress first, then calls Load,
 * which also finds the player and notes its start, and runs one frame before looking at the HUD.
 * Waits are counted in frames of 1/60 s, so 60 frames make one second. The parameterized suites
 * run one body over a normal and a bonus level, and over two losing results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/FormTuningTable.h"
#include "racers/Player.h"
#include "screens/UIManager.h"
#include "tests/content/scene_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using scenetest::SceneFixture;

// The HUD of the game's own scene.
class Hud : public SceneFixture {
 protected:
  // ASSERT_NE returns from the function it stands in, which must therefore be void. playerStart is
  // taken before any frame runs, as the reference for the bar's lower end.
  void Load() {
    SceneFixture::Load();
    player = world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    playerStart = player->transform().position();
  }
  // Runs `fn` inside the next frame (as a button does), then ends that frame.
  void DuringNextFrame(std::function<void()> fn) {
    world.CreateObject("script").AddComponent<InFrame>().fn = std::move(fn);
    Frames(1);
  }
  // Counts the scene loads of this world, the one made by Load included, so a single replay gives
  // 2.
  int loads() const { return world.sceneLoadCount(); }
  engine::Button& AnimalButton(Animals a) { return *hud().animalButtons[static_cast<size_t>(AnimalIndex(a))]; }
  static float ScaleX(const GameObject& go) { return go.transform().localScale().x; }

  Player* player = nullptr;
  glm::vec3 playerStart{};
};

TEST_F(Hud, TheMainPageShowsTheLevelNumbersAndTheStoredGold) {
  // The first number is the level manager and the second the level counter; the page shows the
  // counter, 7, and the counter plus one, 8.
  Store(6, 7);
  progress().SetGold(1234);
  Load();
  Frames(1);
  EXPECT_EQ(hud().currentLevel->text, "7");
  EXPECT_EQ(hud().nextLevel->text, "8");
  EXPECT_EQ(hud().gold, 1234);
  EXPECT_EQ(hud().goldText->text, "1234");
  // Level 7: the first four animals of the animal order are offered a skin; no other button shows.
  EXPECT_TRUE(hud().upgradePanel->activeSelf());
  EXPECT_EQ(hud().animalSkinLevelCounter, 4);
  int shown = 0;
  for (const auto& button : hud().animalUpgradeButtons) shown += button->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
  ASSERT_EQ(hud().animalPrice.size(), hud().animalUpgradeButtons.size());
  // A price is either 0 or a round hundred from 1500 to 1900: 1700 passes, 1750 does not.
  for (int price : hud().animalPrice)
    EXPECT_TRUE(price == 0 || (price >= 1500 && price <= 1900 && price % 100 == 0)) << price;
  EXPECT_TRUE(hud().mainPagePanel->activeSelf());
}

TEST_F(Hud, TheProgressBarFollowsThePlayerAlongTheCourse) {
  Load();
  Frames(1);
  // The bar works in course coordinates: its minimum is the start's z and its value the player's z
  // itself, not a fraction of the way.
  EXPECT_FLOAT_EQ(hud()._Slider->minValue(), playerStart.z);
  EXPECT_FLOAT_EQ(hud()._Slider->value(), playerStart.z);
  player->transform().SetPosition({0.0f, 0.5f, 250.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(hud()._Slider->value(), 250.0f);
}

TEST_F(Hud, TheRivalMarksFollowTheRivalsInTheirColours) {
  Load();
  Frames(1);
  engine::Slider& bar = *hud()._Slider;
  ASSERT_EQ(hud().rivalMarks.size(), 2u);
  // A mark's anchor is a fraction of this length. Rival 1 at minimum + 0.25 × length lands on
  // 0.25; rival 2, 40 past the end, would come out above 1 and is held at 1.
  const float length = bar.maxValue() - bar.minValue();
  ASSERT_GT(length, 0.0f);
  std::vector<glm::vec4> colours;
  for (size_t i = 0; i < hud().rivalMarks.size(); ++i) {
    const UIManager::RivalMark& rival = hud().rivalMarks[i];
    ASSERT_TRUE(rival.racer && rival.mark) << i;
    const Enemy* enemy = rival.racer->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->enemyIndex, static_cast<int>(i) + 1);
    // Rival 1 a quarter along, rival 2 past the finish: the mark stops at the bar's end.
    const float z = i == 0 ? bar.minValue() + 0.25f * length : bar.maxValue() + 40.0f;
    rival.racer->transform().SetPosition({0.0f, 0.5f, z});
    // The colour is carried by an image on the mark's first child, so that child has to stay
    // first.
    const engine::Image* dot = rival.mark->transform().children().at(0)->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(dot, nullptr);
    colours.push_back(dot->color);
  }
  Frames(1);
  EXPECT_NEAR(hud().rivalMarks[0].mark->anchorMin().x, 0.25f, 1e-4f);
  EXPECT_NEAR(hud().rivalMarks[0].mark->anchorMax().x, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(hud().rivalMarks[1].mark->anchorMin().x, 1.0f);
  // The player's own bar is not moved by the rivals.
  EXPECT_FLOAT_EQ(bar.value(), playerStart.z);
  // Each dot wears its racer's tint from the racer table (not the HUD's placeholder).
  const std::optional<FormTuningTable> forms = FormTuningTable::Load();
  ASSERT_TRUE(forms.has_value());
  int matched = 0;
  for (const RacerTuning& r : forms->racers())
    if (r.type == CharacterType::enemy && r.enemyIndex >= 1 && r.enemyIndex <= 2) {
      EXPECT_EQ(colours[static_cast<size_t>(r.enemyIndex - 1)], r.tint) << r.name;
      ++matched;
    }
  // Without this count the loop would pass even if the table held no row for either rival.
  EXPECT_EQ(matched, 2);
}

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
  hud().OnTapToStart();
  EXPECT_FALSE(hud().mainPagePanel->activeSelf());
  EXPECT_FALSE(hud().upgradePanel->activeSelf());
  EXPECT_EQ(hud().inGame->activeSelf(), c.inGame);
  EXPECT_EQ(hud().touchPad->activeSelf(), c.touchPad);
  EXPECT_EQ(hud().goldGO->activeSelf(), c.goldShown);
}

// The two rows are opposites: a normal level shows inGame alone, a bonus level shows the touch pad
// and the gold and leaves inGame hidden.
INSTANTIATE_TEST_SUITE_P(UIManager, Tap,
                         ::testing::Values(TapCase{"NormalLevel", false, true, false, false},
                                           TapCase{"BonusLevel", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts are held as plain C strings, so the constants whose data() fills them must be
// null-terminated.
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
  hud().OnTapToStart();
  // With the clock at zero, an opening that ran on game time would stay at scale 0 and fail the
  // check below.
  game().PauseGame();
  GameObject& over = *hud().gameover;
  over.transform().SetLocalScale({0.0f, 0.0f, 0.5f});  // a depth the opening must leave alone
  hud().OnRaceComplete(false, c.primary, c.secondary);
  EXPECT_FALSE(hud().inGame->activeSelf());
  EXPECT_TRUE(hud().gameover->activeSelf());
  EXPECT_FALSE(hud().levelComplete->activeSelf());
  EXPECT_EQ(hud().gameOverPrimaryText->text, c.primary);
  EXPECT_EQ(hud().gameOverSecondaryText->text, c.secondary);
  Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(*hud().gameover), 1.0f);
  EXPECT_FLOAT_EQ(over.transform().localScale().z, 0.5f) << "only x and y open";
  // A loss leaves both counters as stored, 2 and 3, so that the same level can be played again.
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
  hud().OnRaceComplete(false, std::string(UIManager::kLoseText), std::string(UIManager::kLevelFailedText));
  GameObject& again = *hud().tryAgainButton;
  // The click runs inside a frame, where a real press would come, and the reload it asks for is
  // done when that frame ends.
  DuringNextFrame([&again] { again.GetComponent<engine::Button>()->Click(); });
  EXPECT_EQ(loads(), 2);
  EXPECT_EQ(game().levelManager, 2);
  EXPECT_EQ(game().levelCounter, 3);
}

TEST_F(Hud, ThePressedAnimalButtonIsEnlargedAndNotPressable) {
  Load();
  Frames(1);
  engine::Button& leopard = AnimalButton(Animals::Leopard);
  engine::Button& shark = AnimalButton(Animals::Shark);
  hud().OnButtonClick(leopard);
  EXPECT_FALSE(leopard.interactable);
  EXPECT_EQ(hud().currentAnimalButton.get(), &leopard);
  // The second press must hand the first button back: Leopard becomes pressable again and settles
  // at 0.75 while Shark goes to 1.05.
  hud().OnButtonClick(shark);
  EXPECT_TRUE(leopard.interactable);
  EXPECT_FALSE(shark.interactable);
  EXPECT_EQ(hud().currentAnimalButton.get(), &shark);
  Frames(60);
  EXPECT_NEAR(ScaleX(leopard.gameObject()), 0.75f, 1e-3f);
  EXPECT_NEAR(ScaleX(shark.gameObject()), 1.05f, 1e-3f);
}

TEST_F(Hud, AnAnimalButtonSwitchesThePlayersForm) {
  Load();
  Frames(1);
  hud().OnQuillrun("Shark");
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Shark));
  ASSERT_FALSE(haptics.requests().empty());
  EXPECT_EQ(haptics.requests().back().kind, engine::HapticKind::MediumImpact);
}

TEST_F(Hud, CompletingATutorialResumesAndFreesTheButtons) {
  Load();
  Frames(1);
  hud().OnCompleteTutorial();  // no tutorial active: nothing changes
  // The clock is stopped and the buttons locked first, so that a call which ignored isTutorial
  // would be seen undoing both.
  game().PauseGame();
  for (auto& b : hud().animalButtons) b->interactable = false;
  hud().OnCompleteTutorial();
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_FALSE(AnimalButton(Animals::Shark).interactable);

  GameObject& pulsing = AnimalButton(Animals::Shark).gameObject();
  // A ping-pong loop does not end by itself. It has to be cancelled, or it would go on writing
  // over the fixed scale set at completion.
  engine::Tween::Scale(pulsing, glm::vec3(1.0f), 0.3f).SetLoop(engine::LoopType::PingPong).SetIgnoreTimeScale();
  // Sets by hand the state a hint's prompt leaves in the HUD: flag, active button, hand and text.
  hud().isTutorial = true;
  hud().activeButton = &pulsing;
  hud().handImage->SetActive(true);
  hud().tutorialText->gameObject().SetActive(true);
  hud().OnCompleteTutorial();
  EXPECT_FALSE(hud().isTutorial);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(engine::Tween::IsTweening(pulsing));
  EXPECT_EQ(pulsing.transform().localScale(), glm::vec3(1.01f, 1.01f, 0.0f));
  EXPECT_FALSE(hud().handImage->activeSelf());
  EXPECT_FALSE(hud().tutorialText->gameObject().activeSelf());
  for (auto& b : hud().animalButtons) EXPECT_TRUE(b->interactable);
}

TEST_F(Hud, TheBonusEndPanelOffersTheDeclineThreeSecondsAfterTheClaim) {
  Store(4, 5, true);
  Load();
  Frames(1);
  hud().OnCompleteBonusLevel();
  EXPECT_TRUE(hud().bonusLevelPanel->activeSelf());
  EXPECT_FALSE(hud().bonusLossIt->activeSelf());
  Frames(60);
  EXPECT_GT(ScaleX(*hud().bonusClaim), 1.0f);
  Frames(114);  // 2.9 s
  EXPECT_FALSE(hud().bonusLossIt->activeSelf());
  // 60 + 114 + 12 frames make 186, or 3.1 s, so the two checks close in on the three-second mark
  // from both sides.
  Frames(12);
  EXPECT_TRUE(hud().bonusLossIt->activeSelf());
  EXPECT_NEAR(ScaleX(*hud().bonusLevelPanel), 1.0f, 1e-3f);
}

TEST_F(Hud, AnUnlockPlaysItsBurstAndHidesTheVideoButton) {
  Load();
  Frames(1);
  // Checked beforehand so that the burst seen later can only come from the unlock.
  EXPECT_FALSE(hud().unlockEffect->IsPlaying());
  hud().OnUnlockNewAnimal();
  EXPECT_TRUE(hud().unlockEffect->gameObject().activeSelf());
  EXPECT_TRUE(hud().unlockEffect->IsPlaying());
  EXPECT_FALSE(hud().watchVideoButton->activeSelf());
}

}  // namespace
