// Escape with no popup open: it quits from the main page, and in a race it pauses and asks.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "screens/QuitPrompt.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {
namespace {

class QuitPromptScene : public SceneFixture {
 protected:
  QuitPromptScene() {
    // A store on a file, so "committed" means written.
    EXPECT_TRUE(prefs.Open(folder.File("progress.db")));
    Load();
    Frames(1);
  }
  support::ScratchFolder folder{"quit_prompt"};
  QuitPrompt& prompt() { return *world.FindObjectOfType<QuitPrompt>(); }
  engine::GameObject& Button(const char* name) { return prompt().panel->transform().Find(name)->gameObject(); }
};

TEST_F(QuitPromptScene, OnTheMainPageEscapeCommitsAndQuits) {
  prefs.SetInt("QuitProbe", 3);  // written this frame, not yet committed
  ASSERT_TRUE(prefs.hasUnsavedChanges());
  EXPECT_TRUE(ui.PressKey(SDLK_ESCAPE));
  EXPECT_TRUE(world.quitRequested());
  EXPECT_FALSE(prefs.hasUnsavedChanges()) << "the store is committed before the quit";
  EXPECT_FALSE(prompt().asking());
}

TEST_F(QuitPromptScene, InARaceEscapePausesAndAsksThenResumesOrQuits) {
  Tap(*hud().tapToPlayButton);
  Frames(30);
  ASSERT_TRUE(game().isGameStart);
  EXPECT_TRUE(ui.PressKey(SDLK_ESCAPE));
  EXPECT_FALSE(world.quitRequested()) << "a race is not thrown away by one key";
  EXPECT_TRUE(prompt().asking());
  EXPECT_TRUE(prompt().panel->activeInHierarchy());
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(sound.paused());

  // Escape again closes the question (it is the topmost popup) and the race goes on.
  EXPECT_TRUE(ui.PressKey(SDLK_ESCAPE));
  EXPECT_FALSE(prompt().asking());
  EXPECT_FALSE(prompt().panel->activeSelf());
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(sound.paused());
  EXPECT_FALSE(world.quitRequested());

  // Asked again, the QUIT button commits the store and quits.
  ui.PressKey(SDLK_ESCAPE);
  ASSERT_TRUE(prompt().asking());
  prefs.SetInt("QuitProbe", 4);
  EXPECT_NE(Tap(Button("quitButton")), nullptr);
  EXPECT_TRUE(world.quitRequested());
  EXPECT_FALSE(prefs.hasUnsavedChanges());
}

TEST_F(QuitPromptScene, ResumeButtonGoesOnWhereTheRaceWas) {
  Tap(*hud().tapToPlayButton);
  Frames(30);
  ui.PressKey(SDLK_ESCAPE);
  ASSERT_TRUE(prompt().asking());
  EXPECT_NE(Tap(Button("resumeButton")), nullptr);
  EXPECT_FALSE(prompt().asking());
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(world.quitRequested());
}

}  // namespace
}  // namespace scenetest
