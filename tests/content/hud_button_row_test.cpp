#include <gtest/gtest.h>

#include <vector>

#include "content/hud/ButtonRow.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using content::ButtonRow;

struct RowCase {
  int count;
  int perRow;
  std::vector<int> rows;  // top row first
};

class RowLengths : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowLengths, BalancesRowsWithTheLowerOnesLonger) {
  const RowCase& c = GetParam();
  EXPECT_EQ(ButtonRow::RowLengths(c.count, c.perRow), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Counts, RowLengths,
                         ::testing::Values(RowCase{0, 5, {}}, RowCase{1, 5, {1}}, RowCase{5, 5, {5}},
                                           RowCase{6, 5, {3, 3}}, RowCase{7, 5, {3, 4}}, RowCase{10, 5, {5, 5}},
                                           RowCase{11, 5, {3, 4, 4}}, RowCase{15, 5, {5, 5, 5}},
                                           RowCase{3, 0, {1, 1, 1}}));

// A row of buttons on a canvas, laid out the way the race view lays out its animal buttons.
class ButtonRowLayout : public ::testing::Test {
 protected:
  ButtonRowLayout() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& rowObject = world.CreateObject("Row", &canvas.transform());
    rowObject.AddComponent<engine::RectTransform>().SetSizeDelta({1000.0f, 400.0f});
    row = &rowObject.AddComponent<ButtonRow>();
    row->cellSize = {200.0f, 150.0f};
    row->maxPerRow = 3;
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& b = world.CreateObject("b" + std::to_string(i), &rowObject.transform());
      buttons.push_back(&b.AddComponent<engine::RectTransform>());
      b.SetActive(false);
    }
    world.CreateObject("NoRect", &rowObject.transform());  // ignored: it has no rectangle
  }

  void Show(std::vector<int> shown) {
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->gameObject().SetActive(false);
    for (int i : shown) buttons[static_cast<size_t>(i)]->gameObject().SetActive(true);
  }
  glm::vec2 At(int i) const { return buttons[static_cast<size_t>(i)]->anchoredPosition(); }

  engine::World world{3};
  ButtonRow* row = nullptr;
  std::vector<engine::RectTransform*> buttons;
};

TEST_F(ButtonRowLayout, CentresTheShownButtonsAboveTheBottomEdge) {
  Show({1, 4});
  EXPECT_EQ(row->Layout(), 2);
  EXPECT_EQ(At(1), glm::vec2(-100.0f, 75.0f));
  EXPECT_EQ(At(4), glm::vec2(100.0f, 75.0f));
  EXPECT_EQ(buttons[1]->anchorMin(), glm::vec2(0.5f, 0.0f));
}

TEST_F(ButtonRowLayout, WrapsIntoRowsTopRowFirst) {
  Show({0, 1, 2, 3, 5});
  EXPECT_EQ(row->Layout(), 5);
  // Two on top, three below, in hierarchy order.
  EXPECT_EQ(At(0), glm::vec2(-100.0f, 225.0f));
  EXPECT_EQ(At(1), glm::vec2(100.0f, 225.0f));
  EXPECT_EQ(At(2), glm::vec2(-200.0f, 75.0f));
  EXPECT_EQ(At(3), glm::vec2(0.0f, 75.0f));
  EXPECT_EQ(At(5), glm::vec2(200.0f, 75.0f));
}

TEST_F(ButtonRowLayout, ReflowsAfterTheFrameInWhichTheShownSetChanged) {
  Show({0});
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(0), glm::vec2(0.0f, 75.0f));
  buttons[3]->gameObject().SetActive(true);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(0), glm::vec2(-100.0f, 75.0f));
  EXPECT_EQ(At(3), glm::vec2(100.0f, 75.0f));
  // A button moved by hand stays put while the shown set is the same.
  buttons[3]->SetAnchoredPosition({7.0f, 7.0f});
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(3), glm::vec2(7.0f, 7.0f));
}

TEST_F(ButtonRowLayout, ReflowsWhenAShownChildLosesOrGainsItsRectangle) {
  Show({0, 1});
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(1), glm::vec2(100.0f, 75.0f));
  // The rectangle goes at the end of the next frame; the frame after lays out without it.
  world.Destroy(*buttons[0]);
  world.Frame(1.0 / 60.0);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(1), glm::vec2(0.0f, 75.0f));
  // A shown child joins once it has a rectangle.
  auto& joined = world.Find("NoRect")->AddComponent<engine::RectTransform>();
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(At(1), glm::vec2(-100.0f, 75.0f));
  EXPECT_EQ(joined.anchoredPosition(), glm::vec2(100.0f, 75.0f));
}

}  // namespace
