/*
 * Plays a user at the developer login, the settings panel, the item panel and the confetti of the
 * loaded game scene. Touches go in through `ui` and keys through `input`; frames then run, and the
 * results are read from scene objects, stored preferences and the log. The login tests past the
 * first open the panel with OpenPanel, type into the focused field and submit with Return or the
 * login button. The password is a static of DeveloperOptions, so the fixture sets it again for
 * each test.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "content/hud/DeveloperModeShown.h"
#include "content/hud/HudDeveloperTools.h"
#include "engine/platform/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene_fixture.h"
#include "utilities/DeveloperOptions.h"
#include "utilities/GameSettings.h"
#include "utilities/ItemManager.h"
#include "utilities/ParticleManager.h"

namespace scenetest {
namespace {

using content::HudDeveloperTools;

constexpr const char* kPassword = "letmein-1234567";  // 15 characters, as the settings hold

// The game scene with the keyboard's input system and the link opener, on the main page.
class DeveloperTools : public SceneFixture {
 protected:
  DeveloperTools() {
    Load();
    Frames(2);
    // One test clears this static, so setting it here keeps the others independent of the order
    // they run in.
    PELLORA::DeveloperOptions::Password = kPassword;
  }

  // The object must exist and carry a T, since a reference has no way to say that nothing was
  // found.
  template <class T>
  T& Named(const char* name) {
    engine::GameObject* object = world.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<T>();
  }
  PELLORA::DeveloperOptions& options() { return *world.FindObjectOfType<PELLORA::DeveloperOptions>(); }
  engine::GameObject& panel() { return *options()._loginPanel; }
  engine::InputField& field() { return *options()._passwordInputField; }
  // Takes the first object that follows the mode; `at` throws if the list is empty.
  engine::GameObject& counters() { return *world.FindObjectOfType<content::DeveloperModeShown>()->objects.at(0); }

  // A finger held on the hidden trigger for `seconds` of game time, then lifted.
  void Hold(double seconds) {
    const glm::vec2 at = ScreenRectOf(*world.Find("DeveloperTrigger")).center();
    ui.PointerDownAt(1, at);
    // The time is cut to whole frames, so holds that should pass a limit are given a little more
    // than the limit.
    Frames(static_cast<int>(seconds / kFrame));
    // The same pointer id as the press, which ties the two into one touch. The frame after it lets
    // the release take effect before the caller looks.
    ui.PointerUpAt(1, at);
    Frames(1);
  }
  void OpenPanel() {
    // Five seconds open the panel; the extra 0.2 s keeps rounding to frames from falling short. A
    // failed assertion inside this helper leaves the helper only, and the test itself goes on.
    Hold(5.2);
    ASSERT_TRUE(panel().activeInHierarchy());
  }

  // Members are initialised before the constructor's body runs, so both systems are in the world
  // when Load is called, although they are declared last.
  engine::Input& input = world.AddSystem<engine::Input>();
  engine::LinkOpener& links = world.AddSystem<engine::LinkOpener>(engine::LinkOpener::Mode::LogOnly);
};

TEST_F(DeveloperTools, SeparateHoldsOfTheHiddenTriggerAddUpToFiveSeconds) {
  Hold(3.0);
  EXPECT_FALSE(panel().activeInHierarchy());
  EXPECT_FALSE(options()._isLogin);
  Hold(1.5);
  EXPECT_FALSE(panel().activeInHierarchy()) << "4.5 s in all is not yet enough";
  // 3.0 + 1.5 + 0.6 makes 5.1 s. The last hold alone is far too short, so the time has to survive
  // each lifting of the finger.
  Hold(0.6);
  EXPECT_TRUE(panel().activeInHierarchy());
  EXPECT_TRUE(options()._isLogin);
  EXPECT_TRUE(field().focused()) << "the field takes the focus for typing";
  EXPECT_EQ(ui.focusedField(), &field());
}

TEST_F(DeveloperTools, TypedTextReachesTheFocusedFieldMaskedWithACaretAndDigitsTapNoButton) {
  OpenPanel();
  // SDL reports typed characters and pressed keys as separate events. The test sends both for the
  // digit 1, and the field must take it once, from the text.
  input.TextInput("12");
  input.KeyDown(SDLK_1);  // the digit's key as well: no shortcut tap while typing
  input.KeyUp(SDLK_1);
  input.TextInput("é");
  Frames(1);
  EXPECT_EQ(field().text(), "12é");
  // The é takes two bytes in UTF-8. Backspace has to remove both, or half a character would stay
  // behind the 12.
  input.KeyDown(SDLK_BACKSPACE);
  input.KeyUp(SDLK_BACKSPACE);
  Frames(1);
  EXPECT_EQ(field().text(), "12");
  EXPECT_TRUE(panel().activeInHierarchy()) << "a key while typing closed or tapped something";
  // With true the label ends in the caret, with false it holds the mask alone: one star for each
  // character.
  const std::string shown = field().labelText(true);
  EXPECT_EQ(shown, "**|");
  EXPECT_EQ(field().labelText(false), "**");
}

TEST_F(DeveloperTools, TheRightPasswordSwitchesDeveloperModeOnAndShowsTheDebugControls) {
  OpenPanel();
  EXPECT_FALSE(counters().activeInHierarchy());
  input.TextInput(kPassword);
  input.KeyDown(SDLK_RETURN);
  Frames(1);
  EXPECT_FALSE(panel().activeInHierarchy());
  EXPECT_TRUE(game().isDebugMode);
  EXPECT_TRUE(hud().debugLevelPanel->activeInHierarchy());
  EXPECT_TRUE(options()._devModeOffButton->activeInHierarchy());
  EXPECT_TRUE(counters().activeInHierarchy());
  EXPECT_EQ(field().text(), "");
  EXPECT_EQ(ui.focusedField(), nullptr);
  Frames(40);  // the counters count
  // The figures change from run to run, so only the fixed wording around them is looked for.
  EXPECT_NE(Named<engine::Text>("FPSCounter").text.find(" FPS"), std::string::npos);
  EXPECT_NE(Named<engine::Text>("PerformanceCounter").text.find(" ms ("), std::string::npos);
  // The hold timer stays stopped while the mode is on.
  Hold(6.0);
  EXPECT_FALSE(panel().activeInHierarchy());
  // Switching off has to undo the flag, the counters and the level panel together.
  ASSERT_NE(Tap(*options()._devModeOffButton), nullptr);
  EXPECT_FALSE(game().isDebugMode);
  EXPECT_FALSE(counters().activeInHierarchy());
  EXPECT_FALSE(hud().debugLevelPanel->activeInHierarchy());
}

TEST_F(DeveloperTools, AWrongPasswordLeavesThePanelOpenAndEmptiesTheField) {
  OpenPanel();
  // The same 15 characters apart from the letters' case, so neither the length nor the digits can
  // be what refuses it.
  input.TextInput("LETMEIN-1234567");  // case matters
  Frames(1);
  ASSERT_NE(Tap(*world.Find("LoginButton")), nullptr);
  EXPECT_TRUE(panel().activeInHierarchy());
  EXPECT_FALSE(game().isDebugMode);
  EXPECT_EQ(field().text(), "");
  ASSERT_NE(Tap(*world.Find("CancelButton")), nullptr);
  EXPECT_FALSE(panel().activeInHierarchy());
  EXPECT_FALSE(options()._isLogin);
}

TEST_F(DeveloperTools, WithoutAPasswordInTheSettingsNoTextOpensTheMode) {
  PELLORA::DeveloperOptions::Password.clear();
  OpenPanel();
  // Return submits an empty field while the password is empty too. The two are equal, so a plain
  // comparison would let it in; the mode has to stay off all the same.
  input.KeyDown(SDLK_RETURN);
  Frames(1);
  EXPECT_FALSE(game().isDebugMode);
  EXPECT_TRUE(panel().activeInHierarchy());
}

TEST_F(DeveloperTools, TheSettingsPanelsSwitchesAndLinks) {
  PELLORA::GameSettings* settings = PELLORA::GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  const bool soundWas = settings->soundStatus;
  ASSERT_NE(Tap(*world.Find("SettingsButton")), nullptr);
  ASSERT_TRUE(world.Find("settingsPanel")->activeInHierarchy());
  ASSERT_NE(Tap(*world.Find("SoundSwitch")), nullptr);
  // A soundStatus of true goes with silence: starting from true, one tap leaves the sound running,
  // stores "False" and labels the switch SOUND: ON. Expectations hang on `soundWas`, so either
  // starting state works.
  EXPECT_EQ(sound.paused(), !soundWas);
  EXPECT_EQ(prefs.GetString("Sound"), soundWas ? "False" : "True");
  EXPECT_EQ(world.Find("SoundSwitch")->GetComponentInChildren<engine::Text>()->text,
            soundWas ? "SOUND: ON" : "SOUND: OFF");
  ASSERT_NE(Tap(*world.Find("SoundSwitch")), nullptr);  // back as it was, for the other tests
  // LogOnly keeps a list of the links, and its order is the order of these taps.
  for (const char* link : {"PrivacyPolicy", "RateUs", "MoreGames"}) ASSERT_NE(Tap(*world.Find(link)), nullptr);
  ASSERT_EQ(links.opened().size(), 3u);
  EXPECT_EQ(links.opened()[0], settings->PrivacyPolicy());
  EXPECT_EQ(links.opened()[1], settings->AppUrl());
  EXPECT_EQ(links.opened()[2], settings->MoreGames());
  ASSERT_NE(Tap(*world.Find("SettingsCloseButton")), nullptr);
  EXPECT_EQ(world.Find("settingsPanel"), nullptr) << "closed";
}

// The scene's item panel: a demo item filled in two calls.
TEST_F(DeveloperTools, AnItemFilledInTwoCallsShowsItsTitleAndIsReportedOnce) {
  PELLORA::ItemManager& items = *world.FindObjectOfType<PELLORA::ItemManager>();
  int unlocked = 0;
  std::string unlockedName;
  // The handler writes to locals of this test by reference, so the event must not be raised after
  // the test body ends.
  PELLORA::ItemManager::OnItemUnlocked.Add(items, [&](const PELLORA::Item& item) {
    ++unlocked;
    unlockedName = item._name;
  });
  ASSERT_NE(world.Find(HudDeveloperTools::kItemCanvasName), nullptr);
  items.UnlockItem("Bird", 40);
  // The stored value moves to 40 at once; the slider gets there only over the frames that follow.
  EXPECT_EQ(prefs.GetInt("Bird"), 40);
  ASSERT_TRUE(items._titleText);
  EXPECT_EQ(items._titleText->text, "BIRD UNLOCKED");
  // The title is written as soon as the panel opens but stays hidden until the item reaches 100.
  EXPECT_FALSE(items._titleText->gameObject().activeSelf());
  Frames(70);
  EXPECT_FLOAT_EQ(items._itemSlider->value(), 40.0f);
  EXPECT_EQ(items._progressText->text, "PROGRESS : 40%");
  EXPECT_EQ(unlocked, 0) << "a fill that ends below 100 ends quietly";
  items.UnlockItem("Bird", 60);
  Frames(30);
  EXPECT_GT(items._itemSlider->value(), 40.0f) << "the second panel fills on from the stored 40";
  Frames(40);
  EXPECT_EQ(prefs.GetInt("Bird"), 100);
  EXPECT_FLOAT_EQ(items._itemSlider->value(), 100.0f);
  EXPECT_EQ(items._progressText->text, "PROGRESS : 100%");
  EXPECT_TRUE(items._titleText->gameObject().activeSelf());
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(unlockedName, "Bird");
  EXPECT_NE(world.Find("ItemRays"), nullptr) << "the effect behind the full picture";
  // An item at 100 takes no more: the call is logged and the stored value does not become 110.
  items.UnlockItem("Bird", 10);
  EXPECT_TRUE(log.Contains("Bird is already unlocked."));
  EXPECT_EQ(prefs.GetInt("Bird"), 100);
  items.UnlockItem("Dragon", 10);
  EXPECT_TRUE(log.Contains("No item of name Dragon found. Please check your item list."));
}

TEST_F(DeveloperTools, ThreeConfettiKindsSpawnDistinctEffects) {
  PELLORA::ParticleManager* particles = PELLORA::ParticleManager::Instance();
  ASSERT_NE(particles, nullptr);
  ASSERT_EQ(particles->_allConfetti.size(), 3u);
  std::vector<std::string> names;
  for (int k = 0; k < 3; ++k) {
    // The kinds 0 to 2 match the three entries of the confetti list.
    engine::GameObject* effect =
        particles->SpawnConfetti(static_cast<PELLORA::ParticleType>(k), {0.0f, 2.0f, 5.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<engine::ParticleEffect>(), nullptr);
    // The returned effect is a child of the spawned object, so the name that tells the kinds apart
    // is on its parent.
    names.push_back(effect->transform().parent()->gameObject().name());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"ConfettiBlastRainbow", "ConfettiDirectionalRainbow", "ConfettiShowerRainbow"}));
  // Cutting the list to two leaves the third kind without an entry, which must give null and a log
  // line instead of a read past the end.
  particles->_allConfetti.resize(2);
  EXPECT_EQ(particles->SpawnConfetti(PELLORA::ParticleType::ConfettiShowerRainbow, {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(
      log.Contains("The Particle ConfettiShowerRainbow Prefab is not found. Please import the correct package."));
}

}  // namespace
}  // namespace scenetest
