/*
 * Tests the coin flight animation frame by frame, and the stored coin count behind it. The scene
 * fixture builds a canvas with a destination and an origin, Make configures an animator and runs
 * its first frame, and AnimateCoins then starts a flight. Run advances the world, after which
 * Coins collects the copies and Arrived counts those that have landed. The count tests need no
 * scene: they put a total in the preferences, load it with InitCoins and change it with
 * UpdateCoins.
 */
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "utilities/CoinAnimator.h"
#include "utilities/CoinManager.h"

namespace {

using engine::GameObject;
using PELLORA::CoinAnimator;
using PELLORA::CoinSimulationType;

// A canvas with a gold counter at its top right and an origin low on the left.
class CoinScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The members are built before this body runs, so the canvas and its two children already exist
  // and only lack their components.
  CoinScene() {
    engine::Log::SetStderrEnabled(false);
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    Place(destination, {400.0f, 800.0f});
    Place(origin, {-300.0f, -500.0f});
  }
  ~CoinScene() override { engine::Log::SetStderrEnabled(true); }

  void Place(GameObject& object, glm::vec2 at) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSize({100.0f, 100.0f});
    rect.SetAnchoredPosition(at);
  }

  // An animator set up as a scene would before its creation hook runs, then one frame.
  CoinAnimator& Make(const std::function<void(CoinAnimator&)>& configure = {}) {
    GameObject& holder = world.CreateObject("Coins");
    // The holder stays inactive while the fields are set, so the creation hook sees the finished
    // setup once the holder is switched on.
    holder.SetActive(false);
    CoinAnimator& coins = holder.AddComponent<CoinAnimator>();
    coins._canvas = canvasRef;
    // The destination and the origin are children of the canvas and go with it, so once the canvas
    // handle is empty their references may not be used either.
    coins._destination = canvasRef ? engine::Ref<GameObject>(destination) : engine::Ref<GameObject>();
    coins._origin = canvasRef ? engine::Ref<GameObject>(origin) : engine::Ref<GameObject>();
    coins._coinSprite = "coin";
    coins._size = {100.0f, 100.0f};
    coins._delay = 0.5f;  // the first frame makes it 0.1
    if (configure) configure(coins);
    holder.SetActive(true);
    world.Frame(kFrame);
    return coins;
  }
  // The copies made under `parent` (the template itself left out).
  std::vector<GameObject*> Coins(const CoinAnimator& coins, GameObject& parent) {
    // Looks at direct children only and recognises a coin by its name. The generated template can
    // carry the same name, so it is told apart by address.
    std::vector<GameObject*> out;
    for (engine::Transform* child : parent.transform().children())
      if (child->gameObject().name() == CoinAnimator::kCoinImageName && &child->gameObject() != coins._coinImage.get())
        out.push_back(&child->gameObject());
    return out;
  }
  // A coin that lands is switched off and not destroyed, so inactive copies are the ones that have
  // arrived.
  static int Arrived(const std::vector<GameObject*>& coins) {
    int n = 0;
    for (const GameObject* c : coins) n += !c->activeSelf();
    return n;
  }
  void Run(double seconds) {
    // Stops at the first frame that reaches the end time: 0.45 s takes 27 frames. The small
    // tolerance keeps a rounding error in the summed frame times from adding one more.
    const double end = world.time().time + seconds;
    while (world.time().time < end - 1e-9) world.Frame(kFrame);
  }

  // The order of these members matters: the world comes first because the tween system and the
  // objects after it are created in it, and the destination and origin need the canvas as parent.
  engine::World world{5};
  engine::TweenManager& tweens = world.AddSystem<engine::TweenManager>();
  GameObject& canvas = world.CreateObject("Canvas");
  GameObject& destination = world.CreateObject("Gold", &canvas.transform());
  GameObject& origin = world.CreateObject("Origin", &canvas.transform());
  // Taken through a handle: a case destroys the canvas before the animator is made.
  engine::Ref<GameObject> canvasRef{canvas};
  support::LogCapture log;
};

// One moment on a pattern's timeline: how many copies exist by then, and how many of those have
// landed.
struct FlightCase {
  const char* name;
  CoinSimulationType type;
  double at;  // seconds after AnimateCoins, between two events
  int made, arrived;
};

class Flights : public CoinScene, public ::testing::WithParamInterface<FlightCase> {};

