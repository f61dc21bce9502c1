/*
 * Drives a slider through its setters and reads back the stored value, the change event and the
 * geometry of the fill. A value passes through rounding and the range limits before it is stored,
 * and from there it reaches either the anchors of the fill rectangle or the fill amount of a
 * filled image on it. Each test builds its own bar under the fixture's root and adds the component
 * to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace engine::test {
namespace {

using Sliders = UiFixture;

TEST_F(Sliders, ValueIsClampedAndRounded) {
  Slider& s = MakeRect("Bar", root, {0, 0}, {600, 40}).gameObject().AddComponent<Slider>();
  s.SetMaxValue(100);
  struct Case {
    float set;
    bool whole;
    float expected;
  };
  const Case cases[] = {
      {50, false, 50},      {150, false, 100}, {-5, false, 0},   {33.9f, false, 33.9f},
      {33.6f, true, 34.0f}, {33.4f, true, 33}, {250, true, 100},
  };
  // The mode is set before the value so that each row's value goes through its own rounding: 33.6
  // gives 34 and 33.4 gives 33, while 33.9 stays as it is without whole numbers.
  for (const Case& c : cases) {
    s.SetWholeNumbers(c.whole);
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
  }
  s.SetWholeNumbers(false);
  s.SetValue(80);
  s.SetMaxValue(60);  // the value follows the new bound
  EXPECT_FLOAT_EQ(s.value(), 60);
  // With both bounds at 70 the range has no width, so (value - min) / (max - min) would be 0 / 0.
  // The normalized value is expected to be 0 there, not NaN.
  s.SetMinValue(70);
  s.SetMaxValue(70);
  EXPECT_FLOAT_EQ(s.value(), 70);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.0f);
}

TEST_F(Sliders, NotifiesOnlyRealChanges) {
  Slider& s = MakeRect("Bar", root, {0, 0}, {600, 40}).gameObject().AddComponent<Slider>();
  std::vector<float> seen;
  s.onValueChanged.Add([&](float v) { seen.push_back(v); });
  s.SetValue(0.5f);
  s.SetValue(0.5f);
  s.SetValue(3);
  s.SetValue(7);
  // The second 0.5 changes nothing. 3 is clamped to 1 and reported as 1, and 7 is clamped to the
  // same 1, so it raises no third event.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(Sliders, FillRectangleCoversTheValueFraction) {
  RectTransform& bar = MakeRect("Bar", root, {0, 0}, {600, 40});
  Slider& s = bar.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("Fill", bar.transform(), {0, 0}, {0, 0});
  fill.gameObject().AddComponent<Image>();
  s.SetMinValue(10);
  s.SetMaxValue(20);
  s.SetFillRect(&fill);
  // (12.5 - 10) / (20 - 10) = 0.25, so the fill spans a quarter of the bar: 0.25 * 600 = 150 wide.
  s.SetValue(12.5f);
  ExpectNear(fill.anchorMin(), {0, 0});
  ExpectNear(fill.anchorMax(), {0.25f, 1});
  ExpectNear(fill.size(), {150, 40});
  // In window pixels it starts at the bar's left edge.
  EXPECT_NEAR(ui.ScreenRect(fill).min.x, ui.ScreenRect(bar).min.x, 1e-3f);

  s.SetDirection(Slider::Direction::TopToBottom);
  // Filling from the top keeps the upper anchor at 1 and moves the lower one to 1 - 0.25 = 0.75.
  ExpectNear(fill.anchorMin(), {0, 0.75f});
  ExpectNear(fill.anchorMax(), {1, 1});
}

TEST_F(Sliders, FilledImageTakesTheValueAsFillAmount) {
  RectTransform& bar = MakeRect("Bar", root, {0, 0}, {300, 300});
  Slider& s = bar.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("FillImage", bar.transform(), {0, 0}, {0, 0});
  fill.Stretch();
  Image& image = fill.gameObject().AddComponent<Image>();
  image.fillMethod = UiFillMethod::Vertical;
  s.SetMaxValue(100);
  s.SetFillRect(&fill);
  s.SetValue(40);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
  ExpectNear(fill.anchorMax(), {1, 1});  // anchors left alone
  EXPECT_FLOAT_EQ(ui.BuildDrawList().at(0).fillAmount, 0.4f);
}

TEST_F(Sliders, FillFollowsItsImageComingAndGoing) {
  RectTransform& bar = MakeRect("Bar", root, {0, 0}, {300, 300});
  Slider& s = bar.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("Fill", bar.transform(), {0, 0}, {0, 0});
  RectTransform& other = MakeRect("Other", bar.transform(), {0, 0}, {0, 0});
  Image& image = fill.gameObject().AddComponent<Image>();
  image.fillMethod = UiFillMethod::Horizontal;
  Image& otherImage = other.gameObject().AddComponent<Image>();
  otherImage.fillMethod = UiFillMethod::Horizontal;
  s.SetFillRect(&fill);
  s.SetValue(0.25f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  // Another fill rectangle: its own image takes the value.
  s.SetFillRect(&other);
  s.SetValue(0.5f);
  EXPECT_FLOAT_EQ(otherImage.fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  // Without its image (gone at the end of the frame) the fill's anchors cover the value.
  world.Destroy(otherImage);
  // Destruction completes only when a frame runs, so the anchors can take over no earlier than
  // this.
  world.Frame(1.0 / 60.0);
  s.SetValue(0.75f);
  ExpectNear(other.anchorMax(), {0.75f, 1});
  // A new image is found.
  Image& replacement = other.gameObject().AddComponent<Image>();
  replacement.fillMethod = UiFillMethod::Horizontal;
  s.SetValue(0.6f);
  EXPECT_FLOAT_EQ(replacement.fillAmount(), 0.6f);
}

}  // namespace
}  // namespace engine::test
