#include <gtest/gtest.h>

#include "care/DateText.h"
#include "care/FoodManager.h"
#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "tests/content/scene_fixture.h"
#include "utilities/JsonHelper.h"

namespace {

using engine::WallClock;

constexpr int64_t kNow = WallClock::kUnixEpochTicks + int64_t{1772366400} * WallClock::kTicksPerSecond;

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
      r.date = DateText::Write(kNow - static_cast<int64_t>(hoursAgo * WallClock::kTicksPerHour));
    }
    return list;
  }
  FoodManager& food() { return *FoodManager::Instance(); }
  FeedAnimals& current() { return food()._FeedAnimals[AnimalIndex(*food().CurrentAnimal())]; }
};

TEST_F(FeedingScene, FoodThatWouldMoveNothingIsRefusedBeforeItIsPaid) {
  // Fed a day and a moment ago with a paid part of 75: hungry now, and the paid part goes too.
  LoadWith(Records(24.0 + 1e-4, 100.0f, 75.0f), 5000);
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

TEST_F(FeedingScene, AMealExactlyADayOldStillCounts) {
  LoadWith(Records(24.0, 100.0f, 75.0f), 0);
  EXPECT_FLOAT_EQ(current().levelSliderValue, 100.0f);
  EXPECT_TRUE(food().isFull);
  // The restored fat weight is fatRatio itself.
  auto& body = *food()._AnimalFood[AnimalIndex(*food().CurrentAnimal())]._SkinnedMeshRenderer;
  EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(current().skinIndex), 100.0f);
}

TEST_F(FeedingScene, ADamagedStoredListIsReportedAndTheSceneRecordsStandIn) {
  support::LogCapture log;
  clock.SetNow(kNow);
  progress().SetLevelCounter(5);
  progress().SetIsFoodTutorialFinish(true);
  progress().SetFeedAnimals("{\"Items\": [");
  Load();
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FeedAnimals"));
  EXPECT_EQ(food()._FeedAnimals.size(), static_cast<size_t>(kAnimalCount));
  EXPECT_EQ(food()._FeedAnimals[0].name, "Leopard");
}

}  // namespace
