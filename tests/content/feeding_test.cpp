/*
 * Feeds animals in the loaded game scene and follows the bar, the gold, the fat weight, the sounds
 * and the stored records. Clock and progress are set before the load, because the feeding code
 * takes its starting state from them. A purchase or a mystery food then starts a meal that runs
 * over many frames, and FinishMeal waits until the browse buttons are usable again. Two numbers
 * matter throughout: levelSliderValue is the bar, while preSliderValue is the part paid for, and
 * they can differ.
 */
#include <gtest/gtest.h>

#include "care/DateText.h"
#include "care/FoodManager.h"
#include "engine/anim/Animator.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "tests/content/scene_fixture.h"
#include "utilities/JsonHelper.h"

namespace {

using engine::WallClock;

// The seconds are widened to 64 bits before they are multiplied into ticks, as the product is far
// beyond 32 bits. The moment is noon in UTC, so a meal an hour earlier falls on the same day.
constexpr int64_t kNow = WallClock::kUnixEpochTicks + int64_t{1772366400} * WallClock::kTicksPerSecond;

// The cases fit (level + 1) / 2 + 1 in whole numbers with a limit of 15: level 12 gives 6 + 1 = 7,
// level 26 gives 13 + 1 = 14. Zero and negative levels get all 15.
TEST(FoodOffer, AnimalsOfferedByLevel) {
  const struct {
    int level, offered;
  } cases[] = {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {12, 7}, {26, 14}, {27, 15}, {80, 15}, {0, 15}, {-3, 15}};
  for (const auto& c : cases) EXPECT_EQ(FoodManager::AnimalsToShow(c.level), c.offered) << c.level;
}

// The real scene at level 5 with the clock pinned, the tutorial done and the stored records given.
class FeedingScene : public scenetest::SceneFixture {
 protected:
  WallClock& clock = world.AddSystem<WallClock>();

