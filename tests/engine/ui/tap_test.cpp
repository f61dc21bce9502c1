/*
 * Sends taps and separate pointer events at a small button tree and checks which button, if any,
 * gets the click. A tap goes to the topmost element that catches it, and from there to the button
 * that element belongs to. Order on screen comes from canvas sort order first and sibling order
 * within a canvas, and the draw list is checked against the same state. Presses are held per
 * pointer id between down and up, so the tests also change, hide, unload or destroy things while a
 * press is held.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTree.h"

namespace engine::test {
namespace {

using Taps = UiFixture;

TEST_F(Taps, TopmostCatchingElementTakesTheTap) {
  auto a = MakeButton("A", root, {0, 0}, {300, 200});
  auto b = MakeButton("B", root, {100, 0}, {300, 200});  // later sibling: on top
  // With the canvas centre at x = 540, A covers 390 to 690 and B covers 490 to 790. x = 590
  // therefore lies on both and x = 420 on A alone.
  const glm::vec2 overlap = Px({540 + 50, 960});
  const glm::vec2 onlyA = Px({540 - 120, 960});

  EXPECT_EQ(ui.Click(overlap), b.button);
  EXPECT_EQ(ui.Click(onlyA), a.button);
  EXPECT_EQ(*a.clicks, 1);
  EXPECT_EQ(*b.clicks, 1);

  // Sibling order is draw order: bring A to the front.
  a.rect->transform().SetAsLastSibling();
  EXPECT_EQ(ui.Click(overlap), a.button);
  EXPECT_EQ(ui.ElementAt(overlap), &a.rect->gameObject());
  EXPECT_EQ(ui.Click(Px({10, 10})), nullptr);  // nothing there
}

TEST_F(Taps, PopupPanelShieldsTheButtonsBelow) {
  auto play = MakeButton("Play", root, {0, 0});
  Image& panel = MakePanel("Popup", root, {0, 0}, {800, 800});
  // Ok is a child of the panel and lies inside its 800 by 800 area, so it is drawn over the panel
  // and can still be tapped.
  auto ok = MakeButton("Ok", panel.transform(), {0, -300});
  const glm::vec2 onPlay = CentreOf(*play.rect);

  EXPECT_EQ(ui.ElementAt(onPlay), &panel.gameObject());
  EXPECT_EQ(ui.Click(onPlay), nullptr);
  EXPECT_EQ(*play.clicks, 0);
  EXPECT_EQ(ui.Click(CentreOf(*ok.rect)), ok.button);
  EXPECT_EQ(*ok.clicks, 1);

  // A decorative image (not catching) on top does not shield.
  panel.raycastTarget = false;
  EXPECT_EQ(ui.Click(onPlay), play.button);

  panel.raycastTarget = true;
  panel.gameObject().SetActive(false);  // closing the popup uncovers the button
  EXPECT_EQ(ui.Click(onPlay), play.button);
  EXPECT_EQ(ui.Click(CentreOf(*ok.rect)), nullptr);  // the hidden popup's button is gone
  // Play was clicked once with the panel not catching and once with it inactive. The tap on the
  // shielding panel added nothing.
  EXPECT_EQ(*play.clicks, 2);
  EXPECT_EQ(*ok.clicks, 1);
}

TEST_F(Taps, NonInteractableButtonCatchesButDoesNothing) {
  auto under = MakeButton("Under", root, {0, 0});
  auto over = MakeButton("Over", root, {0, 0});
  over.button->interactable = false;
  const glm::vec2 p = CentreOf(*over.rect);

  // The upper button takes the tap and drops it. Neither counter moves, which shows the tap is not
  // handed on to the button underneath.
  EXPECT_EQ(ui.Click(p), nullptr);
  EXPECT_EQ(ui.ButtonAt(p), nullptr);
  EXPECT_EQ(*over.clicks, 0);
  EXPECT_EQ(*under.clicks, 0);
  EXPECT_FALSE(over.button->pressed());

  over.button->interactable = true;
  CanvasGroup& group = over.rect->gameObject().AddComponent<CanvasGroup>();
  // The button's own flag is true again here, so the null result comes from the group alone.
  group.interactable = false;
  EXPECT_EQ(ui.Click(p), nullptr);
  group.blocksRaycasts = false;  // lets the tap through to the button below
  EXPECT_EQ(ui.Click(p), under.button);
}

TEST_F(Taps, InactiveOrDisabledButtonNeitherDrawsNorCatches) {
  auto under = MakeButton("Under", root, {0, 0});
  under.image->color = {0, 0, 1, 1};
  auto over = MakeButton("Over", root, {0, 0});
  over.image->color = {1, 0, 0, 1};
  const glm::vec2 p = CentreOf(*over.rect);

  over.rect->gameObject().SetActive(false);
  EXPECT_EQ(ui.Click(p), under.button);
  const UiDrawList& list = ui.BuildDrawList();
  // One entry is left, and its blue colour tells that it is Under's image.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].color, glm::vec4(0, 0, 1, 1));

  // Inactive through a parent too.
  over.rect->gameObject().SetActive(true);
  GameObject& holder = world.CreateObject("Holder", &root);
  holder.AddComponent<RectTransform>();
  over.rect->transform().SetParent(&holder.transform(), false);
  // Only the parent is switched off. The button's own object stays active, so the state has to be
  // judged through its ancestors.
  holder.SetActive(false);
  EXPECT_EQ(ui.Click(p), under.button);

  // A disabled button component does not catch; its image still draws.
  holder.SetActive(true);
  over.button->SetEnabled(false);
  EXPECT_EQ(ui.Click(p), under.button);
  EXPECT_EQ(ui.BuildDrawList().size(), 2u);
  EXPECT_EQ(*over.clicks, 0);
  // One click each for the inactive button, the inactive parent and the disabled component.
  EXPECT_EQ(*under.clicks, 3);
}

TEST_F(Taps, ReleaseMustBeOnThePressedButton) {
  auto a = MakeButton("A", root, {-300, 0});
  auto b = MakeButton("B", root, {300, 0});
  const glm::vec2 pa = CentreOf(*a.rect);
  const glm::vec2 pb = CentreOf(*b.rect);
  const glm::vec2 empty = Px({540, 1800});

  ui.PointerDownAt(0, pa);
  EXPECT_TRUE(a.button->pressed());
  // Pressed on A and released on B: neither clicks, since the press and the release must meet on
  // one button.
  ui.PointerUpAt(0, pb);
  ui.PointerDownAt(0, empty);
  // This press began on empty ground, so sliding onto A and releasing there does not make it a
  // click on A.
  ui.PointerMoveAt(0, pa);
  ui.PointerUpAt(0, pa);
  EXPECT_EQ(*a.clicks, 0);
  EXPECT_EQ(*b.clicks, 0);

  // Sliding off and back on before releasing still clicks; the pressed look follows.
  ui.PointerDownAt(0, pa);
  ui.PointerMoveAt(0, pb);
  EXPECT_FALSE(a.button->pressed());
  ui.PointerMoveAt(0, pa);
  EXPECT_TRUE(a.button->pressed());
  ui.PointerUpAt(0, pa);
  EXPECT_FALSE(a.button->pressed());
  EXPECT_EQ(*a.clicks, 1);

  // Two fingers keep their own presses.
  ui.PointerDownAt(1, pa);
  ui.PointerDownAt(2, pb);
  // Finger 2 pressed B and lets go over A, so it clicks nothing, although finger 1 is holding A at
  // that moment. Only finger 1's release raises A's count to 2.
  ui.PointerUpAt(2, pa);
  ui.PointerUpAt(1, pa);
  EXPECT_EQ(*a.clicks, 2);
  EXPECT_EQ(*b.clicks, 0);
}

TEST_F(Taps, ButtonHiddenBetweenPressAndReleaseDoesNotClick) {
  auto a = MakeButton("A", root, {0, 0});
  const glm::vec2 p = CentreOf(*a.rect);
  ui.PointerDownAt(0, p);
  a.button->interactable = false;
  ui.PointerUpAt(0, p);
  // Made interactable again so that the second press starts normally and only the deactivation can
  // cancel it.
  a.button->interactable = true;
  ui.PointerDownAt(0, p);
  a.rect->gameObject().SetActive(false);
  ui.PointerUpAt(0, p);
  EXPECT_EQ(*a.clicks, 0);
}

TEST_F(Taps, ImagesAndLabelsOnAButtonPassTheTapToIt) {
  auto a = MakeButton("A", root, {0, 0}, {300, 300});
  Image& icon = MakePanel("Icon", a.rect->transform(), {0, 0}, {100, 100});
  Text& label = MakeRect("Label", icon.transform(), {0, 0}, {50, 50}).gameObject().AddComponent<Text>();
  label.raycastTarget = true;
  // The element lookup names the label itself, whereas the click climbs from label to icon to the
  // button that holds them both.
  EXPECT_EQ(ui.ElementAt(CentreOf(*a.rect)), &label.gameObject());
  EXPECT_EQ(ui.Click(CentreOf(*a.rect)), a.button);
}

TEST_F(Taps, HigherCanvasSortOrderIsOnTop) {
  Canvas& overlay = MakeCanvas("Overlay", 5);
  auto low = MakeButton("Low", root, {0, 0});
  auto high = MakeButton("High", overlay.transform(), {0, 0});
  const glm::vec2 p = CentreOf(*low.rect);
  EXPECT_EQ(ui.Click(p), high.button);

  // Raising the first canvas above the overlay: creation order no longer decides.
  canvas.sortOrder = 10;
  EXPECT_EQ(ui.Click(p), low.button);
  overlay.SetEnabled(false);
  canvas.sortOrder = 0;
  // Overlay still has the higher sort order, 5 against 0, but a disabled canvas takes no taps and
  // adds nothing to the draw list.
  EXPECT_EQ(ui.Click(p), low.button);
  EXPECT_EQ(ui.BuildDrawList().size(), 1u);
}

TEST_F(Taps, RotatedAndScaledButtonsHitWhereTheyAreDrawn) {
  // A window of this size makes one window pixel equal one canvas unit, so the points below need
  // no conversion through Px.
  ui.SetWindowSize({1080, 1920});
  auto a = MakeButton("A", root, {0, 0}, {400, 100});
  a.rect->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  // Turned by 90 degrees, the 400 by 100 button reaches 200 up and down but only 50 to each side.
  // 150 above the centre hits, 150 to the side misses.
  EXPECT_EQ(ui.Click({540, 960 + 150}), a.button);
  EXPECT_EQ(ui.Click({540 + 150, 960}), nullptr);

  a.rect->transform().SetLocalEulerAngles({0, 0, 0});
  // A zero scale leaves no area to hit, and a transform that cannot be inverted, so even the exact
  // centre must miss.
  a.rect->transform().SetLocalScale({0, 0, 1});  // a popup shrunk before it opens
  EXPECT_EQ(ui.Click({540, 960}), nullptr);
  EXPECT_EQ(*a.clicks, 1);
}

TEST_F(Taps, PressedAndDisabledLooksTintTheImage) {
  auto a = MakeButton("A", root, {0, 0});
  a.image->color = {1, 0.5f, 1, 1};
  const glm::vec2 p = CentreOf(*a.rect);
  // The state colour multiplies the image's own colour channel by channel and leaves the image's
  // stored colour unchanged.
  EXPECT_EQ(ui.BuildDrawList().at(0).color, a.image->color * a.button->normalColor);
  ui.PointerDownAt(0, p);
  EXPECT_EQ(ui.BuildDrawList().at(0).color, a.image->color * a.button->pressedColor);
  ui.PointerUpAt(0, p);
  a.button->interactable = false;
  EXPECT_EQ(ui.BuildDrawList().at(0).color, a.image->color * a.button->disabledColor);
  a.button->transition = Button::Transition::None;
  // The button is still not interactable here. Without a transition that no longer shows.
  EXPECT_EQ(ui.BuildDrawList().at(0).color, a.image->color);
}

TEST_F(Taps, SceneUnloadDropsHeldPresses) {
  auto a = MakeButton("A", root, {0, 0});
  const glm::vec2 p = CentreOf(*a.rect);
  ui.PointerDownAt(0, p);
  ui.SceneUnloading(world);
  // The button object still exists after the unload notice, so the cleared look and the missing
  // click come from dropping the press, not from the object's death.
  EXPECT_FALSE(a.button->pressed());
  ui.PointerUpAt(0, p);
  EXPECT_EQ(*a.clicks, 0);
}

TEST_F(Taps, DestroyedButtonIsForgottenSafely) {
  auto a = MakeButton("A", root, {0, 0});
  // The point is taken while the button is alive, because its rectangle must not be read after the
  // frame that destroys it.
  const glm::vec2 p = CentreOf(*a.rect);
  ui.PointerDownAt(0, p);
  world.Destroy(a.rect->gameObject());
  world.Frame(1.0 / 60);
  ui.PointerUpAt(0, p);
  EXPECT_EQ(ui.ElementAt(p), nullptr);
  EXPECT_TRUE(ui.BuildDrawList().empty());
}

TEST_F(Taps, ClickThatReloadsTheSceneKeepsItsButtonUntilTheFrameEnds) {
  // Outside a frame a load would otherwise run inside the click, under the raising button.
  Ref<Button> first;
  int builds = 0;
  bool aliveAfterLoadRequest = false;
  world.RegisterScene(0, [&](World& w) {
    Canvas& c = MakeCanvas("SceneCanvas");
    auto b = MakeButton("Reload", c.transform(), {0, 0});
    // Only the first build is recorded. The rebuild runs this code again, and overwriting the
    // reference would hide that the first button is gone.
    if (builds++ == 0) first = b.button;
    Ref<Button> self = b.button;
    b.button->onClick.Add([&w] { w.LoadScene(0); });
    // Added after the handler that requests the load, so it runs with the request already made.
    // Self is copied into the lambda because the local button record ends with the scene function.
    b.button->onClick.Add([self, &aliveAfterLoadRequest] { aliveAfterLoadRequest = static_cast<bool>(self); });
  });
  world.LoadSceneNow(0);
  const int loads = world.sceneLoadCount();
  Button* clicked = ui.Click(CentreOf(*first->GetComponent<RectTransform>()));
  EXPECT_EQ(clicked, first.get());
  EXPECT_TRUE(aliveAfterLoadRequest);
  // The click only leaves a pending request. The count moves with the next frame, and by then the
  // first button's reference has become empty.
  EXPECT_EQ(world.sceneLoadCount(), loads);
  EXPECT_TRUE(world.sceneLoadPending());

  world.Frame(1.0 / 60);
  EXPECT_EQ(world.sceneLoadCount(), loads + 1);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace engine::test
