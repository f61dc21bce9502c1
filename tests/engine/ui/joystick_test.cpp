/*
 * Checks how the virtual joystick turns pointer drags and held keys into a horizontal axis from -1
 * to 1. The fixture places a pad and finds its centre in window pixels; the tests send input
 * through the UI system and read the axis back. A drag takes priority over the keys.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "UiFixture.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine::test {
namespace {

class Joystick : public UiFixture {
 protected:
  Joystick() {
    pad = &MakeRect("TouchPad", root, {0, -500}, {1000, 600}).gameObject().AddComponent<VirtualJoystick>();
    pad->radius = 150;  // 75 window pixels at 540 × 960
    start = CentreOf(*pad->GetComponent<RectTransform>());
  }
  VirtualJoystick* pad = nullptr;
  glm::vec2 start{0.0f};
};

TEST_F(Joystick, DragInsideThePadGivesTheClampedAxis) {
  EXPECT_EQ(pad->Horizontal(), 0.0f);
  ui.PointerDownAt(0, start);
  EXPECT_TRUE(pad->dragging());
  // Travel is divided by the 75 pixel radius and clamped: 37.5 / 75 = 0.5, while 300 / 75 = 4
  // becomes 1.
  const std::pair<float, float> drags[] = {{37.5f, 0.5f}, {-75, -1}, {300, 1}, {-15, -0.2f}, {0, 0}};
  for (auto [dx, h] : drags) {
    ui.PointerMoveAt(0, start + glm::vec2(dx, 40));  // vertical travel plays no part
    EXPECT_NEAR(pad->Horizontal(), h, 1e-5f) << dx;
  }
  ui.PointerMoveAt(0, start + glm::vec2(400, 400));  // leaving the pad keeps steering
  EXPECT_EQ(pad->Horizontal(), 1.0f);
  ui.PointerUpAt(0, start);
  EXPECT_FALSE(pad->dragging());
  EXPECT_EQ(pad->Horizontal(), 0.0f);
}

TEST_F(Joystick, DragThatStartsElsewhereDoesNotSteer) {
  // This is (270, 900) in pixels, far above the pad, which spans 80 to 380 in y.
  ui.PointerDownAt(0, Px({540, 1800}));
  ui.PointerMoveAt(0, start);
  ui.PointerMoveAt(0, start + glm::vec2(60, 0));
  EXPECT_EQ(pad->Horizontal(), 0.0f);
  // A panel over the pad shields it like any other tap.
  ui.PointerUpAt(0, start);
  MakePanel("Popup", root, {0, -500}, {1080, 800});
  ui.PointerDownAt(1, start);
  ui.PointerMoveAt(1, start + glm::vec2(60, 0));
  EXPECT_EQ(pad->Horizontal(), 0.0f);
}

TEST_F(Joystick, ArrowKeysDriveItWhileNoDragIsHeld) {
  const std::pair<std::vector<int>, float> cases[] = {
      {{SDLK_LEFT}, -1}, {{SDLK_RIGHT}, 1}, {{SDLK_a}, -1}, {{SDLK_LEFT, SDLK_RIGHT}, 0}, {{}, 0}};
  for (const auto& [held, h] : cases) {
    ui.HandleInput(UiInputFrame{{}, {}, held});
    EXPECT_EQ(pad->Horizontal(), h);
  }
  ui.HandleInput(UiInputFrame{{}, {}, {SDLK_LEFT}});
  ui.PointerDownAt(0, start);
  ui.PointerMoveAt(0, start + glm::vec2(37.5f, 0));
  EXPECT_NEAR(pad->Horizontal(), 0.5f, 1e-5f);
  // Hiding the pad ends the drag although pointer 0 was not released. Once shown again, the pad
  // follows the left key still held from the last input frame, giving -1.
  pad->gameObject().SetActive(false);
  EXPECT_EQ(pad->Horizontal(), 0.0f);
  pad->gameObject().SetActive(true);
  EXPECT_FALSE(pad->dragging());
  EXPECT_EQ(pad->Horizontal(), -1.0f);
}

TEST_F(Joystick, HandleKnobFollowsTheDrag) {
  RectTransform& knob = MakeRect("Knob", pad->transform(), {10, 0}, {80, 80});
  pad->handle = &knob;
  ui.PointerDownAt(0, start);
  ui.PointerMoveAt(0, start + glm::vec2(150, 0));  // beyond the radius: the knob stops at it
  // 150 pixels are 300 canvas units, cut to the radius of 150 and added to the resting x of 10.
  // Release returns the knob to 10, not 0.
  ExpectNear(knob.anchoredPosition(), {160, 0});
  ui.PointerUpAt(0, start + glm::vec2(150, 0));
  ExpectNear(knob.anchoredPosition(), {10, 0});
}

}  // namespace
}  // namespace engine::test
