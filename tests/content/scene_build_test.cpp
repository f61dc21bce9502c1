/*
 * Builds the real game scene headless and checks that it is complete, wired and answers taps. The
 * fixture only loads the scene, so a test that needs the state after the first frame runs it
 * itself, then acts through Tap or by calling a manager. Several tests cause a reload, after which
 * managers must be fetched again, as the old objects went with the old scene. The last test works
 * on the plain fixture because it has to store progress before the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/GameSceneRecorder.h"
#include "engine/platform/CameraShaker.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "scene_fixture.h"
#include "screens/AudioManager.h"
#include "screens/LevelFinishManager.h"
#include "screens/MessagePopup.h"

namespace scenetest {
namespace {

using engine::GameObject;

class SceneBuild : public SceneFixture {
 protected:
  // No frame has run when a test body starts: checks made before Frames(1) see the scene as built,
  // not as its first update leaves it.
  SceneBuild() { Load(); }
};

TEST_F(SceneBuild, HasExactlyOneOfEachManager) {
  EXPECT_EQ(CountOf<GameManager>(), 1u);
  EXPECT_EQ(CountOf<UIManager>(), 1u);
  EXPECT_EQ(CountOf<AudioManager>(), 1u);
  EXPECT_EQ(CountOf<MainCamera>(), 1u);
  EXPECT_EQ(CountOf<MessagePopup>(), 1u);
  EXPECT_EQ(CountOf<content::GameSceneRecorder>(), 1u);
  EXPECT_EQ(CountOf<Player>(), 1u);
  EXPECT_EQ(CountOf<LevelFinishManager>(), 1u);
  EXPECT_EQ(CountOf<engine::Camera>(), 1u);
  EXPECT_EQ(CountOf<engine::Light>(), 1u);
  // The HUD, the developer tools and the item panel.
  EXPECT_EQ(CountOf<engine::Canvas>(), 3u);
  // A reload builds the scene afresh, leaving nothing of the old one behind.
  game().OnRestartGame();
  Frames(1);
  // Two loads: the one in the fixture's constructor and the restart.
  EXPECT_EQ(world.sceneLoadCount(), 2);
  EXPECT_EQ(CountOf<GameManager>(), 1u);
  EXPECT_EQ(CountOf<UIManager>(), 1u);
  EXPECT_EQ(CountOf<engine::Camera>(), 1u);
}

TEST_F(SceneBuild, TheCameraSitsOnTheRigsFirstChildWithTheShaker) {
  MainCamera& rig = *MainCamera::Instance();
  ASSERT_GE(rig.transform().childCount(), 1);
  GameObject& eye = rig.transform().GetChild(0).gameObject();
  EXPECT_NE(eye.GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(eye.GetComponent<engine::CameraShaker>(), nullptr);
  EXPECT_EQ(game()._Camera.get(), eye.GetComponent<engine::Camera>());
  ASSERT_EQ(rig.levelSkybox.size(), 1u);
  // The level build paints the camera's background with the level's sky.
  ASSERT_TRUE(game()._SequenceManager);
  // The first level's environment type picks the entry of _Environments, and both the sky and the
  // track colour have to come from that same entry.
  const auto look =
      static_cast<size_t>(PELLORA::EnvironmentTypeIndex(game()._SequenceManager->_Levels[0]._EnvironmentType));
  EXPECT_EQ(game()._Camera->backgroundColor, game()._Environments.at(look).skyColor);
  EXPECT_EQ(game().track->color(), game()._Environments.at(look).trackColor);
}

TEST_F(SceneBuild, SetsEveryFieldOfTheGameController) {
  GameManager& g = game();
  // Each field is reduced to a bool beside its name, so that one loop can check them all and a
  // failure says which field was left empty.
  const std::vector<std::pair<const char*, bool>> fields = {
      {"track", bool(g.track)},
      {"sideTracks", bool(g.sideTracks)},
      {"_Camera", bool(g._Camera)},
      {"levels", bool(g.levels)},
      {"cloud", bool(g.cloud)},
      {"balloon", bool(g.balloon)},
      {"sun", bool(g.sun)},
      {"tapToPlay", bool(g.tapToPlay)},
      {"_notificationPrefab", g._notificationPrefab.valid()},
      {"PopupOkButton", bool(g.PopupOkButton)},
      {"finishLine", bool(g.finishLine)},
      {"bonusLevels", bool(g.bonusLevels)},
      {"_Enemy1UpgradeManager", bool(g._Enemy1UpgradeManager)},
      {"_Enemy2UpgradeManager", bool(g._Enemy2UpgradeManager)},
  };
  for (const auto& [name, set] : fields) EXPECT_TRUE(set) << name;
  EXPECT_EQ(g._Environments.size(), static_cast<size_t>(PELLORA::kEnvironmentTypeCount));
  EXPECT_EQ(g._TrackManager.size(), static_cast<size_t>(kAnimalCount));
  // Were these one and the same object, a colour given to the track would show on the side tracks
  // as well.
  EXPECT_NE(g.track, g.sideTracks);
  // The first frame shows exactly one of the cloud and the balloon.
  Frames(1);
  // Comparing the two flags for inequality covers both outcomes, so the test does not depend on
  // which of them was picked.
  EXPECT_NE(g.cloud->activeSelf(), g.balloon->activeSelf());
}

TEST_F(SceneBuild, ATapOnTheTapToPlayButtonStartsTheRace) {
  Frames(1);
  ASSERT_FALSE(game().isGameStart);
  UIManager& u = hud();
  // Tap returns the button that acted, so this also proves that nothing lying over the button took
  // the tap.
  EXPECT_EQ(Tap(*u.tapToPlayButton), u.tapToPlayButton->GetComponent<engine::Button>());
  EXPECT_TRUE(game().isGameStart);
  EXPECT_FALSE(u.mainPagePanel->activeSelf());
  EXPECT_TRUE(u.inGame->activeSelf());
  EXPECT_FALSE(u.goldGO->activeSelf());
  EXPECT_TRUE(log.Contains("GameStarted"));
}

TEST_F(SceneBuild, TheFirstLevelShowsItsAnimalButtonsAndEachCallsTheHud) {
  UIManager& u = hud();
  ASSERT_EQ(u.animalButtons.size(), static_cast<size_t>(kAnimalCount));
  // Level 1 of sequence 1 runs on Leopard stretches only.
  EXPECT_TRUE(u.animalButtons[0]->gameObject().activeSelf());
  for (int i = 1; i < kAnimalCount; ++i)
    EXPECT_FALSE(u.animalButtons[static_cast<size_t>(i)]->gameObject().activeSelf());
  Frames(1);
  Tap(*u.tapToPlayButton);
  // Show every button, as a level with all fifteen would, and press each in turn.
  for (auto& b : u.animalButtons) b->gameObject().SetActive(true);
  Frames(1);
  // Counting down leaves button 0, the level's own Leopard, for last. By then button 1 has become
  // the current one, so button 0 is tapped too; counting up would meet it while it is still
  // current and skip it.
  for (int i = kAnimalCount - 1; i >= 0; --i) {
    SCOPED_TRACE(AnimalName(static_cast<Animals>(i)));
    engine::Button& b = *u.animalButtons[static_cast<size_t>(i)];
    if (u.currentAnimalButton.get() == &b) continue;  // the current form's button does not act
    EXPECT_EQ(Tap(b.gameObject()), &b);
    EXPECT_EQ(u.currentAnimalButton.get(), &b);
    // The pressed button is switched off while its form is worn, which is why the current one is
    // skipped above.
    EXPECT_FALSE(b.interactable);
  }
}

TEST_F(SceneBuild, ResultButtonsReloadTheScene) {
  Frames(1);
  UIManager& u = hud();
  // The screen is opened by hand instead of by losing a race. Its scale is set to 1 as well,
  // because Tap aims at the middle of the button's rectangle on screen and needs the panel at full
  // size.
  u.gameover->SetActive(true);
  u.gameover->transform().SetLocalScale(glm::vec3(1.0f));
  Frames(1);
  EXPECT_NE(Tap(*u.tryAgainButton), nullptr);
  EXPECT_EQ(world.sceneLoadCount(), 2);

  // The reload replaced the HUD, so it is fetched anew; u still refers to the one from the old
  // scene.
  UIManager& again = hud();
  again.levelComplete->SetActive(true);
  again.levelComplete->transform().SetLocalScale(glm::vec3(1.0f));
  Frames(1);
  // Find is tested for null before its result is followed, so a missing button ends in the
  // assertion below and not in a crash.
  GameObject* next = again.levelComplete->transform().Find("continueButton") != nullptr
                         ? &again.levelComplete->transform().Find("continueButton")->gameObject()
                         : nullptr;
  ASSERT_NE(next, nullptr);
  next->SetActive(true);  // the screen shows it once the gold is paid
  EXPECT_NE(Tap(*next), nullptr);
  EXPECT_EQ(world.sceneLoadCount(), 3);
}

TEST_F(SceneBuild, TheDebugPickerStoresTheLevelAndReloads) {
  UIManager& u = hud();
  u.debugLevelPanel->SetActive(true);
  Frames(1);
  engine::Transform* level10 = u.debugLevelPanel->transform().Find("Level10");
  ASSERT_NE(level10, nullptr);
  EXPECT_NE(Tap(level10->gameObject()), nullptr);
  // The button's label counts from 1 and the stored index from 0: Level10 stores index 9 and
  // counter 10.
  EXPECT_EQ(progress().LevelManager(), 9);
  EXPECT_EQ(progress().LevelCounter(), 10);
  EXPECT_EQ(world.sceneLoadCount(), 2);
  // The stored index alone is not enough: the controller of the reloaded scene must have started
  // from it.
  EXPECT_EQ(game().levelManager, 9);
}

TEST_F(SceneBuild, TheTogglesFlipStoreAndShowTheirState) {
  Frames(1);
  AudioManager& audio = *AudioManager::Instance();
  ASSERT_EQ(audio.soundButtons.size(), 2u);
  ASSERT_EQ(audio.vibrationButtons.size(), 2u);
  EXPECT_TRUE(audio.soundButtons[0]->activeSelf());
  EXPECT_FALSE(audio.soundButtons[1]->activeSelf());
  // The pair of icons only shows the state, icon 0 before the tap and icon 1 after it. The tap
  // goes to their common parent, which stays active while the icons swap.
  GameObject& toggle = audio.soundButtons[0]->transform().parent()->gameObject();
  EXPECT_NE(Tap(toggle), nullptr);
  EXPECT_EQ(progress().IsMute(), 1);
  EXPECT_FALSE(audio.soundButtons[0]->activeSelf());
  EXPECT_TRUE(audio.soundButtons[1]->activeSelf());

  GameObject& buzz = audio.vibrationButtons[0]->transform().parent()->gameObject();
  EXPECT_NE(Tap(buzz), nullptr);
  // As with mute, a stored 1 goes with icon 1.
  EXPECT_EQ(progress().IsVibration(), 1);
  EXPECT_TRUE(audio.vibrationButtons[1]->activeSelf());
}

TEST_F(SceneBuild, EverySoundTheGamePlaysIsThere) {
  AudioManager& audio = *AudioManager::Instance();
  for (const char* name :
       {"Theme", "LevelComplete", "LevelFail", "Transform", "Hit", "MystryFood", "Combo1", "Combo2", "Combo3",
        "CoinSpawn", "IncCoin", "AnimalProgress", "AnimalUnlock", "FoodBite", "AnimalLevelUp"}) {
    bool found = false;
    // A sound counts only if its name matches to the letter and it has a clip; an entry without a
    // clip is as good as missing.
    for (const Sound& s : audio.sounds) found = found || (s.name == name && s.clip);
    EXPECT_TRUE(found) << name;
  }
  EXPECT_EQ(audio.themes.size(), 3u);
  // The fixture's log was capturing before the scene was loaded, so a failed lookup during the
  // load would show up here too.
  EXPECT_FALSE(log.Contains("no sound named"));
}

TEST_F(SceneBuild, ToastsShowUnderTheCanvasAndGoAway) {
  Frames(1);
  game().Notification("金币不够");
  game().Notification("I AM NOT HUNGRY NOW.");
  GameObject& canvas = *world.Find("MainGameCanvas");
  // Texts are gathered in child order, so the comparison also checks that the toasts stand in the
  // order they were asked for and that the second did not replace the first.
  std::vector<std::string> shown;
  for (engine::Transform* child : canvas.transform().children())
    if (child->gameObject().name() == "Notification")
      shown.push_back(child->gameObject().GetComponentInChildren<engine::Text>(true)->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"金币不够", "I AM NOT HUNGRY NOW."}));
  Frames(125);  // the 1.5 s clip and half a second more
  // 125 frames of 1/60 s make 2.08 s, just past the 2 s the toasts are given.
  EXPECT_EQ(world.Find("Notification"), nullptr);
}

TEST_F(SceneBuild, TheMessagePopupShowsAndCloses) {
  Frames(1);
  MessagePopup& popup = *MessagePopup::Instance();
  popup.ShowPopup("CONGRATULATION", "YOU HAVE UNLOCKED NEW SKIN");
  ASSERT_TRUE(popup.Popup->activeInHierarchy());
  Frames(1);
  engine::Transform* close = popup.Popup->transform().Find("CloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_NE(Tap(close->gameObject()), nullptr);
  EXPECT_FALSE(popup.Popup->activeSelf());
}

TEST_F(SceneBuild, DescribesTheAttemptAsItBegan) {
  Frames(1);
  AttemptRecord before = content::GameScene::Describe(world);
  // An attempt that has not been finished reads as "quit" with place 0, so a record taken at any
  // moment before the finish is already complete.
  EXPECT_EQ(before.result, "quit");
  EXPECT_EQ(before.levelIndex, 0);
  EXPECT_EQ(before.levelNumber, 1);
  EXPECT_EQ(before.sequence, "1");
  EXPECT_FALSE(before.bonus);
  EXPECT_EQ(before.place, 0);
  EXPECT_DOUBLE_EQ(before.raceSeconds, 0.0);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Uses SceneFixture itself, as SceneBuild would have loaded the scene before the progress below
// was stored.
TEST_F(SceneFixture, DescribesTheStoredLevelFromTheLoadOnEvenAfterAWin) {
  progress().SetLevelManager(5);
  progress().SetLevelCounter(6);
  progress().SetGold(250);
  Load();
  // Read as the scene is loaded, before its first frame, as the report does.
  AttemptRecord loaded = content::GameScene::Describe(world);
  EXPECT_EQ(loaded.levelIndex, 5);
  EXPECT_EQ(loaded.levelNumber, 6);
  EXPECT_EQ(loaded.gold, 250);
  Frames(1);
  // A win moves the controller's and the stored counters on; the attempt stays level 6.
  world.CreateObject("win").AddComponent<InFrame>().fn = [this] { game().OnLevelCompleted(); };
  // InFrame makes its call from Update, so the win happens inside this frame, as it would in play,
  // and not between two frames.
  Frames(1);
  // The stored counter has gone from 6 to 7, which shows the win took effect; without this the
  // unchanged record below would prove nothing.
  EXPECT_EQ(progress().LevelCounter(), 7);
  AttemptRecord after = content::GameScene::Describe(world);
  EXPECT_EQ(after.levelIndex, 5);
  EXPECT_EQ(after.levelNumber, 6);
}

}  // namespace
}  // namespace scenetest
