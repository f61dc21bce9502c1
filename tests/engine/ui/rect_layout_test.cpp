#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace engine::test {
namespace {

using RectLayout = UiFixture;

struct WindowCase {
  glm::vec2 window;
  float scale;
  glm::vec2 canvasSize;
};

// Expand scaling: the whole 1080 × 1920 reference always fits.
const WindowCase kWindows[] = {
    {{540, 960}, 0.5f, {1080, 1920}},
    {{1080, 1920}, 1.0f, {1080, 1920}},
    {{1920, 1080}, 0.5625f, {1920.0f / 0.5625f, 1920}},
    {{1080, 2340}, 1.0f, {1080, 2340}},
    {{1536, 2048}, 2048.0f / 1920.0f, {1536.0f * 1920.0f / 2048.0f, 1920}},
};

TEST_F(RectLayout, CanvasScalesReferenceResolutionToFitTheWindow) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    ui.SetWindowSize(c.window);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    ExpectNear(canvas.canvasSize(), c.canvasSize, 1e-2f);
    // The canvas rectangle covers the whole window.
    const UiRect screen = ui.ScreenRect(*canvas.GetComponent<RectTransform>());
    ExpectNear(screen.min, {0, 0}, 1e-2f);
    ExpectNear(screen.max, c.window, 1e-2f);
    EXPECT_GE(canvas.canvasSize().x, 1080.0f - 1e-2f);
    EXPECT_GE(canvas.canvasSize().y, 1920.0f - 1e-2f);
  }
}

TEST_F(RectLayout, MatchWidthOrHeightBlendsLogarithmically) {
  ui.SetWindowSize({1920, 1080});
  canvas.SetScaleMode(Canvas::ScaleMode::MatchWidthOrHeight, 0.0f);
  EXPECT_NEAR(canvas.scaleFactor(), 1920.0f / 1080.0f, 1e-5f);
  canvas.SetScaleMode(Canvas::ScaleMode::MatchWidthOrHeight, 1.0f);
  EXPECT_NEAR(canvas.scaleFactor(), 1080.0f / 1920.0f, 1e-5f);
  canvas.SetScaleMode(Canvas::ScaleMode::MatchWidthOrHeight, 0.5f);
  EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);  // geometric mean of 16/9 and 9/16
}

TEST_F(RectLayout, StretchedRectangleFollowsTheWindowWithItsOffsets) {
  RectTransform& panel = MakeRect("Panel", root, {0, 0}, {0, 0});
  panel.SetAnchors({0, 0}, {1, 1});
  panel.SetOffsets({10, 20}, {-30, -40});
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    ui.SetWindowSize(c.window);
    ExpectNear(panel.size(), c.canvasSize - glm::vec2(40, 60), 1e-2f);
    const UiRect r = ui.ScreenRect(panel);
    ExpectNear(r.min, glm::vec2(10, 20) * c.scale, 1e-2f);
    ExpectNear(r.max, (c.canvasSize - glm::vec2(30, 40)) * c.scale, 1e-2f);
    ExpectNear(panel.offsetMin(), {10, 20}, 1e-3f);
    ExpectNear(panel.offsetMax(), {-30, -40}, 1e-3f);
  }
}

TEST_F(RectLayout, PivotAndAnchorPlaceACornerElement) {
  // A 200 × 100 badge hung from the top-right corner, 20 in and 30 down.
  RectTransform& badge = MakeRect("Badge", root, {0, 0}, {200, 100});
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  badge.SetAnchoredPosition({-20, -30});
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    ui.SetWindowSize(c.window);
    ExpectNear(badge.anchoredPosition(), {-20, -30});
    const UiRect r = ui.ScreenRect(badge);
    ExpectNear(r.max, (c.canvasSize - glm::vec2(20, 30)) * c.scale, 1e-2f);
    ExpectNear(r.size(), glm::vec2(200, 100) * c.scale, 1e-2f);
    // The Transform's origin is the pivot: the world position is that corner, in canvas units.
    ExpectNear(glm::vec2(badge.transform().position()), c.canvasSize - glm::vec2(20, 30), 1e-2f);
  }
}

TEST_F(RectLayout, NestedAnchorsUseTheParentRectangle) {
  // A 600 × 400 frame centred, pivot at its bottom-left; a bar across its top quarter.
  RectTransform& frame = MakeRect("Frame", root, {0, 0}, {600, 400});
  frame.SetPivot({0, 0});
  RectTransform& bar = MakeRect("Bar", frame.transform(), {0, 0}, {0, 0});
  bar.SetAnchors({0, 0.75f}, {1, 1});
  bar.SetOffsets({5, 0}, {-5, 0});
  ui.SetWindowSize({1080, 1920});
  const UiRect f = ui.ScreenRect(frame);
  ExpectNear(f.min, {540, 960});  // centre anchor, pivot at the corner, anchored position 0
  const UiRect b = ui.ScreenRect(bar);
  ExpectNear(b.min, {545, 960 + 300});
  ExpectNear(b.max, {540 + 595, 960 + 400});
  // Resizing the frame keeps the bar on its anchors.
  frame.SetSizeDelta({800, 200});
  const UiRect b2 = ui.ScreenRect(bar);
  ExpectNear(b2.min, {545, 960 + 150});
  ExpectNear(b2.max, {540 + 795, 960 + 200});
}

