/*
 * Drives the game controller inside a loaded scene and checks what it leaves in the stored
 * progress, its own counters, the HUD, the analytics, the haptics, the sounds and the log. The
 * usual path is Store, then Load, then one call on the controller, then the checks; progress has
 * to be stored first because the controller takes its counters from there while it is created.
 * Reloads are asked for from inside a frame and have happened once that frame ends, so the tests
 * fetch the controller again through game() instead of keeping a reference. Three parameterized
 * tables cover creation, wins and rival upgrades.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "care/UpgradeManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "racers/Player.h"
#include "services/PelloraAnalytics.h"
#include "tests/content/real_assets.h"
#include "tests/content/scene_fixture.h"

namespace {

using engine::AnalyticsKind;
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

class GameManagerTest : public scenetest::SceneFixture {
 protected:
  // The progression entries of one status, as their level numbers.
  std::vector<std::string> Levels(std::string_view status) const {
    std::vector<std::string> out;
    // Two filters apply: the entry must be of the progression kind and its name must equal the
    // status. An entry without the level parameter still counts, as an empty string, so a missing
    // level fails a comparison instead of vanishing.
    for (const auto& e : analytics.entries())
      if (e.kind == AnalyticsKind::Progression && e.name == status)
        out.push_back(e.params.value(std::string(PelloraAnalytics::kProgression01), ""));
    return out;
  }
  // The haptic kinds asked for so far, in order.
  std::vector<engine::HapticKind> Pulses() const {
    std::vector<engine::HapticKind> out;
    for (const auto& r : haptics.requests()) out.push_back(r.kind);
    return out;
  }
  // An active level root is not enough: it must also have at least one child, so a root that was
  // switched on but never filled counts as not built.
  bool NormalLevelBuilt() { return game().levels->activeSelf() && game().levels->transform().childCount() > 0; }
  bool BonusCourseShown(int course) { return game().bonusLevels->transform().GetChild(course).gameObject().activeSelf(); }
  // Looked up through game() on each call, so it is right after a reload too. It dereferences the
  // handle, so it must not be called once a test has reset that rival.
  UpgradeManager& Rival1() { return *game()._Enemy1UpgradeManager; }
  UpgradeManager& Rival2() { return *game()._Enemy2UpgradeManager; }
  // Finds the canvas by name and dereferences the result, so it cannot be used after the canvas is
  // renamed.
  GameObject& Canvas() { return *world.Find(GameManager::kNotificationCanvas); }
  // Runs `fn` inside the next frame (as a button or racer would), then ends that frame.
  void DuringNextFrame(std::function<void()> fn) {
    // The callback runs within a frame, and a scene reload it asks for is complete when the helper
    // returns. Anything taken from the old scene before the call is then gone.
    world.CreateObject("script").AddComponent<InFrame>().fn = std::move(fn);
    Frames(1);
  }
};

// ---------------------------------------------------------------- creation

struct CreationCase {
  const char* name;
  // The first three values are what is stored before the load. The level counter is not listed
  // because the test derives it as index + 1.
  int index;
  bool isBonusLevel;
  bool isBonusComplete;
  bool offer;           // the bonus offer popup shows
  bool bonusCourse;     // the bonus course is built instead of the level
  bool storedComplete;  // "IsBonusComplete" after creation
};

// The rows pin down that the stored bonus flag does not decide alone: at index 4 it builds the
// course, at index 5 it is ignored. Likewise a completed bonus suppresses the offer at index 4, is
// cleared at index 5 and is left alone at index 6.
const CreationCase kCreationCases[] = {
    {"FirstLaunch", 0, false, false, false, false, false},
    {"Index4Offers", 4, false, false, true, false, false},
    {"Index8Offers", 8, false, false, true, false, false},
    {"Index4AcceptedBuildsTheBonusCourse", 4, true, false, false, true, false},
    {"Index5WithTheBonusFlagIsNormal", 5, true, false, false, false, false},
    {"Index4AfterTheBonusHasNoOffer", 4, false, true, false, false, true},
    {"Index5ClearsBonusComplete", 5, false, true, false, false, false},
    {"Index6KeepsBonusComplete", 6, false, true, false, false, true},
};

class Creation : public GameManagerTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(Creation, DecidesBetweenTheLevelAndTheBonusCourse) {
  const CreationCase& c = GetParam();
  Store(c.index, c.index + 1, c.isBonusLevel, c.isBonusComplete);
  Load();
  EXPECT_EQ(game().levelManager, c.index);
  EXPECT_EQ(game().levelCounter, c.index + 1);
  EXPECT_EQ(hud().bonusLevelPlayPopup->activeSelf(), c.offer);
  // Compared with the expected course, not with the stored flag: for index 5 the flag is stored as
  // true, yet the controller must come up with false.
  EXPECT_EQ(game().isBonusLevel, c.bonusCourse);
  EXPECT_EQ(NormalLevelBuilt(), !c.bonusCourse);
  // No row stores a course number, so the course expected here is the default one, child 0.
  EXPECT_EQ(BonusCourseShown(0), c.bonusCourse);
  EXPECT_EQ(progress().IsBonusComplete(), c.storedComplete);
  EXPECT_EQ(world.time().targetFrameRate, GameManager::kTargetFrameRate);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within the suite, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(GameManager, Creation, ::testing::ValuesIn(kCreationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AFreshInstallStartsAtLevelOneWithNothingStored) {
  Load();
  EXPECT_EQ(game().levelManager, 0);
  EXPECT_EQ(game().levelCounter, 1);
  EXPECT_FALSE(game().isBonusLevel);
  // The values 0 and 1 above are defaults. Checking for the keys shows that creating the
  // controller does not write those defaults back.
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kLevelManager));
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kLevelCounter));
}

TEST_F(GameManagerTest, EveryBonusCourseButTheStoredOneStaysHidden) {
  // Index 8 with the bonus flag set is a combination that builds a bonus course, which the test
  // needs before the choice of course can matter.
  Store(8, 9, true);
  progress().SetBonusLevel(2);
  Load();
  EXPECT_FALSE(BonusCourseShown(0));
  EXPECT_FALSE(BonusCourseShown(1));
  EXPECT_TRUE(BonusCourseShown(2));
}

// ---------------------------------------------------------------- win and loss

struct WinCase {
  // The two are separate numbers: the index picks the level and wraps around, while the counter
  // only grows with each win.
  int index, counter;
  int storedIndex, storedCounter;
};

class Win : public GameManagerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, AdvancesAndStoresTheCounters) {
  const WinCase& c = GetParam();
  Store(c.index, c.counter);
  Load();
  game().OnLevelCompleted();
  EXPECT_EQ(progress().LevelManager(), c.storedIndex);
  EXPECT_EQ(progress().LevelCounter(), c.storedCounter);
  EXPECT_EQ(game().levelManager, c.storedIndex);
  EXPECT_EQ(game().levelCounter, c.storedCounter);
  EXPECT_EQ(log.Count(LogLevel::Log, GameManager::kLogLevelComplete), 1);
  // The counter from before the win is expected, not the index and not the raised counter: the row
  // with index 79 and counter 154 must report "154", though 155 is stored.
  EXPECT_EQ(Levels(PelloraAnalytics::kStatusComplete), std::vector<std::string>{std::to_string(c.counter)})
      << "the level reported is the one just won";
  // Comparing the whole list also rules out a second pulse or one of another kind.
  EXPECT_EQ(Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Success});
  EXPECT_EQ(sound.PlayCount("LevelComplete"), 1);
  EXPECT_EQ(sound.PlayCount("LevelFail"), 0);
}

// After index 79 comes 6, not 80 or 0, so the first six levels are not repeated. The counter goes
// on regardless: 79 with 154 becomes 6 with 155, and from there 6 with 200 becomes 7 with 201.
INSTANTIATE_TEST_SUITE_P(GameManager, Win,
                         ::testing::Values(WinCase{0, 1, 1, 2}, WinCase{78, 79, 79, 80}, WinCase{79, 80, 6, 81},
                                           WinCase{79, 154, 6, 155}, WinCase{6, 200, 7, 201}));

TEST_F(GameManagerTest, LosingChangesNoCounterAndReportsTheLevel) {
  Store(12, 13);
  Load();
  game().OnLevelFail();
  EXPECT_EQ(progress().LevelManager(), 12);
  EXPECT_EQ(progress().LevelCounter(), 13);
  EXPECT_EQ(game().levelCounter, 13);
  EXPECT_EQ(log.Count(LogLevel::Log, GameManager::kLogLevelFail), 1);
  // The report carries the counter, 13, and not the index, 12.
  EXPECT_EQ(Levels(PelloraAnalytics::kStatusFail), std::vector<std::string>{"13"});
  EXPECT_TRUE(Levels(PelloraAnalytics::kStatusComplete).empty());
  EXPECT_EQ(Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Failure});
  EXPECT_EQ(sound.PlayCount("LevelFail"), 1);
  EXPECT_EQ(sound.PlayCount("LevelComplete"), 0);
}

// A level that could not be built (here: the sequence is not a sequence) is raced on nothing; the
// finish must not count as a win nor pay.
TEST_F(GameManagerTest, ARaceOnALevelThatWasNotBuiltIsNoWinAndPaysNothing) {
  // The copy and the broken sequence must be in place before Load, because the level is built
  // during the load.
  scenetest::RealAssetsCopy assets;
  assets.Write(scenetest::RealAssetsCopy::SequencePath("1"), "not a sequence");
  Store(12, 13);
  // A starting amount other than zero lets the check below catch both a payout and a reset.
  progress().SetGold(500);
  Load();
  // Stops the test if the level was built after all, since the checks below would then prove
  // nothing.
  ASSERT_FALSE(game().levelBuilt);
  // Drops what the failed build logged, so the "not built" message found at the end must come from
  // the finish itself.
  log.Clear();
  hud().OnRaceComplete(true, "", "");
  EXPECT_EQ(progress().LevelManager(), 12);
  EXPECT_EQ(progress().LevelCounter(), 13);
  EXPECT_EQ(progress().Gold(), 500);
  EXPECT_FALSE(hud().levelComplete->activeSelf());
  EXPECT_TRUE(Levels(PelloraAnalytics::kStatusComplete).empty());
  EXPECT_TRUE(log.Contains("not built"));
}

TEST_F(GameManagerTest, ABuiltLevelIsMarkedSo) {
  Load();
  EXPECT_TRUE(game().levelBuilt);
  // A second load in the same test picks up the newly stored values; index 4 with the bonus flag
  // gives a bonus course.
  Store(4, 5, true);
  Load();
  EXPECT_TRUE(game().levelBuilt) << "a bonus course";
}

// ---------------------------------------------------------------- rival levels

struct RivalCase {
  const char* name;
  int counterBefore;               // the win makes it counterBefore + 1
  // Positions in the rivals' skin lists. In the table both are -1 or neither is.
  int rival1Animal, rival2Animal;  // -1: nothing raised
};

// Row names give the level reached by the win, one above the stored counter: the level 9 row
// stores 8, and the win makes it 9. The rows for levels 7, 13 and 31 check that levels without an
// upgrade write nothing.
const RivalCase kRivalCases[] = {
    {"Level9LeopardAndElephant", 8, 0, 1}, {"Level4LeopardAndElephant", 3, 0, 1}, {"Level10SharkAndLeopard", 9, 2, 0},
    {"Level11ElephantAndShark", 10, 1, 2}, {"Level21SnakeAndBird", 20, 5, 3},     {"Level26BullAndSpider", 25, 7, 6},
    {"Level30BullAndSpider", 29, 7, 6},    {"Level7Nothing", 6, -1, -1},          {"Level13Nothing", 12, -1, -1},
    {"Level31Nothing", 30, -1, -1},
};

class RivalLevels : public GameManagerTest, public ::testing::WithParamInterface<RivalCase> {};

TEST_P(RivalLevels, AWinRaisesOneSkinOfEachRivalAtFixedLevelNumbers) {
  const RivalCase& c = GetParam();
  Store(c.counterBefore - 1, c.counterBefore);
  Load();
  game().OnLevelCompleted();
  // Testing one rival is enough because the rows set both to -1 together. The keys must be absent,
  // so even a list of zeros written to the store would fail.
  if (c.rival1Animal < 0) {
    EXPECT_FALSE(prefs.HasKey(ProgressKeys::kEnemy1AnimalSkinLevel));
    EXPECT_FALSE(prefs.HasKey(ProgressKeys::kEnemy2AnimalSkinLevel));
    return;
  }
  // The second list is copied while the first is still all zeros, so each ends up with a single 1
  // of its own.
  std::vector<int32_t> want1(UpgradeManager::kSkinAnimalCount, 0), want2 = want1;
  want1[static_cast<size_t>(c.rival1Animal)] = 1;
  want2[static_cast<size_t>(c.rival2Animal)] = 1;
  EXPECT_EQ(progress().Enemy1AnimalSkinLevel(UpgradeManager::kSkinAnimalCount), want1);
  EXPECT_EQ(progress().Enemy2AnimalSkinLevel(UpgradeManager::kSkinAnimalCount), want2);
}

INSTANTIATE_TEST_SUITE_P(GameManager, RivalLevels, ::testing::ValuesIn(kRivalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AMissingRivalIsSkippedAndTheOtherStillRaised) {
  Store(7, 8);
  Load();
  // Done after the load, which sets the controller up. The win then reaches level 9, where rival 1
  // gets position 0 and rival 2 would have got position 1.
  game()._Enemy2UpgradeManager.Reset();
  game().OnLevelCompleted();
  EXPECT_EQ(progress().Enemy1AnimalSkinLevel(10)[0], 1);
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kEnemy2AnimalSkinLevel));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, ARivalSkinLevelIsStoredOnlyUpToTwo) {
  // Position 0 is already at the highest level that gets stored, so raising it shows the limit,
  // while position 2 at zero shows an ordinary raise in the same win.
  const std::vector<int32_t> stored{2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  progress().SetEnemy1AnimalSkinLevel(stored);
  progress().SetEnemy2AnimalSkinLevel(stored);
  Store(8, 9);
  Load();
  game().OnLevelCompleted();  // level 10: rival 1 Shark, rival 2 Leopard
  EXPECT_EQ(progress().Enemy1AnimalSkinLevel(10), (std::vector<int32_t>{2, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(progress().Enemy2AnimalSkinLevel(10), stored) << "a Leopard at 2 is not raised to 3 in the store";
  EXPECT_EQ(Rival2().animalSkinLevel[0], 3) << "the raised value stays in memory";

  // The reload throws away the 3 held in memory. Raising position 1 afterwards turns the stored 2,
  // 1 into 2, 2.
  DuringNextFrame([this] { game().OnRestartGame(); });
  Rival2().UpgradeAnimal(1, std::string(ProgressKeys::kEnemy2AnimalSkinLevel));
  EXPECT_EQ(progress().Enemy2AnimalSkinLevel(10), (std::vector<int32_t>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0}))
      << "a new load reads the stored levels before raising";
}

TEST_F(GameManagerTest, UpgradeAnimalRejectsBadInputAndLosesNothing) {
  Load();
  // The list has ten entries, so 10 is the first index out of range. The next call has a valid
  // index but a key that is not a rival's skin list. Each must log one error.
  Rival1().UpgradeAnimal(10, std::string(ProgressKeys::kEnemy1AnimalSkinLevel));
  Rival1().UpgradeAnimal(0, "Gold");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kEnemy1AnimalSkinLevel));
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kGold));
}

// ---------------------------------------------------------------- reloads

TEST_F(GameManagerTest, TheCountersCarryAcrossRealSceneReloads) {
  Load();
  Frames(1);
  for (int won = 1; won <= 3; ++won) {
    // The handle turns false when its object is destroyed, which lets the test see that the old
    // controller is really gone.
    const Ref<GameManager> before(game());
    DuringNextFrame([this] {
      game().PauseGame();  // a reload must not keep a paused clock
      game().OnLevelCompleted();
      game().OnRestartGame();
    });
    // The first Load counts as one, so after the first win the count is 2.
    EXPECT_EQ(world.sceneLoadCount(), won + 1);
    EXPECT_FALSE(before) << "the old controller went with its scene";
    ASSERT_NE(GameManager::Instance(), nullptr);
    // Both ways of finding the controller must agree; a static instance still pointing at the
    // previous scene would fail here.
    EXPECT_EQ(world.FindObjectOfType<GameManager>(), GameManager::Instance()) << "the new scene's controller";
    EXPECT_EQ(game().levelManager, won);
    EXPECT_EQ(game().levelCounter, won + 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
  }
}

TEST_F(GameManagerTest, ALostLevelIsPlayedAgainAfterTheReload) {
  Store(3, 4);
  Load();
  DuringNextFrame([this] {
    game().OnLevelFail();
    game().OnRestartGame();
  });
  EXPECT_EQ(world.sceneLoadCount(), 2);
  EXPECT_EQ(game().levelManager, 3);
  EXPECT_EQ(game().levelCounter, 4);
}

TEST_F(GameManagerTest, ChangingTheLevelStoresItAndReloads) {
  Load();
  // The argument is an index, so the counter stored with it is one higher, 13.
  DuringNextFrame([this] { game().OnChangeLevel(12); });
  EXPECT_EQ(progress().LevelManager(), 12);
  EXPECT_EQ(progress().LevelCounter(), 13);
  EXPECT_EQ(world.sceneLoadCount(), 2);
  EXPECT_EQ(game().levelManager, 12);
  EXPECT_EQ(game().levelCounter, 13);
  EXPECT_TRUE(hud().bonusLevelPlayPopup->activeSelf()) << "index 12 is a bonus offer";
}

// ---------------------------------------------------------------- race start, pause, debug

TEST_F(GameManagerTest, TheTapStartsTheRaceAndReportsTheLevel) {
  Store(4, 5);
  Load();
  Frames(1);
  EXPECT_FALSE(game().isGameStart);
  EXPECT_TRUE(Player::Instance()->_Animator->GetBool("Idle"));
  game().OnTapToStart();
  EXPECT_TRUE(game().isGameStart);
  EXPECT_FALSE(Player::Instance()->_Animator->GetBool("Idle")) << "the player's racer leaves its idle pose";
  EXPECT_EQ(log.Count(LogLevel::Log, GameManager::kLogGameStarted), 1);
  EXPECT_EQ(Levels(PelloraAnalytics::kStatusStart), std::vector<std::string>{"5"});
  EXPECT_FALSE(hud().mainPagePanel->activeSelf());
  EXPECT_TRUE(hud().inGame->activeSelf());
  EXPECT_EQ(Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Selection});
}

TEST_F(GameManagerTest, PauseStopsGameTimeAndTheDebugToggleShowsThePicker) {
  Load();
  game().PauseGame();
  EXPECT_EQ(world.time().timeScale, 0.0f);
  game().UnPauseGame();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  game().OnChangeDebugMode(true);
  EXPECT_TRUE(game().isDebugMode);
  EXPECT_TRUE(hud().debugLevelPanel->activeSelf());
  game().OnChangeDebugMode(false);
  EXPECT_FALSE(hud().debugLevelPanel->activeSelf());
}

TEST_F(GameManagerTest, AGameOverHandlerMayRemoveItselfWhileTheEventIsRaised) {
  int first = 0, second = 0;
  // Declared ahead of the handler because the handler captures it by reference and its value is
  // known only once Add returns.
  engine::Event<>::HandlerId firstId = 0;
  firstId = GameManager::OnGameFinish.Add([&] {
    ++first;
    GameManager::OnGameFinish.Remove(firstId);
  });
  const auto secondId = GameManager::OnGameFinish.Add([&] { ++second; });
  GameManager::InvokeOnGameFinish();
  GameManager::InvokeOnGameFinish();
  // The event is static and outlives the test, while this handler refers to local variables, so it
  // has to be removed before they go out of scope.
  GameManager::OnGameFinish.Remove(secondId);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2) << "the other handler is neither skipped nor repeated";
}

// ---------------------------------------------------------------- first frame and sky

TEST_F(GameManagerTest, TheFirstFramePulsesThePromptAndShowsOneSkyProp) {
  Load();
  Frames(1);
  // Unequal states mean that exactly one of the two is shown, whichever was picked.
  EXPECT_NE(game().cloud->activeSelf(), game().balloon->activeSelf());
  GameObject& shown = game().cloud->activeSelf() ? *game().cloud : *game().balloon;
  EXPECT_TRUE(engine::Tween::IsTweening(shown));

  game().PauseGame();
  // Read after the pause, so any later shrinking happened while the time scale was 0. The pulse
  // must therefore not depend on scaled game time.
  const float before = game().tapToPlay->transform().localScale().x;
  Frames(10);
  EXPECT_LT(game().tapToPlay->transform().localScale().x, before) << "the prompt pulses while the game is paused";
  EXPECT_GE(game().tapToPlay->transform().localScale().x, GameManager::kTapPulseScale);
}

TEST_F(GameManagerTest, TheSunTurnsAndSwells) {
  Load();
  game().AnimateSun();
  Frames(45);
  EXPECT_TRUE(game().sun->activeSelf());
  EXPECT_GT(game().sun->transform().localScale().x, 1.0f);
  EXPECT_GT(game().sun->transform().localEulerAngles().z, 1.0f);
}

// ---------------------------------------------------------------- toasts

TEST_F(GameManagerTest, TwoToastsInARowAreIndependentAndLeaveAfterTheDefaultClip) {
  Load();
  // A toast of no animator of its own lives for the default clip.
  game()._notificationPrefab = engine::Template("toast", [](engine::World& w) -> GameObject& {
    GameObject& toast = w.CreateObject("toast");
    w.CreateObject("label", &toast.transform()).AddComponent<engine::Text>();
    return toast;
  });
  game().Notification("金币不够");
  game().Notification("I AM NOT HUNGRY NOW.");
  GameObject* hud = &Canvas();
  ASSERT_TRUE(hud);
  // Handles instead of plain pointers, so that the checks below can tell when the toasts have been
  // destroyed.
  std::vector<Ref<GameObject>> toasts;
  for (engine::Transform* child : hud->transform().children())
    if (child->gameObject().name() == "toast") toasts.push_back(&child->gameObject());
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->GetComponentInChildren<engine::Text>()->text, "金币不够");
  EXPECT_EQ(toasts[1]->GetComponentInChildren<engine::Text>()->text, "I AM NOT HUNGRY NOW.");

  const float lifetime = GameManager::kNotificationDefaultClipSeconds + GameManager::kNotificationLinger;
  // Stops about 0.1 s before the toasts are due to go. The 12 frames that follow add 0.2 s and so
  // end about 0.1 s after it, which leaves room for rounding to whole frames on both sides.
  Frames(static_cast<int>((lifetime - 0.1f) * 60.0f));
  EXPECT_TRUE(toasts[0] && toasts[1]);
  Frames(12);
  EXPECT_FALSE(toasts[0] || toasts[1]);
}

TEST_F(GameManagerTest, AToastWithAnAnimatorStaysForItsClipAndHalfASecond) {
  Load();
  auto controller = std::make_shared<engine::AnimatorController>();
  // The clip lasts 1 s, so with the half second added the toast is due to go at 1.5 s. The checks
  // sit on either side, at 84 frames (1.4 s) and 96 frames (1.6 s).
  controller->AddState("Show", engine::AnimationClip(std::string(GameManager::kNotificationClip), 1.0f));
  game()._notificationPrefab = engine::Template("toast", [controller](engine::World& w) -> GameObject& {
    GameObject& toast = w.CreateObject("toast");
    toast.AddComponent<engine::Animator>(controller);
    w.CreateObject("label", &toast.transform()).AddComponent<engine::Text>();
    return toast;
  });
  game().Notification("GIVE MYSTERY FOOD\nTO ANIMAL.");
  // Takes the canvas's last child as the new toast; the name check that follows stops the test if
  // something else is there.
  Ref<GameObject> toast = &Canvas().transform().GetChild(Canvas().transform().childCount() - 1).gameObject();
  ASSERT_EQ(toast->name(), "toast");
  Frames(84);  // 1.4 s
  EXPECT_TRUE(toast);
  Frames(12);
  EXPECT_FALSE(toast);
}

TEST_F(GameManagerTest, AToastWithoutItsCanvasIsReportedAndNotMade) {
  Load();
  // The canvas is looked up by name, so renaming it makes it unfindable without destroying
  // anything, and the object count stays comparable.
  Canvas().SetName("OtherCanvas");
  const size_t objects = world.objectCount();
  game().Notification("金币不够");
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