  // Everything is written before Load, which reads it. An empty list leaves the stored records
  // untouched.
  void LoadWith(const std::vector<FeedAnimals>& records, int gold) {
    clock.SetNow(kNow);
    clock.SetUtcOffset(0);
    progress().SetLevelCounter(5);
    progress().SetIsFoodTutorialFinish(true);
    progress().SetGetPrevDate(DateText::Write(kNow));
    progress().SetGold(gold);
    if (!records.empty()) progress().SetFeedAnimals(PELLORA::JsonHelper::ToJson(records, true));
    Load();
    Frames(2);
  }
  // Fifteen records, all eaten `hoursAgo` before now with the given bar and paid part.
  static std::vector<FeedAnimals> Records(double hoursAgo, float bar, float paid) {
    std::vector<FeedAnimals> list(kAnimalCount);
    for (FeedAnimals& r : list) {
      r.levelSliderValue = bar;
      r.fatRatio = bar;
      r.preSliderValue = paid;
      // The product is cut to whole ticks only at the end, so fractions of an hour count: 1e-4 h
      // is 0.36 s.
      r.date = DateText::Write(kNow - static_cast<int64_t>(hoursAgo * WallClock::kTicksPerHour));
    }
    return list;
  }
  FoodManager& food() { return *FoodManager::Instance(); }
  // Records, food entries and the stored list share the index from AnimalIndex. It is not
  // currentAnimalIndex, which is the position in the browsing order.
  FeedAnimals& current() { return food()._FeedAnimals[AnimalIndex(*food().CurrentAnimal())]; }
  float FatWeight() {
    auto& body = *food()._AnimalFood[AnimalIndex(*food().CurrentAnimal())]._SkinnedMeshRenderer;
    return body.GetBlendShapeWeight(current().skinIndex);
  }
  // Opens the feeding screen and waits for its tweens and re-layout.
  void Open() {
    food().OnClickFood();
    Frames(90);
    ASSERT_TRUE(food().foodPanel->activeInHierarchy());
  }
  // A meal is over once the bar routine gave the browse buttons back.
  bool MealDone() { return food().nextButton->interactable && food().previousButton->interactable; }
  // Frames until the meal is over; whether it ended within `seconds`.
  bool FinishMeal(double seconds = 4.0) {
    // One frame goes first so that a meal just asked for can take the browse buttons; otherwise
    // they might still look usable and the meal would count as over before it began.
    Frames(1);
    return RunUntil([this] { return MealDone(); }, seconds);
  }
  // The texts of the toasts on screen now.
  std::vector<std::string> Toasts() {
    std::vector<std::string> shown;
    // Only direct children of the canvas are looked at, and the texts come out in the order of
    // those children.
    for (engine::Transform* child : world.Find("MainGameCanvas")->transform().children())
      if (child->gameObject().name() == "Notification")
        shown.push_back(child->gameObject().GetComponentInChildren<engine::Text>(true)->text);
    return shown;
  }
  // The stored record of the current animal, as the next load will read it.
  FeedAnimals StoredCurrent() {
    // Parsed again from the saved text and not taken from the manager's memory, so a change that
    // was never saved is noticed.
    const auto list = PELLORA::JsonHelper::FromJson<FeedAnimals>(progress().FeedAnimals());
    const auto i = static_cast<size_t>(AnimalIndex(*food().CurrentAnimal()));
    // A list that is too short yields a default record, so the caller's comparison fails instead
    // of reading past the end.
    return i < list.size() ? list[i] : FeedAnimals{};
  }
};

// The state before a purchase and the one expected after it, starting from 5000 gold. `first`
// picks the food: true costs 1000 and adds 20, false costs 1500 and adds 30.
struct PurchaseCase {
  const char* name;
  float bar, paid;
  bool first;
  float barAfter, paidAfter;
  int goldAfter;
};

class FeedingPurchase : public FeedingScene, public ::testing::WithParamInterface<PurchaseCase> {};

// The paid part may pass 75 while the bar may not: 60 + 20 gives a paid part of 80 and a bar of
// 75. From 10, the second food brings both to 40.
TEST_P(FeedingPurchase, BoughtFoodFillsTheBarAtMostToSeventyFive) {
  const PurchaseCase& c = GetParam();
  LoadWith(Records(1.0, c.bar, c.paid), 5000);
  ASSERT_FLOAT_EQ(food().levelSlider->value(), c.bar);
  food().OnFeedAnimal(c.first);
  // No frame has run since the call, so the gold goes before the bar moves.
  EXPECT_EQ(hud().gold, c.goldAfter) << "paid at once";
  EXPECT_FALSE(MealDone()) << "no browsing while the food flies";
  EXPECT_TRUE(RunUntil([this] { return food().EatEffect->IsPlaying(); }, 2.0)) << "crumbs at the bite";
  ASSERT_TRUE(FinishMeal());
  Frames(30);
  EXPECT_FLOAT_EQ(food().levelSlider->value(), c.barAfter);
  EXPECT_EQ(food().sliderValueText->text, std::to_string(static_cast<int>(c.barAfter)));
  EXPECT_FLOAT_EQ(current().levelSliderValue, c.barAfter);
  EXPECT_FLOAT_EQ(current().preSliderValue, c.paidAfter);
  EXPECT_FLOAT_EQ(StoredCurrent().levelSliderValue, c.barAfter);
  EXPECT_EQ(progress().Gold(), c.goldAfter) << "the gold is stored with the list";
  EXPECT_EQ(sound.PlayCount("FoodBite"), 1);
  EXPECT_EQ(sound.PlayCount("AnimalLevelUp"), 0);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Scene, FeedingPurchase,
    ::testing::Values(PurchaseCase{"FirstFoodOnAPaidSixty", 60.0f, 60.0f, true, 75.0f, 80.0f, 4000},
                      PurchaseCase{"SecondFoodOnAPaidFifty", 50.0f, 50.0f, false, 75.0f, 80.0f, 3500},
                      PurchaseCase{"FirstFoodHungry", 0.0f, 0.0f, true, 20.0f, 20.0f, 4000},
                      PurchaseCase{"SecondFoodOnTen", 10.0f, 10.0f, false, 40.0f, 40.0f, 3500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedingScene, RefusedPurchasesCostNothing) {
  // 999 is one short of the first food's price. The two other cases have plenty of gold, so only
  // the state of the bar can refuse them.
  const struct {
    const char* name;
    float bar, paid;
    int gold;
    std::string_view toast;
  } cases[] = {
      {"bar at 75", 75.0f, 75.0f, 5000, FoodManager::kMysteryFoodText},
      {"full", 100.0f, 100.0f, 5000, FoodManager::kNotHungryText},
      {"poor", 10.0f, 10.0f, 999, FoodManager::kNoGoldText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWith(Records(1.0, c.bar, c.paid), c.gold);
    food().OnFeedAnimal(true);
    // Read before any frame runs, while the toast is sure to be there, and compared as a whole
    // list so that a second toast would fail.
    EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(c.toast)});
    Frames(60);
    EXPECT_EQ(hud().gold, c.gold);
    EXPECT_FLOAT_EQ(food().levelSlider->value(), c.bar);
    EXPECT_TRUE(MealDone());
  }
}

TEST_F(FeedingScene, TheMysteryFoodFillsTheBarToExactlyOneHundred) {
  // No gold at all, which shows that this food is not paid for from the purse.
  LoadWith(Records(1.0, 37.0f, 37.0f), 0);
  Open();
  AdManager& ads = *AdManager::Instance();
  // _RVtype says what the video was watched for, and ClaimRewards pays out accordingly; it has to
  // be set first.
  ads._RVtype = RVtype::MysteryFood;
  ads.ClaimRewards();
  // Full from the moment of the claim, although the bar has yet to move. With the button locked as
  // well, a second serving cannot start during the meal.
  EXPECT_TRUE(food().isFull);
  EXPECT_FALSE(food().foodButtons[FoodManager::kMysteryFoodIndex]->interactable);
  ASSERT_TRUE(FinishMeal(6.0)) << "the animation serves the food and the bar routine ends";
  EXPECT_FLOAT_EQ(food().levelSlider->value(), 100.0f);
  EXPECT_EQ(food().sliderValueText->text, "100");
  // Unlike bought food, this one lifts the bar and the paid part alike to 100, past the limit of
  // 75.
  EXPECT_FLOAT_EQ(current().levelSliderValue, 100.0f);
  EXPECT_FLOAT_EQ(current().preSliderValue, 100.0f);
  EXPECT_FLOAT_EQ(StoredCurrent().levelSliderValue, 100.0f);
  EXPECT_EQ(sound.PlayCount("MystryFood"), 1);
  EXPECT_EQ(sound.PlayCount("AnimalLevelUp"), 1);
  EXPECT_FALSE(food().dialogueBalloon->gameObject().activeSelf());
  EXPECT_TRUE(food().StarEffect->IsPlaying());
  EXPECT_TRUE(food().foodButtons[FoodManager::kMysteryFoodIndex]->interactable) << "given back with the meal";
  EXPECT_FALSE(food().mystryFood->GetBool(FoodManager::kFeedParameter)) << "the animation goes back to idle";
  // Full now: more mystery food is refused.
  food().OnSpecialFood();
  EXPECT_EQ(Toasts(), std::vector<std::string>{std::string(FoodManager::kNotHungryText)});
}

TEST_F(FeedingScene, AMysteryFoodPaidWhileTheScreenIsClosedIsServedAtOnce) {
  LoadWith(Records(1.0, 37.0f, 37.0f), 0);
  ASSERT_FALSE(food().mystryFood->gameObject().activeInHierarchy());
  // The screen was never opened, so the meal cannot wait for the animation to reach its serving
  // moment. The food has to go straight to the bar.
  food().FeedSpecialFood();
  ASSERT_TRUE(FinishMeal(3.0)) << "a hidden animation never ends";
  EXPECT_FLOAT_EQ(current().levelSliderValue, 100.0f);
  EXPECT_FLOAT_EQ(current().preSliderValue, 100.0f);
}

TEST_F(FeedingScene, TheThirdAnimalOfTheOrderMakesNoSoundOfItsOwnWhenFilled) {
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    LoadWith(Records(1.0, 80.0f, 75.0f), 0);
    Open();
    // Each pass loads the scene afresh at position 0 and browses forward, 2 steps for the third
    // animal.
    for (int i = 0; i < index; ++i) food().OnChangeAnimal(true);
    ASSERT_EQ(food().currentAnimalIndex, index);
    const std::string own = food()._AnimalFood[AnimalIndex(*food().CurrentAnimal())].name;
    // Drops what was played while opening and browsing, so the counts below belong to the meal.
    sound.ClearPlays();
    food().FeedSpecialFood();
    ASSERT_TRUE(FinishMeal(6.0));
    Frames(90);  // the own sound comes a second after the bar is full
    EXPECT_EQ(sound.PlayCount("AnimalLevelUp"), 1);
    // The silent one is chosen by its position in the browsing order, not by its animal. The
    // level-up sound is expected for it as for the others.
    EXPECT_EQ(sound.PlayCount(own), index == FoodManager::kSilentIndex ? 0 : 1) << own;
  }
}

TEST_F(FeedingScene, FatWeightWhileFeedingIsScaledAndAtTheNextLoadIsTheRatioItself) {
  std::vector<FeedAnimals> records = Records(1.0, 0.0f, 0.0f);
  // A maxFat of 50 halves the weight, which makes the scaled value and the bare ratio easy to tell
  // apart.
  for (FeedAnimals& r : records) r.maxFat = 50;
  LoadWith(records, 5000);
  food().OnFeedAnimal(true);
  ASSERT_TRUE(FinishMeal());
  // Twenty units: the last one set the weight from fatRatio 19.
  EXPECT_FLOAT_EQ(current().fatRatio, 20.0f);
  EXPECT_FLOAT_EQ(FatWeight(), 19.0f * 50.0f / 100.0f);
  EXPECT_FLOAT_EQ(StoredCurrent().fatRatio, 20.0f);
  Load();
  Frames(2);
  // Loading puts the ratio on the body without the maxFat factor, so the weight goes from 9.5 to
  // 20 with no meal in between.
  EXPECT_FLOAT_EQ(FatWeight(), 20.0f);
}

TEST_F(FeedingScene, FatStopsGrowingPastMaxFat) {
  // The bar has 30 units to go, but only the eleven from 70 to 80 raise the ratio. The weight was
  // last set at 80, which gives 64 and not the 64.8 of 81.
  std::vector<FeedAnimals> records = Records(1.0, 70.0f, 75.0f);
  for (FeedAnimals& r : records) r.maxFat = 80;
  LoadWith(records, 0);
  Open();
  food().FeedSpecialFood();
  ASSERT_TRUE(FinishMeal(6.0));
  // fatRatio counts up while it is at most maxFat: 70 .. 80, then stops at 81.
  EXPECT_FLOAT_EQ(current().fatRatio, 81.0f);
  EXPECT_FLOAT_EQ(FatWeight(), 80.0f * 80.0f / 100.0f);
}

// Level 4 with the tutorial not yet done: the popup, the hands, the hidden tap-to-play button.
class FoodTutorial : public FeedingScene {
 protected:
  // Reachability is added before the load so that the scene starts with it. The tutorial flag and
  // the records are left unset, unlike in LoadWith.
  void LoadTutorial(bool online) {
    world.AddSystem<engine::NetworkReachability>(online);
    clock.SetNow(kNow);
    progress().SetLevelCounter(4);
    Load();
    Frames(2);
  }
};

TEST_F(FoodTutorial, OfflineTheMysteryFoodIsFreeAndEndsTheTutorial) {
  LoadTutorial(false);
  ASSERT_TRUE(food().isTutorial);
  Open();
  EXPECT_FALSE(hud().tapToPlayButton->activeSelf());
  EXPECT_TRUE(food().tutorialHandFoodButton->activeSelf());
  // With no network there is no video to ask for, so the food is given directly. The tutorial ends
  // and is stored as finished in this call, before the bar has filled.
  food().OnSpecialFood();
  EXPECT_FALSE(food().isTutorial);
  EXPECT_TRUE(progress().IsFoodTutorialFinish());
  EXPECT_TRUE(hud().tapToPlayButton->activeSelf());
  EXPECT_FALSE(food().tutorialHand->activeSelf());
  ASSERT_TRUE(FinishMeal(6.0));
  EXPECT_FLOAT_EQ(food().levelSlider->value(), 100.0f);
}

TEST_F(FoodTutorial, OnlineTheMysteryFoodAsksForAVideo) {
  LoadTutorial(true);
  ASSERT_TRUE(food().isTutorial);
  food().OnSpecialFood();
  EXPECT_TRUE(food().isTutorial) << "nothing eaten until the video pays";
  // The kind of reward is noted for the video to pay later; until then the bar stays at 0.
  EXPECT_EQ(AdManager::Instance()->_RVtype, RVtype::MysteryFood);
  Frames(60);
  EXPECT_FLOAT_EQ(food().levelSlider->value(), 0.0f);
}

TEST_F(FeedingScene, FoodThatWouldMoveNothingIsRefusedBeforeItIsPaid) {
  // Fed a day and a moment ago with a paid part of 75: hungry now, and the paid part goes too.
  LoadWith(Records(24.0 + 1e-4, 100.0f, 75.0f), 5000);
  // The meal is 0.36 s past 24 hours old, and that is enough to drop the bar from 100 and the paid
  // part from 75 to 0.
  EXPECT_FLOAT_EQ(current().levelSliderValue, 0.0f);
  EXPECT_FLOAT_EQ(current().preSliderValue, 0.0f);
  EXPECT_TRUE(food().notificationIcon->activeSelf());
  // A paid part stuck at 75 with a low bar: the food is refused and costs nothing.
  food().preSliderValue = 75.0f;
  food().OnFeedAnimal(false);
  Frames(60);
  EXPECT_EQ(UIManager::Instance()->gold, 5000);
  EXPECT_FLOAT_EQ(food().levelSlider->value(), 0.0f);
}

TEST_F(FeedingScene, TheFoodImagesAndTheWishShowTheCurrentAnimalsPictures) {
  LoadWith(Records(1.0, 10.0f, 10.0f), 0);
  for (int step = 0; step < 3; ++step) {
    const auto& pictures = food()._AnimalFood[AnimalIndex(*food().CurrentAnimal())].sprites;
    // The loop uses one index for both lists, so their sizes have to agree first.
    ASSERT_EQ(pictures.size(), food().foodImage.size());
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(food().foodImage[i]->sprite, pictures[i]);
    // The wish in the balloon is the last picture of the animal's list.
    EXPECT_EQ(food().dialogueImage->sprite, pictures.back());
    food().OnChangeAnimal(true);
  }
  EXPECT_NE(food()._AnimalFood[0].sprites[0], food()._AnimalFood[1].sprites[0]) << "a leopard eats no bananas";
}

TEST_F(FeedingScene, AMealExactlyADayOldStillCounts) {
  LoadWith(Records(24.0, 100.0f, 75.0f), 0);
  // The limit is inclusive: at exactly 24 hours the bar keeps its 100, while 0.36 s more empties
  // it in the test above.
  EXPECT_FLOAT_EQ(current().levelSliderValue, 100.0f);
  EXPECT_TRUE(food().isFull);
  // The restored fat weight is fatRatio itself.
  auto& body = *food()._AnimalFood[AnimalIndex(*food().CurrentAnimal())]._SkinnedMeshRenderer;
  EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(current().skinIndex), 100.0f);
}

TEST_F(FeedingScene, ADamagedStoredListIsReportedAndTheSceneRecordsStandIn) {
  // Made before Load so that it catches what loading reports. Inside this test it hides the
  // fixture's member of the same name.
  support::LogCapture log;
  clock.SetNow(kNow);
  progress().SetLevelCounter(5);
  progress().SetIsFoodTutorialFinish(true);
  // The text breaks off inside the array, so it cannot be parsed.
  progress().SetFeedAnimals("{\"Items\": [");
  Load();
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FeedAnimals"));
  // The scene's own records take over in full number, so lookups by animal index still find an
  // entry.
  EXPECT_EQ(food()._FeedAnimals.size(), static_cast<size_t>(kAnimalCount));
  EXPECT_EQ(food()._FeedAnimals[0].name, "Leopard");
}

}  // namespace
