#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/HudBuilder.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/UIManager.h"

namespace hudtest {

// A world with the systems the HUD uses, a phone-shaped window, and the HUD built in it.
class HudFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit HudFixture(glm::vec2 window = {1080.0f, 1920.0f}) : ui(world.AddSystem<engine::UiSystem>(world)) {
    engine::Log::SetStderrEnabled(false);
    world.AddSystem<engine::PrefsStore>();
    world.AddSystem<engine::TweenManager>();
    world.AddSystem<engine::AnimatorSystem>();
    ui.SetWindowSize(window);
    engine::World::BuildBatch batch(world);
    hud = content::HudBuilder::Build(world);
  }
  ~HudFixture() override { engine::Log::SetStderrEnabled(true); }

  UIManager& hudController() { return *hud.ui; }

  // Every component of type T below the canvas, hidden ones too.
  template <class T>
  std::vector<T*> All() {
    return hud.canvas->GetComponentsInChildren<T>(true);
  }

  engine::UiRect ScreenRectOf(engine::GameObject& object) {
    return ui.ScreenRect(*object.GetComponent<engine::RectTransform>());
  }
  // Taps the centre of an object's on-screen rectangle; the button that acted, or nullptr.
  engine::Button* TapCentre(engine::GameObject& object) { return ui.Click(ScreenRectOf(object).center()); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  engine::World world{7};
  engine::UiSystem& ui;
  content::HudHandles hud;
};

}  // namespace hudtest
