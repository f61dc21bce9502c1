#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/UIManager.h"
#include "tests/support/LogCapture.h"

namespace scenetest {

// The real game scene, built headless in a world with every system it uses and an in-memory
// progress store, on a 1080 × 1920 window.
class SceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneFixture() {
    engine::Log::SetStderrEnabled(false);
    ui.SetWindowSize({1080.0f, 1920.0f});
    content::GameScene::Register(world);
  }
  ~SceneFixture() override { engine::Log::SetStderrEnabled(true); }

  void Load() { world.LoadSceneNow(content::GameScene::kIndex); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  // Frames until `done` holds or `seconds` of game time have passed; whether it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  Progress progress() { return Progress(prefs); }
  // The stored progress the next load starts from.
  void Store(int levelManager, int levelCounter, bool isBonusLevel = false, bool isBonusComplete = false) {
    Progress p = progress();
    p.SetLevelManager(levelManager);
    p.SetLevelCounter(levelCounter);
    p.SetIsBonusLevel(isBonusLevel);
    p.SetIsBonusComplete(isBonusComplete);
  }

  GameManager& game() { return *GameManager::Instance(); }
  // Shown objects carrying a T.
  template <class T>
  size_t CountOf() const {
    return world.FindObjectsOfType<T>().size();
  }
  UIManager& hud() { return *UIManager::Instance(); }

  engine::UiRect ScreenRectOf(engine::GameObject& object) {
    return ui.ScreenRect(*object.GetComponent<engine::RectTransform>());
  }
  // A finger's tap in the middle of the object's rectangle, delivered inside the next frame as
  // the window's taps are; the button that acted, or nullptr.
  engine::Button* Tap(engine::GameObject& object) {
    const glm::vec2 at = ScreenRectOf(object).center();
    engine::Button* clicked = nullptr;
    world.CreateObject("tap").AddComponent<InFrame>().fn = [this, at, &clicked] { clicked = ui.Click(at); };
    Frames(1);
    return clicked;
  }

  // Runs a function once, in the frame hooks of the next frame.
  class InFrame : public engine::Component {
   public:
    std::function<void()> fn;
    void Update() override {
      if (!fn) return;
      auto call = std::move(fn);
      fn = nullptr;
      call();
      world().Destroy(gameObject());
    }
  };

  engine::World world{11};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
  engine::TweenManager& tweens = world.AddSystem<engine::TweenManager>();
  engine::AnimatorSystem& animators = world.AddSystem<engine::AnimatorSystem>();
  engine::UiSystem& ui = world.AddSystem<engine::UiSystem>(world);
  engine::AudioSystem& sound =
      world.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{engine::AudioSystem::Mode::Headless, {}});
  engine::Haptics& haptics = world.AddSystem<engine::Haptics>(false);
  engine::AnalyticsRecorder& analytics = world.AddSystem<engine::AnalyticsRecorder>();
  support::LogCapture log;
};

}  // namespace scenetest