// Ten coins 0.1 s apart, 0.2 s of flight each: Linear flies each as it appears, Crowd rests all
// for 1 s after the last appears, Both rests each for 0.1 s.
TEST_P(Flights, CoinsAppearAndArriveOnTheirPatternsTimeline) {
  const FlightCase& c = GetParam();
  CoinAnimator& coins = Make([&c](CoinAnimator& a) { a._coinSimulationType = c.type; });
  EXPECT_FLOAT_EQ(coins._delay, 0.1f);
  coins.AnimateCoins();
  Run(c.at);
  const std::vector<GameObject*> made = Coins(coins, canvas);
  EXPECT_EQ(static_cast<int>(made.size()), c.made);
  EXPECT_EQ(Arrived(made), c.arrived);
  for (const GameObject* coin : made)
    if (!coin->activeSelf()) {
      // A landed coin must sit exactly on the destination, with no remainder of the flight left
      // over.
      EXPECT_EQ(coin->transform().position(), destination.transform().position());
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, Flights,
                         ::testing::Values(FlightCase{"LinearEarly", CoinSimulationType::Linear, 0.45, 5, 3},
                                           FlightCase{"LinearDone", CoinSimulationType::Linear, 1.25, 10, 10},
                                           FlightCase{"CrowdGathering", CoinSimulationType::Crowd, 0.45, 5, 0},
                                           FlightCase{"CrowdResting", CoinSimulationType::Crowd, 1.95, 10, 0},
                                           FlightCase{"CrowdDone", CoinSimulationType::Crowd, 2.25, 10, 10},
                                           FlightCase{"BothEarly", CoinSimulationType::Both, 0.45, 5, 2},
                                           FlightCase{"BothDone", CoinSimulationType::Both, 1.35, 10, 10},
                                           FlightCase{"UnknownPattern", static_cast<CoinSimulationType>(7), 2.5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinScene, LinearStartsAtTheOriginAndFollowsAMovingDestinationCoinByCoin) {
  CoinAnimator& coins = Make([](CoinAnimator& a) { a._coinSimulationType = CoinSimulationType::Linear; });
  const glm::vec3 first = destination.transform().position();
  coins.AnimateCoins();
  // The first coin is made inside AnimateCoins itself, before another frame runs.
  ASSERT_EQ(Coins(coins, canvas).size(), 1u);
  EXPECT_EQ(Coins(coins, canvas)[0]->transform().position(), origin.transform().position());
  Run(0.25);  // coins 0 to 2 are on their way
  // Coin 0 landed at 0.2 s, before this move, and keeps the old position. Coin 9 doesn't appear
  // until 0.9 s and has to head for the new one.
  destination.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-400.0f, 800.0f});
  Run(1.5);
  const std::vector<GameObject*> made = Coins(coins, canvas);
  ASSERT_EQ(made.size(), 10u);
  EXPECT_EQ(made[0]->transform().position(), first);
  EXPECT_EQ(made[9]->transform().position(), destination.transform().position());
  // Makes sure that the two positions compared above really differ.
  EXPECT_NE(first, destination.transform().position());
}

// Both flights start at the same moment, so their coins can land in pairs. The loop adds at most
// one per frame in which the number of landed coins rises, so twenty coins landing two by two give
// ten, the least that is accepted.
TEST_F(CoinScene, EachArrivalShakesTheDestinationAndTwoFlightsRunApart) {
  CoinAnimator& coins = Make([](CoinAnimator& a) { a._coinSimulationType = CoinSimulationType::Linear; });
  coins.AnimateCoins();
  coins.AnimateCoins();
  int shakes = 0;
  int arrived = 0;
  // 120 frames are 2 s, well past the last linear landing at 0.9 + 0.2 = 1.1 s.
  for (int frame = 0; frame < 120; ++frame) {
    world.Frame(kFrame);
    const int now = Arrived(Coins(coins, canvas));
    // Sampled right after the frame with the landing, while the shake is still running.
    if (now > arrived) shakes += engine::Tween::IsTweening(destination);
    arrived = now;
  }
  EXPECT_EQ(Coins(coins, canvas).size(), 20u);
  EXPECT_EQ(arrived, 20);
  EXPECT_GE(shakes, 10) << "the counter shakes as coins land";
  EXPECT_EQ(destination.transform().localScale(), glm::vec3(1.0f)) << "a shake ends at the start scale";
}

TEST_F(CoinScene, NoCoinsMeansNoFlightAndNoShake) {
  CoinAnimator& coins = Make([](CoinAnimator& a) { a._amount = 0; });
  coins.AnimateCoins();
  // The tween is checked after each frame because a finished shake returns to the start scale and
  // would leave nothing to see at the end.
  for (int frame = 0; frame < 90; ++frame) {
    world.Frame(kFrame);
    EXPECT_FALSE(engine::Tween::IsTweening(destination));
  }
  EXPECT_TRUE(Coins(coins, canvas).empty());
}

TEST_F(CoinScene, InsideTheAreaCoinsKeepHalfACoinFromTheCanvasEdge) {
  CoinAnimator& coins = Make([](CoinAnimator& a) { a._shouldBeInsideTheArea = true; });
  // The 1080 width of the canvas shrinks by 50, half of the 100 wide coin, to 1030. Positions are
  // drawn around the middle, so x stays within 1030 / 2 = 515 and y within 1870 / 2 = 935.
  EXPECT_FLOAT_EQ(coins.GetWidth(), 1030.0f);
  EXPECT_FLOAT_EQ(coins.GetHeight(), 1870.0f);
  // The positions are random, so many draws are taken; a single one could be inside by luck.
  for (int i = 0; i < 200; ++i) {
    const float x = coins.RandomX();
    const float y = coins.RandomY();
    EXPECT_LE(std::abs(x), 515.0f);
    EXPECT_LE(std::abs(y), 935.0f);
  }
}

TEST_F(CoinScene, ACustomAreaSizesTheSpawnAndHoldsTheCoins) {
  GameObject& area = world.CreateObject("Area", &canvas.transform());
  Place(area, {0.0f, 0.0f});
  // Place gives a size of 100 by 100, which is replaced here by one that can't be confused with
  // the coin's own size.
  area.GetComponent<engine::RectTransform>()->SetSize({600.0f, 300.0f});
  CoinAnimator& coins = Make([&area](CoinAnimator& a) {
    a._useCustomArea = true;
    a._customArea = area.GetComponent<engine::RectTransform>();
  });
  EXPECT_FLOAT_EQ(coins.GetWidth(), 600.0f);
  EXPECT_FLOAT_EQ(coins.GetHeight(), 300.0f);
  coins.AnimateCoins();
  // The tenth coin appears at 0.9 s, so all ten exist now. A much later look would find them at
  // the destination, outside the limits checked below.
  Run(0.95);
  // With a custom area the copies are children of the area, not of the canvas, so their anchored
  // positions are relative to it.
  const std::vector<GameObject*> made = Coins(coins, area);
  ASSERT_EQ(made.size(), 10u);
  for (const GameObject* coin : made) {
    const glm::vec2 at = coin->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_LE(std::abs(at.x), 300.0f);
    EXPECT_LE(std::abs(at.y), 150.0f);
  }
}

// A faulty setup with the one message it must log. `disabled` tells whether the animator also
// switches itself off, as it does for a missing prefab or area but not for a missing sprite or
// canvas.
struct SetupError {
  const char* name;
  bool usePrefab, useCustomArea, withSprite, withCanvas;
  std::string_view message;
  bool disabled;
};

class SetupErrors : public CoinScene, public ::testing::WithParamInterface<SetupError> {};

TEST_P(SetupErrors, AreLoggedAndLeaveTheAnimatorSafe) {
  const SetupError& c = GetParam();
  if (!c.withCanvas) world.Destroy(canvas);
  world.Frame(kFrame);
  CoinAnimator& coins = Make([&c](CoinAnimator& a) {
    // The two flags are set without the prefab or the area that they call for, and that gap is the
    // error under test.
    a._usePrefab = c.usePrefab;
    a._useCustomArea = c.useCustomArea;
    if (!c.withSprite) a._coinSprite.clear();
    if (!c.withCanvas) a._canvas = nullptr;
  });
  EXPECT_EQ(log.Count(engine::LogLevel::Error, c.message), 1) << c.message;
  // The total over all texts is also one, so the expected message came alone.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(coins.enabled(), !c.disabled);
  // The condition groups as (disabled or no canvas) ? 0 : 1080, so only the case with the missing
  // sprite still has the full canvas width.
  EXPECT_FLOAT_EQ(coins.GetWidth(), c.disabled || !c.withCanvas ? 0.0f : 1080.0f);
  coins.AnimateCoins();  // nothing breaks
  // 3 s is longer than the slowest pattern, which ends at 2.1 s, so a late step of the flight
  // would show up here too.
  Run(3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupErrors,
    ::testing::Values(SetupError{"PrefabMissing", true, false, true, true, CoinAnimator::kPrefabMissing, true},
                      SetupError{"AreaMissing", false, true, true, true, CoinAnimator::kAreaMissing, true},
                      SetupError{"SpriteMissing", false, false, false, true, CoinAnimator::kSpriteMissing, false},
                      SetupError{"NoCanvas", false, false, true, false, CoinAnimator::kCanvasMissing, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinScene, APrefabIsCopiedForEachCoin) {
  CoinAnimator& coins = Make([](CoinAnimator& a) {
    a._usePrefab = true;
    a._coinImagePrefab = engine::Template("Coin", [](engine::World& w) -> GameObject& {
      // The prefab has to use this name because Coins finds the copies by it.
      GameObject& coin = w.CreateObject(std::string(CoinAnimator::kCoinImageName));
      coin.AddComponent<engine::RectTransform>();
      coin.AddComponent<engine::Image>().sprite = "star";
      return coin;
    });
  });
  EXPECT_FALSE(coins._coinImage) << "no template is generated";
  coins.AnimateCoins();
  // Coins appear at 0, 0.1, 0.2, 0.3 and 0.4 s, hence five copies.
  Run(0.45);
  const std::vector<GameObject*> made = Coins(coins, canvas);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[0]->GetComponent<engine::Image>()->sprite, "star");
}

// A stored total, one operation on it and the total expected both in memory and in the
// preferences.
struct CoinUpdate {
  const char* name;
  int stored, amount;
  PELLORA::CoinOperation op;
  int expected;
};

class CoinCount : public ::testing::TestWithParam<CoinUpdate> {};

TEST_P(CoinCount, ChangesAndStoresTheCount) {
  const CoinUpdate& c = GetParam();
  engine::World world{1};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  prefs.SetInt(PELLORA::CoinManager::kCoinsKey, c.stored);
  // Coins is static and may still hold the total of an earlier case, so it is loaded from this
  // world's preferences before use.
  PELLORA::CoinManager::InitCoins();
  EXPECT_EQ(PELLORA::CoinManager::Coins, c.stored);
  PELLORA::CoinManager::UpdateCoins(c.amount, c.op);
  EXPECT_EQ(PELLORA::CoinManager::Coins, c.expected);
  EXPECT_EQ(prefs.GetInt(PELLORA::CoinManager::kCoinsKey), c.expected);
  // UpdateCoins has to save at once; a value that was only set would still count as unsaved.
  EXPECT_FALSE(prefs.hasUnsavedChanges());
}

// Subtracting past zero is allowed, 3 - 5 = -2, and an operation outside the enum leaves the total
// as it was.
INSTANTIATE_TEST_SUITE_P(Operations, CoinCount,
                         ::testing::Values(CoinUpdate{"Add", 10, 5, PELLORA::CoinOperation::Add, 15},
                                           CoinUpdate{"SubBelowZero", 3, 5, PELLORA::CoinOperation::Sub, -2},
                                           CoinUpdate{"Unknown", 7, 5, static_cast<PELLORA::CoinOperation>(9), 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Totals stay within ±999,999,999. Loading 2147483647 cuts it to the upper limit and logs one
// error.
TEST(CoinCountRange, AStoredTotalPastTheRangeIsRepairedAndSumsSaturate) {
  support::LogCapture log;
  engine::World world{1};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  prefs.SetInt(PELLORA::CoinManager::kCoinsKey, std::numeric_limits<int32_t>::max());
  PELLORA::CoinManager::InitCoins();
  EXPECT_EQ(PELLORA::CoinManager::Coins, 999'999'999);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("\"Coins\" holds 2147483647"));
  // The plain sum would be 3147483646, more than 32 bits can hold, so the total has to stay at the
  // limit.
  PELLORA::CoinManager::UpdateCoins(std::numeric_limits<int32_t>::max(), PELLORA::CoinOperation::Add);
  EXPECT_EQ(PELLORA::CoinManager::Coins, 999'999'999) << "no wrap";
  // The first subtraction gives -1147483648, already below the lower limit, and is held at
  // -999,999,999. The second would pass the 32-bit range as well and must not move it.
  PELLORA::CoinManager::UpdateCoins(std::numeric_limits<int32_t>::max(), PELLORA::CoinOperation::Sub);
  PELLORA::CoinManager::UpdateCoins(std::numeric_limits<int32_t>::max(), PELLORA::CoinOperation::Sub);
  EXPECT_EQ(PELLORA::CoinManager::Coins, -999'999'999);
  // Loading again reads the lower limit, which counts as in range, so no second error is logged.
  PELLORA::CoinManager::InitCoins();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the repaired total is stored";
  // The capture was declared before the world and would outlive it, so it leaves the log here,
  // ahead of the world's teardown.
  log.Stop();
}

}  // namespace
