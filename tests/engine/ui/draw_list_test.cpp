/*
 * Checks the draw commands that the UI system builds from a world, and the stripping of rich text
 * tags. The fixture tests build a small hierarchy, ask for the list and compare order, window
 * pixels, fill, font size or alpha; some then change an object and ask again with no frame in
 * between. The 540 × 960 window gives a canvas scale of 0.5, hence that factor in the expected
 * values. The registry test needs a canvas older than the UI system, so it builds its own world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

using DrawList = UiFixture;

// One string per command lets a whole order be compared at once. The prefix keeps a label apart
// from an image whose sprite has the same name.
std::vector<std::string> Sprites(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const UiDrawCommand& c : list) out.push_back(c.kind == UiDrawCommand::Kind::Text ? "text:" + c.text : c.sprite);
  return out;
}

Image& AddImage(RectTransform& r, const std::string& sprite) {
  Image& i = r.gameObject().AddComponent<Image>();
  i.sprite = sprite;
  return i;
}

TEST_F(DrawList, OrderIsHierarchyOrderAcrossCanvases) {
  Canvas& top = MakeCanvas("Top", 1);
  AddImage(MakeRect("TopBg", top.transform(), {0, 0}, {10, 10}), "top");
  RectTransform& panel = MakeRect("Panel", root, {0, 0}, {500, 500});
  AddImage(panel, "panel");
  RectTransform& first = MakeRect("First", panel.transform(), {0, 0}, {50, 50});
  AddImage(first, "first");
  first.gameObject().AddComponent<Text>().text = "label";
  AddImage(MakeRect("Inner", first.transform(), {0, 0}, {10, 10}), "inner");
  RectTransform& second = MakeRect("Second", panel.transform(), {0, 0}, {50, 50});
  AddImage(second, "second");
  AddImage(MakeRect("After", root, {0, 0}, {10, 10}), "after");

  // An object's image and text come before its children, and Panel's subtree is finished before
  // its sibling After starts. The canvas with sort order 1 comes last although its image was made
  // first.
  EXPECT_EQ(Sprites(ui.BuildDrawList()),
            (std::vector<std::string>{"panel", "first", "text:label", "inner", "second", "after", "top"}));

  // Second moves ahead of First, whose label and child stay with it, and sort order -1 puts Top
  // below the fixture canvas at 0.
  second.transform().SetAsFirstSibling();
  top.sortOrder = -1;
  EXPECT_EQ(Sprites(ui.BuildDrawList()),
            (std::vector<std::string>{"top", "panel", "second", "first", "text:label", "inner", "after"}));
}

TEST_F(DrawList, RectanglesAreWindowPixelsWithRotation) {
  RectTransform& r = MakeRect("R", root, {100, -200}, {300, 100});
  AddImage(r, "bar");
  r.transform().SetLocalEulerAngles({0, 0, 30});
  // The centre is (540 + 100, 960 - 200) = (640, 760) in canvas units, so the halved corners are
  // (245, 355) and (395, 405). They describe the rectangle before rotation; the 30 degrees travel
  // in their own field.
  const UiDrawCommand c = ui.BuildDrawList().at(0);
  ExpectNear(c.min, glm::vec2(540 + 100 - 150, 960 - 200 - 50) * 0.5f);
  ExpectNear(c.max, glm::vec2(540 + 100 + 150, 960 - 200 + 50) * 0.5f);
  EXPECT_NEAR(c.rotationDegrees, 30.0f, 1e-3f);
}

TEST_F(DrawList, FillValuesPassThroughClamped) {
  struct Case {
    UiFillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float expectedAmount;
  };
  const Case cases[] = {
      {UiFillMethod::Horizontal, 0.25f, 1, true, 0.25f},
      {UiFillMethod::Vertical, 1.5f, 0, true, 1.0f},
      {UiFillMethod::Radial360, -0.5f, 0, false, 0.0f},
      {UiFillMethod::None, 0.7f, 0, true, 0.7f},
  };
  // The images are siblings made in table order, so command i belongs to case i.
  for (const Case& c : cases) {
    Image& image = AddImage(MakeRect("Fill", root, {0, 0}, {10, 10}), "ring");
    image.fillMethod = c.method;
    image.SetFillAmount(c.amount);
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
  }
  const UiDrawList& list = ui.BuildDrawList();
  ASSERT_EQ(list.size(), std::size(cases));
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].fillMethod, cases[i].method);
    EXPECT_FLOAT_EQ(list[i].fillAmount, cases[i].expectedAmount);
    EXPECT_EQ(list[i].fillOrigin, cases[i].origin);
    EXPECT_EQ(list[i].fillClockwise, cases[i].clockwise);
  }
}

TEST_F(DrawList, TextFontSizeFollowsCanvasAndScale) {
  RectTransform& r = MakeRect("Gold", root, {0, 0}, {400, 100});
  Text& text = r.gameObject().AddComponent<Text>();
  text.text = "<color=#FFD700><b>1500</b></color> 金币";
  text.fontSize = 60;
  text.alignment = UiTextAlign::Right;
  text.bold = true;
  r.transform().SetLocalScale({1.3f, 1.3f, 1.3f});  // a punch at its peak
  const UiDrawCommand c = ui.BuildDrawList().at(0);
  EXPECT_EQ(c.kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(c.text, "1500 金币");
  // 60 units × 0.5 canvas scale × 1.3 object scale = 39 pixels.
  EXPECT_NEAR(c.fontSize, 60 * 0.5f * 1.3f, 1e-3f);
  EXPECT_EQ(c.align, UiTextAlign::Right);
  EXPECT_TRUE(c.bold);

  text.richText = false;
  EXPECT_EQ(ui.BuildDrawList().at(0).text, text.text);
  text.text.clear();
  EXPECT_TRUE(ui.BuildDrawList().empty());
}

TEST_F(DrawList, GroupAlphaMultipliesAndInvisibleThingsAreSkipped) {
  RectTransform& popup = MakeRect("Popup", root, {0, 0}, {500, 500});
  AddImage(popup, "bg").color = {1, 1, 1, 0.8f};
  CanvasGroup& group = popup.gameObject().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  AddImage(MakeRect("Icon", popup.transform(), {0, 0}, {50, 50}), "icon");
  AddImage(MakeRect("Clear", root, {0, 0}, {50, 50}), "clear").color = {1, 1, 1, 0};
  AddImage(MakeRect("Flat", root, {0, 0}, {0, 50}), "flat");

  // Clear has zero alpha and Flat zero width, so neither makes a command. The group's 0.5 applies
  // to the image on its own object, 0.8 × 0.5 = 0.4, and to the child icon, 1 × 0.5 = 0.5.
  const UiDrawList& list = ui.BuildDrawList();
  ASSERT_EQ(Sprites(list), (std::vector<std::string>{"bg", "icon"}));
  EXPECT_FLOAT_EQ(list[0].color.w, 0.4f);
  EXPECT_FLOAT_EQ(list[1].color.w, 0.5f);
  popup.transform().SetLocalScale({0, 0, 1});
  EXPECT_TRUE(ui.BuildDrawList().empty());
}

// A tag is removed when it is a known one and closed. Loose angle brackets, the br tag and an
// unterminated colour tag stay in the text.
TEST(Text, StripRichTextKeepsEverythingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"<b>bold</b>", "bold"},
      {"<i>it</i><size=40>big</size>", "itbig"},
      {"<color=red>继续?</color>", "继续?"},
      {"a < b > c", "a < b > c"},
      {"<br>", "<br>"},
      {"<color=unterminated", "<color=unterminated"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Text::StripRichText(in), out) << in;
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(CanvasRegistry, CanvasesMadeBeforeTheSystemOrWhileHiddenAreFound) {
  Log::SetStderrEnabled(false);
  World world(1);
  GameObject& early = world.CreateObject("Early");
  early.AddComponent<RectTransform>();
  early.AddComponent<Canvas>();
  RectTransform& badge = [&]() -> RectTransform& {
    GameObject& go = world.CreateObject("Badge", &early.transform());
    RectTransform& r = go.AddComponent<RectTransform>();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetAnchoredPosition({-100, -100});
    go.AddComponent<Image>().sprite = "early";
    return r;
  }();
  EXPECT_EQ(early.GetComponent<Canvas>()->canvasSize(), Canvas::kReferenceResolution);

  UiSystem& ui = world.AddSystem<UiSystem>(world);
  // A canvas that wakes only later, while the window changes under it.
  GameObject& late = world.CreateObject("Late");
  // Hidden before the canvas is added, so that the canvas is not active when the window size is
  // set below.
  late.SetActive(false);
  late.AddComponent<RectTransform>();
  late.AddComponent<Canvas>().sortOrder = -1;
  GameObject& icon = world.CreateObject("Icon", &late.transform());
  icon.AddComponent<RectTransform>();
  icon.AddComponent<Image>().sprite = "late";

  ui.SetWindowSize({540, 960});
  ASSERT_EQ(ui.BuildDrawList().size(), 1u);
  EXPECT_EQ(ui.BuildDrawList()[0].sprite, "early");
  ExpectNear(ui.ScreenRect(badge).center(), glm::vec2(1080 - 100, 1920 - 100) * 0.5f);

  // The woken canvas must use the current window size: the icon sits at its centre, (540, 960) ×
  // 0.5 = (270, 480). Sort order -1 puts it first.
  late.SetActive(true);
  const UiDrawList& list = ui.BuildDrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].sprite, "late");
  ExpectNear((list[0].min + list[0].max) * 0.5f, {270, 480});

  // Destruction takes effect by the end of a frame, so one runs before the next list.
  world.Destroy(late);
  world.Frame(1.0 / 60);
  EXPECT_EQ(ui.BuildDrawList().size(), 1u);
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine::test