TEST_F(RectLayout, TransformMovesAreAnchoredPositionMoves) {
  // A coin and a counter: moving the coin's Transform to the counter's world position puts it
  // on the counter on screen, and its anchored position follows.
  RectTransform& counter = MakeRect("Counter", root, {0, 0}, {100, 100});
  counter.SetAnchors({0, 1}, {0, 1});
  counter.SetAnchoredPosition({150, -120});
  RectTransform& area = MakeRect("Area", root, {0, -300}, {500, 500});
  RectTransform& coin = MakeRect("Coin", area.transform(), {40, -60}, {50, 50});

  coin.transform().SetPosition(counter.transform().position());
  ExpectNear(CentreOf(coin), CentreOf(counter));
  ExpectNear(glm::vec2(counter.transform().position()), {150, 1920 - 120});
  // Area centre is at (540, 660); the coin's anchored position is measured from it.
  ExpectNear(coin.anchoredPosition(), glm::vec2(150, 1800) - glm::vec2(540, 660));
}

TEST_F(RectLayout, LayoutChangesKeepAnchoredPositions) {
  RectTransform& box = MakeRect("Box", root, {100, 50}, {100, 100});
  RectTransform& child = MakeRect("Child", box.transform(), {10, 10}, {20, 20});
  child.SetAnchors({1, 1}, {1, 1});
  ExpectNear(child.anchoredPosition(), {10, 10});

  box.SetAnchors({0, 0}, {0, 0});
  ExpectNear(box.anchoredPosition(), {100, 50});
  ExpectNear(glm::vec2(box.transform().position()), {100, 50});
  box.SetPivot({0, 0});
  ExpectNear(box.anchoredPosition(), {100, 50});
  box.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 700);
  ExpectNear(box.size(), {100, 700});
  ExpectNear(child.anchoredPosition(), {10, 10});
  // The child hangs from the box's top-right corner.
  ExpectNear(glm::vec2(child.transform().position()), glm::vec2(100 + 100 + 10, 50 + 700 + 10));

  ui.SetWindowSize({1920, 1080});
  ExpectNear(box.anchoredPosition(), {100, 50});
  ExpectNear(child.anchoredPosition(), {10, 10});
  ExpectNear(ui.ScreenRect(box).min, glm::vec2(100, 50) * 0.5625f);
}

TEST_F(RectLayout, SizeFollowsParentsAndComponentsChanging) {
  RectTransform& wide = MakeRect("Wide", root, {0, 0}, {400, 200});
  RectTransform& small = MakeRect("Small", root, {0, 0}, {300, 100});
  RectTransform& fill = MakeRect("Fill", wide.transform(), {0, 0}, {0, 0});
  fill.Stretch();
  ExpectNear(fill.size(), {400, 200});
  fill.transform().SetParent(&small.transform(), false);
  ExpectNear(fill.size(), {300, 100});
  // A parent without a rectangle (gone at the end of the frame) counts as empty.
  world.Destroy(small);
  world.Frame(1.0 / 60.0);
  ExpectNear(fill.size(), {0, 0});
  // A new rectangle on the parent is found: 100 × 100 by default.
  world.Find("Small")->AddComponent<RectTransform>();
  ExpectNear(fill.size(), {100, 100});
  // A root canvas added to an object drives its rectangle.
  GameObject& loose = world.CreateObject("Loose");
  RectTransform& looseRect = loose.AddComponent<RectTransform>();
  ExpectNear(looseRect.size(), {100, 100});
  Canvas& own = loose.AddComponent<Canvas>();
  ExpectNear(looseRect.size(), own.canvasSize());
}

TEST_F(RectLayout, ScaleAndRotationShapeTheScreenRectangle) {
  ui.SetWindowSize({1080, 1920});
  RectTransform& r = MakeRect("R", root, {0, 0}, {200, 100});
  r.transform().SetLocalScale({0.5f, 2.0f, 7.0f});  // z plays no part
  ExpectNear(ui.ScreenRect(r).size(), {100, 200});
  ExpectNear(CentreOf(r), {540, 960});

  r.transform().SetLocalScale({1, 1, 1});
  r.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(ui.ScreenRect(r).size(), {100, 200}, 1e-2f);

  r.transform().SetLocalScale({0, 0, 1});
  EXPECT_TRUE(ui.ScreenRect(r).empty());
}

TEST_F(RectLayout, ElementOutsideAnyCanvasHasNoScreenRect) {
  GameObject& loose = world.CreateObject("Loose");
  RectTransform& r = loose.AddComponent<RectTransform>();
  EXPECT_TRUE(ui.ScreenRect(r).empty());
  ExpectNear(r.size(), {100, 100});  // no parent rectangle: the size delta alone
}

}  // namespace
}  // namespace engine::test
