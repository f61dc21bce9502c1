/*
 * Wins a race in the real game scene and checks the result screen against the game clock: stars,
 * payout, animal bar, buttons and the step to the next level. Win() stores the progress, loads the
 * scene, finishes the race and notes the time in `won`; At() then steps frames up to an offset
 * from that time, so the offsets within a test have to rise. Later moments are measured from
 * LastStar(), because a run with fewer stars reaches its payout sooner. Timed steps are often
 * checked in pairs, just before and just after the expected moment, which pins the delay without
 * depending on an exact frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/ReviewRequester.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/LevelComplete.h"
#include "services/AdManager.h"
#include "tests/content/scene_fixture.h"
#include "utilities/CoinAnimator.h"

namespace {

using engine::GameObject;

// The real game scene won at a chosen level with a chosen number of falls.
class LevelCompleteScreen : public scenetest::SceneFixture {
 protected:
  // Not zero, so a payout that replaced the balance instead of adding to it would show up.
  static constexpr int kStartGold = 50;
  static constexpr double kFirstStar = 0.65;  // after the win
  static constexpr double kStarSpacing = 0.5;

  // Loads the level at `index` (shown as level `number`) and wins it at once with `falls`. Not
  // a multiple of 4: those open the bonus-level offer first.
  void Win(int index, int number, int falls) {
    // Progress is stored before Load(), so that the scene comes up on the chosen level with the
    // known balance.
    progress().SetLevelManager(index);
    progress().SetLevelCounter(number);
    progress().SetGold(kStartGold);
    // Level 4's food tutorial would keep its popup over the result screen; a player answers it
    // before a race can start.
    progress().SetIsFoodTutorialFinish(true);
    Load();
    Frames(1);
    // Set after the load and before the win, since the number of falls decides the stars.
    Player::Instance()->deadCounter = falls;
    // Taken right before the race is completed, so the time spent loading does not count towards
    // the offsets given to At().
    won = world.time().time;
    hud().OnRaceComplete(true, "", "");
    // A fatal assertion needs a function returning void, so Win() cannot hand back the screen;
    // tests reach it through screen() instead.
    ASSERT_NE(LevelComplete::Instance(), nullptr);
  }
  LevelComplete& screen() { return *LevelComplete::Instance(); }
  // Runs frames until `seconds` of game time have passed since the win.
  void At(double seconds) {
    while (world.time().time < won + seconds - 1e-9) Frames(1);
  }
  // Time of the last star after the win: 0.65 s for one star, 0.65 + 0.5 * 2 = 1.65 s for three.
  // It has no meaning for a run without stars.
  double LastStar(int stars) const { return kFirstStar + kStarSpacing * (stars - 1); }
  // An object counts as shown only if its parents are active too. A null reference counts as not
  // shown, so EXPECT_FALSE(Shown(...)) alone does not prove that the object exists.
  bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  bool Shown(engine::Text* label) { return label && label->gameObject().activeInHierarchy(); }
  // Found by position, as the screen's third child; reordering the children in the scene breaks
  // the card checks.
  GameObject& Card() { return screen().transform().GetChild(2).gameObject(); }
  float CardHeight() { return Card().GetComponent<engine::RectTransform>()->size().y; }
  // A lit star is exactly opaque white. The comparison has no tolerance, so a star still fading in
  // counts as unlit.
  bool StarLit(int i) {
    return screen().stars->transform().GetChild(i).gameObject().GetComponent<engine::Image>()->color == glm::vec4(1.0f);
  }

  // Added while the fixture is being built, so it is already in the world when Win() loads the
  // scene.
  engine::ReviewRequester& reviews = world.AddSystem<engine::ReviewRequester>();
  double won = 0.0;
};

// `gold` is the whole payout for the run, and `doubleCoins` is the label on the double offer,
// three times that amount in each row. `words` needs one entry per star, because the test indexes
// it by star.
struct StarCase {
  const char* name;
  int falls;
  int stars;
  std::vector<std::string> words;  // the rating word after each star, in turn
  int gold;
  const char* doubleCoins;
};

class Stars : public LevelCompleteScreen, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, RateTheRunCountTheGoldAndPayItOnce) {
  const StarCase& c = GetParam();
  Win(5, 6, c.falls);
  const int perStar = screen().coinAddPerStar;
  // With zero coins per star the running totals would all read "+0" and the payout checks would
  // prove little.
  ASSERT_GT(perStar, 0);
  for (int i = 0; i < c.stars; ++i) {
    // Looks 0.02 s after each star, for example at 1.67 s for the third, well before the next one
    // changes the word and the total.
    At(kFirstStar + kStarSpacing * i + 0.02);
    SCOPED_TRACE("star " + std::to_string(i));
    EXPECT_EQ(screen().resultText->text, c.words[static_cast<size_t>(i)]);
    EXPECT_TRUE(Shown(screen().resultText.get()));
    // The total grows with each star and already includes the doubling: at 100 coins per star it
    // reads "+200", "+400", "+600".
    EXPECT_EQ(screen().coinText->text, "+" + std::to_string(2 * perStar * (i + 1)));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(StarLit(k), k <= i) << "star image " << k;
  }
  EXPECT_EQ(c.gold, 2 * perStar * c.stars) << "the table assumes 100 gold a star, twice";
  EXPECT_EQ(screen().doublecoinText->text, c.doubleCoins);
  EXPECT_EQ(sound.PlayCount("Combo1"), 1);
  EXPECT_EQ(sound.PlayCount("Combo2"), c.stars >= 2 ? 1 : 0);
  EXPECT_EQ(sound.PlayCount("Combo3"), c.stars >= 3 ? 1 : 0);
  EXPECT_TRUE(screen().starPs->activeSelf());
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(screen().starPs->transform().GetChild(k).gameObject().activeSelf(), k < c.stars);

  // Paid 2.35 s after the last star, into the HUD's gold and the store, and only then.
  At(LastStar(c.stars) + 2.3);
  // With three stars the last one comes at 1.65 s, so the payout is due 4.0 s after the win; the
  // two checks look at 3.95 s and 4.05 s.
  EXPECT_EQ(hud().gold, kStartGold);
  At(LastStar(c.stars) + 2.4);
  EXPECT_EQ(hud().gold, kStartGold + c.gold);
  EXPECT_EQ(hud().goldText->text, std::to_string(kStartGold + c.gold));
  EXPECT_EQ(progress().Gold(), kStartGold + c.gold);
  EXPECT_EQ(sound.PlayCount("IncCoin"), 1);
  At(LastStar(c.stars) + 8.0);
  EXPECT_EQ(progress().Gold(), kStartGold + c.gold) << "paid once";
  EXPECT_EQ(screen().resultText->text, c.words.back());
}

// Each fall costs one star. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(ByFalls, Stars,
                         ::testing::Values(StarCase{"NoFall", 0, 3, {"美好的", "伟大的", "完美的"}, 600, "1800"},
                                           StarCase{"OneFall", 1, 2, {"美好的", "伟大的"}, 400, "1200"},
                                           StarCase{"TwoFalls", 2, 1, {"美好的"}, 200, "600"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first coin sound falls between 0.05 s and 0.12 s after the last star, and all ten have
// played by 1.0 s.
TEST_F(LevelCompleteScreen, TheCoinFlyStartsAtTheLastStarWithItsSounds) {
  Win(5, 6, 0);
  At(LastStar(3) + 0.05);
  EXPECT_EQ(sound.PlayCount("CoinSpawn"), 0);
  At(LastStar(3) + 0.12);
  EXPECT_EQ(sound.PlayCount("CoinSpawn"), 1);
  size_t coins = 0;
  // Coins are ordinary images, so they are picked out of all images in the world by their object
  // name; each match adds one.
  for (const engine::Image* image : world.FindObjectsOfType<engine::Image>())
    coins += image->gameObject().name() == PELLORA::CoinAnimator::kCoinImageName;
  EXPECT_GE(coins, 1u) << "coins appear on the screen";
  At(LastStar(3) + 1.0);
  EXPECT_EQ(sound.PlayCount("CoinSpawn"), 10);
}

// A review request holds the button back by half a second: 4.75 s after the last star instead of
// 4.25 s.
struct ContinueCase {
  const char* name;
  int index, number;  // stored before the win; the screen sees number + 1
  double after;       // seconds after the last star
  int reviews;
};

class ContinueTiming : public LevelCompleteScreen, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTiming, TheContinueButtonComesAfterThePayoutAndGoesOn) {
  const ContinueCase& c = GetParam();
  Win(c.index, c.number, 0);
  At(LastStar(3) + c.after - 0.05);
  EXPECT_FALSE(Shown(screen().continueButton));
  At(LastStar(3) + c.after + 0.05);
  ASSERT_TRUE(Shown(screen().continueButton));
  EXPECT_EQ(static_cast<int>(reviews.requests().size()), c.reviews);
  if (c.reviews == 1) {
    // The request comes 3.0 s after the last star, which is 4.65 s after the win and 1.75 s before
    // the button appears.
    EXPECT_NEAR(reviews.requests()[0], won + LastStar(3) + 3.0, 0.05);
  }

  // Tapped where it is drawn, it loads the next level.
  GameObject& next = *screen().continueButton;
  // Comparing the button that took the tap with the expected one also proves that nothing drawn
  // over it catches the tap.
  EXPECT_EQ(Tap(next), next.GetComponent<engine::Button>());
  // The newly loaded HUD writes its level text in its first frame, so the check below needs this
  // one.
  Frames(1);
  EXPECT_EQ(game().levelManager, c.index + 1);
  EXPECT_EQ(hud().currentLevel->text, std::to_string(c.number + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, ContinueTiming,
                         ::testing::Values(ContinueCase{"ReviewAtLevel2", 0, 1, 4.75, 1},
                                           ContinueCase{"Level5", 3, 4, 4.25, 0},
                                           ContinueCase{"UnlockLevel3", 1, 2, 4.25, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two levels fill the bar once: an even n takes it from 0 to 0.5, an odd n from 0.5 to 1. The fill
// starts 2.5 s after the last star and lasts half a second.
TEST_F(LevelCompleteScreen, AnEvenLevelFillsTheBarToHalfAndOffersDoubleCoins) {
  Win(0, 1, 0);  // n = 2
  Frames(1);
  EXPECT_TRUE(screen()._Slider->gameObject().activeInHierarchy());
  EXPECT_TRUE(Shown(screen().progressText.get()));
  EXPECT_FLOAT_EQ(screen()._Slider->value(), 0.0f);
  EXPECT_EQ(screen().progressText->text, "0% 完成");
  const Animals unlock = game()._SequenceManager->_Levels[0].animalToUnlock;
  EXPECT_EQ(screen().sliderFillImage->sprite,
            screen()._SliderManager[static_cast<size_t>(AnimalIndex(unlock))]._Spirite);
  EXPECT_EQ(screen()._Slider->GetComponent<engine::Image>()->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));

  At(LastStar(3) + 2.5 + 0.2);
  // Mid-fill the exact value depends on the frame, so the text is compared with the bar itself: a
  // value of 0.2 needs a text starting with "20".
  EXPECT_TRUE(screen().progressText->text.starts_with(std::to_string(std::lround(screen()._Slider->value() * 100))))
      << "the percentage follows the bar";
  At(LastStar(3) + 2.5 + 0.45);
  EXPECT_FALSE(Shown(screen().doubleCoinButton));
  At(LastStar(3) + 2.5 + 0.55);
  EXPECT_FLOAT_EQ(screen()._Slider->value(), 0.5f);
  EXPECT_EQ(screen().progressText->text, "50% 完成");
  EXPECT_TRUE(Shown(screen().doubleCoinButton));
  // Long after the fill, a half-full bar still must not have started the unlock celebration.
  At(LastStar(3) + 8.0);
  EXPECT_FALSE(Shown(screen().claimButton));
  EXPECT_FALSE(Shown(screen().unlockText));
  EXPECT_EQ(sound.PlayCount("AnimalUnlock"), 0);
  EXPECT_EQ(sound.PlayCount("AnimalProgress"), 1);
}

TEST_F(LevelCompleteScreen, AnOddLevelFillsTheBarAndCelebratesTheUnlock) {
  Win(1, 2, 0);  // n = 3
  Frames(1);
  EXPECT_FLOAT_EQ(screen()._Slider->value(), 0.5f);
  EXPECT_EQ(screen().progressText->text, "50% 完成");
  At(LastStar(3) + 3.05);
  EXPECT_FLOAT_EQ(screen()._Slider->value(), 1.0f);
  EXPECT_EQ(sound.PlayCount("AnimalUnlock"), 1);
  EXPECT_EQ(screen().progressText->text, screen().unlockAnimalText);
  // After an unlock the double-coin offer waits until the celebration is closed, by declining or
  // by claiming.
  EXPECT_FALSE(Shown(screen().doubleCoinButton));

  // The card makes way and the backdrop turns white around the animal.
  At(LastStar(3) + 4.05);
  // The card is hidden by scaling it to zero, so its active flag would not tell; declining sets
  // the scale back to one.
  EXPECT_EQ(Card().transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(screen().bg->color, glm::vec4(1.0f));
  EXPECT_TRUE(Shown(screen().ps));
  EXPECT_TRUE(Shown(screen().unlockText));
  EXPECT_NEAR(screen()._Slider->transform().localPosition().y, 0.0f, 1e-3);
  const Animals unlock = game()._SequenceManager->_Levels[1].animalToUnlock;
  EXPECT_EQ(screen().animalUnlockText->text,
            screen()._SliderManager[static_cast<size_t>(AnimalIndex(unlock))].unlockText);

  // The claim button after the caption opens, the decline 3 s later.
  At(LastStar(3) + 4.55);
  EXPECT_TRUE(Shown(screen().claimButton));
  EXPECT_FALSE(Shown(screen().loseText));
  At(LastStar(3) + 7.45);
  EXPECT_FALSE(Shown(screen().loseText));
  At(LastStar(3) + 7.6);
  ASSERT_TRUE(Shown(screen().loseText));
  EXPECT_TRUE(Shown(screen().continueButton));
  // Everything offered is drawn apart: each button takes its own taps.
  for (GameObject* b : {screen().claimButton.get(), screen().loseText.get(), screen().continueButton.get()})
    EXPECT_EQ(ui.ButtonAt(ScreenRectOf(*b).center()), b->GetComponent<engine::Button>()) << b->name();

  // Declining closes the celebration and brings the card back, shorter.
  GameObject& decline = *screen().loseText;
  EXPECT_EQ(Tap(decline), decline.GetComponent<engine::Button>());
  EXPECT_FALSE(Shown(screen().claimButton));
  EXPECT_FALSE(Shown(screen().ps));
  EXPECT_FALSE(Shown(screen()._Slider->gameObject()));
  EXPECT_TRUE(Shown(screen().doubleCoinButton));
  EXPECT_EQ(screen().bg->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.9f));
  EXPECT_EQ(Card().transform().localScale(), glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(CardHeight(), LevelComplete::kCompactCardHeight);
  EXPECT_EQ(screen().progressText->text, "");
  // The win itself already moved the stored index from 1 to 2.
  EXPECT_EQ(game().levelManager, 2) << "declining changes no stored state";
}

TEST_F(LevelCompleteScreen, TheRewardOfTheClaimVideoClosesTheCelebration) {
  Win(1, 2, 0);
  At(LastStar(3) + 4.6);
  ASSERT_TRUE(Shown(screen().claimButton));
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  ads->_RVtype = RVtype::ClaimAnimal;
  // Called directly with the reward type set first, so no video has to run. The outcome should
  // match declining: celebration closed, compact card, double-coin offer shown.
  ads->ClaimRewards();
  EXPECT_FALSE(Shown(screen().claimButton));
  EXPECT_FALSE(Shown(screen().unlockText));
  EXPECT_TRUE(Shown(screen().doubleCoinButton));
  EXPECT_FLOAT_EQ(CardHeight(), LevelComplete::kCompactCardHeight);
}

TEST_F(LevelCompleteScreen, FromLevel28OnTheBarIsNotUsed) {
  Win(26, 27, 0);  // n = 28
  // Measured before the first frame, while the card still has its full height; one frame later it
  // is compact.
  const float fullHeight = CardHeight();
  Frames(1);
  EXPECT_FLOAT_EQ(CardHeight(), LevelComplete::kCompactCardHeight);
  EXPECT_GT(fullHeight, CardHeight());
  EXPECT_FALSE(Shown(screen()._Slider->gameObject()));
  EXPECT_FALSE(Shown(screen().progressText.get()));
  At(LastStar(3) + 2.9);
  EXPECT_FALSE(Shown(screen().doubleCoinButton));
  // The offer comes 3.0 s after the last star, the same moment as on levels where the bar has to
  // fill first.
  At(LastStar(3) + 3.05);
  EXPECT_TRUE(Shown(screen().doubleCoinButton));
  EXPECT_EQ(sound.PlayCount("AnimalUnlock"), 0);
  EXPECT_EQ(sound.PlayCount("AnimalProgress"), 0) << "past level 17";
}

TEST_F(LevelCompleteScreen, DuringTheFillThePercentageHasTwoDigitsAndAFullBarShowsTheMessage) {
  Win(5, 6, 0);
  // The percentage is rounded and padded to two digits, so 0.999 already reads "100%" without
  // counting as full. Only 1.0 brings the message and the unlock sound, which is why it is tried
  // last.
  const struct {
    float value;
    std::string text;
  } kFill[] = {{0.0f, "00% 完成"}, {0.05f, "05% 完成"}, {0.5f, "50% 完成"}, {0.999f, "100% 完成"}};
  for (const auto& f : kFill) {
    screen().UpdateSlider(f.value);
    EXPECT_EQ(screen().progressText->text, f.text);
  }
  EXPECT_EQ(sound.PlayCount("AnimalUnlock"), 0);
  screen().UpdateSlider(1.0f);
  EXPECT_EQ(screen().progressText->text, screen().unlockAnimalText);
  EXPECT_EQ(sound.PlayCount("AnimalUnlock"), 1);
}

TEST_F(LevelCompleteScreen, ARacerDrowningPastTheFinishLineLeavesTheWinStanding) {
  Win(5, 6, 0);
  // The finish turns the racer back into a Leopard, which cannot swim.
  Player::Instance()->startWaterTime = true;
  // Past the 4.25 s at which the continue button appears, so the racer has drowned and the button
  // can be tapped in the same state.
  At(LastStar(3) + 4.4);
  EXPECT_TRUE(Player::Instance()->isDrown);
  EXPECT_FALSE(hud().gameover->activeSelf());
  EXPECT_FALSE(log.Contains("Level Fail"));
  GameObject& next = *screen().continueButton;
  EXPECT_EQ(Tap(next), next.GetComponent<engine::Button>());
  Frames(1);
  EXPECT_EQ(game().levelManager, 6);
}

// Three or more falls leave no star: nothing is paid or filled, and the player can still go on.
class NoStar : public LevelCompleteScreen, public ::testing::WithParamInterface<int> {};

TEST_P(NoStar, PaysNothingAndStillShowsTheContinueButton) {
  Win(5, 6, GetParam());
  // Counted from the win, since there is no last star to measure from.
  At(6.0);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(StarLit(k));
  EXPECT_EQ(hud().gold, kStartGold);
  EXPECT_EQ(progress().Gold(), kStartGold);
  EXPECT_EQ(screen().currentGold, 0);
  EXPECT_FALSE(Shown(screen().earnCoins));
  EXPECT_FALSE(Shown(screen().doubleCoinButton));
  // Without a star the bar stays at its starting value.
  EXPECT_FLOAT_EQ(screen()._Slider->value(), screen().minSlider);
  EXPECT_EQ(sound.PlayCount("CoinSpawn"), 0);
  ASSERT_TRUE(Shown(screen().continueButton));
  GameObject& next = *screen().continueButton;
  EXPECT_EQ(Tap(next), next.GetComponent<engine::Button>());
  Frames(1);
  EXPECT_EQ(game().levelManager, 6);
}

// Three is the first count without a star, as two falls still earn one; four checks that going
// beyond it changes nothing.
INSTANTIATE_TEST_SUITE_P(Falls, NoStar, ::testing::Values(3, 4));

}  // namespace
