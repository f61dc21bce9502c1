/*
 * Pushes key and pointer events into Input and checks its answers frame by frame. Events wait
 * until the next World::Frame applies them, so each test pushes, runs a frame and then asks. Down
 * and up answers last for one frame, while held state lasts until a release is applied. The final
 * test adds a UiSystem and follows the same events through to button clicks.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The stderr switch is global, so the destructor turns it back on for later tests. The world must
// be declared before input, because members are initialised in order and input refers to a system
// inside the world.
class InputTest : public ::testing::Test {
 protected:
  InputTest() { Log::SetStderrEnabled(false); }
  ~InputTest() override { Log::SetStderrEnabled(true); }
  World world{1};
  Input& input = world.AddSystem<Input>();
};

TEST_F(InputTest, KeyDownHoldsForTheWholeFrameItWasAppliedIn) {
  input.KeyDown(SDLK_SPACE);
  EXPECT_FALSE(input.GetKey(SDLK_SPACE));  // not before the input phase
  world.Frame(kFrame);
  EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
  EXPECT_TRUE(input.GetKey(SDLK_SPACE));
  input.KeyUp(SDLK_SPACE);  // pushed between frames: the current frame's answers stand
  EXPECT_TRUE(input.GetKey(SDLK_SPACE));
  EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
  world.Frame(kFrame);
  EXPECT_FALSE(input.GetKeyDown(SDLK_SPACE));
  EXPECT_FALSE(input.GetKey(SDLK_SPACE));
  EXPECT_TRUE(input.GetKeyUp(SDLK_SPACE));
  world.Frame(kFrame);
  EXPECT_FALSE(input.GetKeyUp(SDLK_SPACE));
}

// Both events fall into one frame, so the key and the pointer report down and up together yet are
// not held. The position is that of the release, the later of the two.
TEST_F(InputTest, QuickTapBetweenFramesIsBothDownAndUp) {
  input.KeyDown(SDLK_ESCAPE);
  input.KeyUp(SDLK_ESCAPE);
  input.PointerDown(0, {10, 20});
  input.PointerUp(0, {12, 22});
  world.Frame(kFrame);
  EXPECT_TRUE(input.GetKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(input.GetKeyUp(SDLK_ESCAPE));
  EXPECT_FALSE(input.GetKey(SDLK_ESCAPE));
  EXPECT_TRUE(input.GetPointerDown(0));
  EXPECT_TRUE(input.GetPointerUp(0));
  EXPECT_FALSE(input.GetPointer(0));
  EXPECT_TRUE(input.AnyPointerDown());
  EXPECT_EQ(input.PointerPosition(0), glm::vec2(12, 22));
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].kind, UiPointerEvent::Kind::Down);
  world.Frame(kFrame);
  EXPECT_FALSE(input.AnyPointerDown());
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, RepeatsAndStrayReleasesChangeNothing) {
  input.KeyDown(SDLK_a);
  world.Frame(kFrame);
  // The key was never released, so this adds no second down edge but leaves the key held.
  input.KeyDown(SDLK_a);  // auto-repeat
  world.Frame(kFrame);
  EXPECT_FALSE(input.GetKeyDown(SDLK_a));
  EXPECT_TRUE(input.GetKey(SDLK_a));
  // Pointer 3 was never pressed, so its release yields neither an up answer nor an event.
  input.PointerUp(3, {1, 1});
  world.Frame(kFrame);
  EXPECT_FALSE(input.GetPointerUp(3));
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, PointersAreTrackedPerId) {
  input.PointerDown(1, {100, 100});
  input.PointerDown(2, {300, 100});
  world.Frame(kFrame);
  input.PointerMove(2, {320, 110});
  input.PointerUp(1, {100, 100});
  world.Frame(kFrame);
  EXPECT_TRUE(input.GetPointerUp(1));
  EXPECT_TRUE(input.GetPointer(2));
  EXPECT_FALSE(input.GetPointerDown(2));
  EXPECT_EQ(input.PointerPosition(2), glm::vec2(320, 110));
  // Pointer 2 is still held here; like a pushed event, its release shows after the next frame.
  input.ReleaseAll();
  world.Frame(kFrame);
  EXPECT_TRUE(input.GetPointerUp(2));
  EXPECT_FALSE(input.GetPointer(2));
}

TEST_F(InputTest, HorizontalAxisFromArrowsAndLetters) {
  const std::pair<std::vector<int>, float> cases[] = {
      {{SDLK_LEFT}, -1}, {{SDLK_d}, 1}, {{SDLK_a, SDLK_RIGHT}, 0}, {{}, 0}};
  for (const auto& [keys, raw] : cases) {
    for (int k : keys) input.KeyDown(k);
    world.Frame(kFrame);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), raw);
    // Releasing the keys and running a frame lets the next case start with nothing held.
    for (int k : keys) input.KeyUp(k);
    world.Frame(kFrame);
  }
}

// The axis moves 3 units a second, which is 0.05 a frame at 60 frames a second.
TEST_F(InputTest, SmoothedAxisRisesFallsAndSnapsOnReversal) {
  input.KeyDown(SDLK_RIGHT);
  world.Frame(kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
  // Thirty more frames would add 1.5, so this also shows the value stopping at exactly 1.
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
  input.KeyUp(SDLK_RIGHT);
  // Ten frames of falling take off 10 × 0.05 = 0.5.
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4f);
  // The opposite key drops the remaining 0.5 at once and starts from 0, giving -0.05 after one
  // frame; without the snap it would read 0.45.
  input.KeyDown(SDLK_LEFT);
  world.Frame(kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
  // Unscaled: a paused game still steers the axis.
  world.SetTimeScale(0);
  world.Frame(kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -6.0f / 60.0f, 1e-5f);
}

// The smoothed and the raw query share one warning for the same name, and both read 0.
TEST_F(InputTest, UnknownAxisWarnsOnce) {
  support::LogCapture capture;
  EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
  EXPECT_EQ(input.GetAxisRaw("Jump"), 0.0f);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Input axis \"Jump\" is not set up; it reads 0"), 1);
}

TEST_F(InputTest, FrameReachesTheUiInWindowCoordinates) {
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  ui.SetWindowSize({1080, 1920}, 2.0f);  // a high-density screen: events in half-pixels
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& go = world.CreateObject("Top", &canvas.transform());
  RectTransform& r = go.AddComponent<RectTransform>();
  // Anchor and pivot both sit at the top centre, so the 400 pixel width spreads 200 to either side
  // of x = 540.
  r.SetAnchors({0.5f, 1}, {0.5f, 1});
  r.SetPivot({0.5f, 1});
  r.SetSizeDelta({400, 200});
  go.AddComponent<Image>();
  int clicks = 0;
  go.AddComponent<Button>().onClick.Add([&] { ++clicks; });

  // The button spans x 340..740 and the top 200 pixels; in event units (top-left, half scale)
  // that is x 170..370, y 0..100.
  input.PointerDown(0, {270, 50});
  world.Frame(kFrame);
  EXPECT_TRUE(go.GetComponent<Button>()->pressed());
  input.PointerUp(0, {270, 50});
  // At density 2 this is 300 pixels down, past the button's 200. The three events share one frame,
  // so they must be handled in order: the first release clicks, and the second press and release
  // add nothing.
  input.PointerDown(0, {270, 150});  // below it
  input.PointerUp(0, {270, 150});
  world.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
  // The reverse trip: the centre lies 540 pixels across and 100 down, which halves to (270, 50).
  EXPECT_EQ(ui.ToEventCoordinates(ui.ScreenRect(r).center()), glm::vec2(270, 50));

  // Keys reach the shortcuts.
  go.GetComponent<Button>()->shortcutGroup = Button::kMainGroup;
  // No pointer is involved in the second click; the key alone sets off the button through its
  // shortcut group.
  input.KeyDown(SDLK_SPACE);
  world.Frame(kFrame);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
