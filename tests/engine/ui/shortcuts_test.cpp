/*
 * Drives the UI's keyboard and controller shortcuts against real buttons and checks which ones get
 * clicked. Keys go straight to the UI system through PressKey and PressControllerButton, except in
 * the last test, which sends them through the input system and a world frame. Buttons join a
 * shortcut by their group name, and the UI system's shortcutGroups says which group the digits and
 * Space serve. Clicks are seen in two ways: the fixture's counter for a button, and the pressed
 * list, which holds creation indices in click order.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/KeyboardShortcuts.h"
#include "engine/ui/Popup.h"

namespace engine::test {
namespace {

class Shortcuts : public UiFixture {
 protected:
  // The controller's steps use this same group, so naming it here sets up both the digit tests and
  // the D-pad tests.
  Shortcuts() { ui.shortcutGroups.digits = "row"; }
  // Buttons of the digits' group made in an order unlike their places on screen.
  void MakeAnimals(const std::vector<float>& xs, float width = 150) {
    // The index i is the order of creation, not the place on screen. Expected lists in the tests
    // therefore name creation indices, and differ from 0, 1, 2 wherever xs is not ascending.
    for (size_t i = 0; i < xs.size(); ++i) {
      auto b = MakeButton("Animal" + std::to_string(i), root, {xs[i], -700}, {width, 150});
      b.button->shortcutGroup = "row";
      // This listener is added beside the click counter from MakeButton, so both run on a click.
      // Capturing i by value lets each button keep its own index.
      b.button->onClick.Add([this, i] { pressed.push_back(static_cast<int>(i)); });
      animals.push_back(b);
    }
  }
  std::vector<int> pressed;
  std::vector<ButtonParts> animals;
};

TEST_F(Shortcuts, DigitsPressAnimalButtonsFromLeftToRight) {
  MakeAnimals({200, -400, 0, -200});  // on screen: 1, 3, 2, 0
  for (int key : {SDLK_1, SDLK_2, SDLK_3, SDLK_4}) EXPECT_TRUE(ui.PressKey(key));
  EXPECT_EQ(pressed, (std::vector<int>{1, 3, 2, 0}));

  pressed.clear();
  animals[3].rect->gameObject().SetActive(false);  // hidden ones are not counted
  for (int key : {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_KP_2}) ui.PressKey(key);
  // With animal 3 hidden the row reads 1, 2, 0. Keys 1 to 3 press those, key 4 finds no fourth
  // button and adds nothing, and keypad 2 presses animal 2 again.
  EXPECT_EQ(pressed, (std::vector<int>{1, 2, 0, 2}));
}

// Two rows, made bottom row first and out of order, one button a little off its row's line:
// the digits read the top row from the left, then the bottom row.
TEST_F(Shortcuts, DigitsReadTwoRowsTopRowFirst) {
  // The top row's heights run from -530 to -515, while the bottom row is at -700. Sorting by exact
  // height would give 5, 3, 4 for the top row; taking near heights as one row and ordering it by x
  // gives 4, 5, 3.
  const std::vector<glm::vec2> places = {{-200, -700}, {200, -700}, {0, -700}, {200, -520}, {-200, -530}, {0, -515}};
  for (size_t i = 0; i < places.size(); ++i) {
    auto b = MakeButton("Animal" + std::to_string(i), root, places[i], {150, 150});
    b.button->shortcutGroup = "row";
    b.button->onClick.Add([this, i] { pressed.push_back(static_cast<int>(i)); });
    animals.push_back(b);
  }
  for (int key : {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6}) EXPECT_TRUE(ui.PressKey(key));
  EXPECT_EQ(pressed, (std::vector<int>{4, 5, 3, 0, 2, 1}));
}

TEST_F(Shortcuts, ZeroIsTheTenthAndBeyondTheRowNothingHappens) {
  // Slots count from zero, so key 1 is slot 0 and key 0 comes after key 9 as slot 9. A key that is
  // no digit gives -1.
  EXPECT_EQ(KeyboardShortcuts::DigitSlot(SDLK_0), 9);
  EXPECT_EQ(KeyboardShortcuts::DigitSlot(SDLK_1), 0);
  EXPECT_EQ(KeyboardShortcuts::DigitSlot(SDLK_a), -1);
  // Eleven buttons stand 100 apart and 80 wide, so none overlaps another and the outer edges just
  // reach ±540, the sides of the 1080-wide canvas. Here creation order is screen order, and the
  // eleventh has no digit.
  MakeAnimals({-500, -400, -300, -200, -100, 0, 100, 200, 300, 400, 500}, 80);
  ui.PressKey(SDLK_0);
  ui.PressKey(SDLK_9);
  EXPECT_EQ(pressed, (std::vector<int>{9, 8}));
  pressed.clear();
  for (size_t i = 0; i < animals.size(); ++i)
    if (i > 1) animals[i].rect->gameObject().SetActive(false);
  // Only two buttons are left, so slot 2 lies past the end of the row.
  ui.PressKey(SDLK_3);
  EXPECT_TRUE(pressed.empty());
  EXPECT_FALSE(ui.PressKey(SDLK_q));
}

TEST_F(Shortcuts, CoveredOrNotPressableButtonsAreCountedButNotPressed) {
  MakeAnimals({-200, 0, 200});
  animals[0].button->interactable = false;  // the current form
  // The cover spans x from 100 to 300 and is made after the buttons, so it lies over the third
  // (125 to 275) and leaves the second (-75 to 75) free. Key 2 still reaching animal 1 shows that
  // the disabled first button keeps its slot.
  MakePanel("Cover", root, {200, -700}, {200, 200});
  for (int key : {SDLK_1, SDLK_2, SDLK_3}) ui.PressKey(key);
  EXPECT_EQ(pressed, (std::vector<int>{1}));
}

TEST_F(Shortcuts, SpaceTapsTheTopmostShownMainButton) {
  auto play = MakeButton("TapToPlay", root, {0, 0}, {1080, 1920});
  play.button->shortcutGroup = Button::kMainGroup;
  auto other = MakeButton("Other", root, {0, 500});
  EXPECT_TRUE(ui.PressKey(SDLK_SPACE));
  EXPECT_EQ(*play.clicks, 1);
  EXPECT_EQ(*other.clicks, 0);

  // Made last, this button is drawn above the full-screen one, and Space must choose it although
  // both are shown and in the main group.
  auto next = MakeButton("Continue", root, {0, -500});
  next.button->shortcutGroup = Button::kMainGroup;
  ui.PressKey(SDLK_SPACE);
  EXPECT_EQ(*next.clicks, 1);
  EXPECT_EQ(*play.clicks, 1);

  // A popup over the main button stops it.
  next.rect->gameObject().SetActive(false);
  MakePanel("Popup", root, {0, 0}, {900, 900});
  ui.PressKey(SDLK_SPACE);
  EXPECT_EQ(*play.clicks, 1);
}

TEST_F(Shortcuts, TheKeysTapOnlyTheGroupsTheyAreGiven) {
  MakeAnimals({-200, 200});
  auto other = MakeButton("OtherRow", root, {-400, -700}, {150, 150});
  other.button->shortcutGroup = "other";
  auto play = MakeButton("Play", root, {0, 300});
  play.button->shortcutGroup = Button::kMainGroup;
  auto go = MakeButton("Go", root, {0, -300});
  go.button->shortcutGroup = "go";

  // The group is read at the time of the key press, so a change takes effect without remaking any
  // button. Key 1 now means the first button of this group, and the animals' row no longer
  // answers.
  ui.shortcutGroups.digits = "other";
  ui.PressKey(SDLK_1);
  EXPECT_EQ(*other.clicks, 1);
  EXPECT_TRUE(pressed.empty());
  ui.shortcutGroups.space = "go";
  ui.PressKey(SDLK_SPACE);
  EXPECT_EQ(*go.clicks, 1);
  EXPECT_EQ(*play.clicks, 0);

  // No group named: the key is no shortcut.
  ui.shortcutGroups = ShortcutGroups{"", ""};
  EXPECT_FALSE(ui.PressKey(SDLK_1));
  EXPECT_FALSE(ui.PressKey(SDLK_SPACE));
  EXPECT_EQ(*other.clicks, 1);
  EXPECT_EQ(*go.clicks, 1);
  EXPECT_EQ(*play.clicks, 0);
}

TEST_F(Shortcuts, EscapeClosesTheTopmostPopupOrAsksToQuit) {
  int quits = 0;
  ui.quitRequested.Add([&] { ++quits; });
  ui.PressKey(SDLK_ESCAPE);
  EXPECT_EQ(quits, 1);

  // Popup with a close button: Escape taps it.
  Image& lower = MakePanel("Message", root, {0, 0}, {800, 800});
  auto close = MakeButton("Close", lower.transform(), {300, 300}, {100, 100});
  close.button->onClick.Add([&] { lower.gameObject().SetActive(false); });
  lower.gameObject().AddComponent<Popup>().closeButton = close.button;

  // A second popup on top with no close button and an action.
  Image& upper = MakePanel("Offer", root, {0, 0}, {600, 600});
  int actions = 0;
  upper.gameObject().AddComponent<Popup>().closeAction = [&] {
    ++actions;
    upper.gameObject().SetActive(false);
  };

  // The upper popup's action hides it, which is what lets the next Escape reach the lower one.
  // Each press deals with one popup only, and no quit is asked for while one is shown.
  ui.PressKey(SDLK_ESCAPE);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(lower.gameObject().activeSelf());
  ui.PressKey(SDLK_ESCAPE);
  EXPECT_EQ(*close.clicks, 1);
  EXPECT_FALSE(lower.gameObject().activeSelf());
  EXPECT_EQ(quits, 1);

  // A bare marker: Escape hides it.
  Image& bare = MakePanel("Bare", root, {0, 0}, {100, 100});
  bare.gameObject().AddComponent<Popup>();
  ui.PressKey(SDLK_ESCAPE);
  EXPECT_FALSE(bare.gameObject().activeSelf());
  EXPECT_EQ(quits, 1);
}

// A popup whose close button can't be tapped still takes the Escape: nothing is clicked, the popup
// stays, and the key does not fall through to a quit request.
TEST_F(Shortcuts, EscapeCannotPressAHiddenOrCoveredCloseButton) {
  int quits = 0;
  ui.quitRequested.Add([&] { ++quits; });
  Image& popup = MakePanel("Bonus", root, {0, 0}, {800, 800});
  auto decline = MakeButton("Decline", popup.transform(), {0, -300});
  popup.gameObject().AddComponent<Popup>().closeButton = decline.button;
  decline.rect->gameObject().SetActive(false);  // shows up after a delay
  ui.PressKey(SDLK_ESCAPE);
  decline.rect->gameObject().SetActive(true);
  // The shade has no Popup component, so the bonus popup is still the topmost popup; the shade
  // only blocks the tap on its button.
  MakePanel("Shade", root, {0, 0}, {1080, 1920});
  ui.PressKey(SDLK_ESCAPE);
  EXPECT_EQ(*decline.clicks, 0);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(popup.gameObject().activeSelf());
}

TEST_F(Shortcuts, TheControllerStepsAlongTheRowAndPressesWhatItStepsTo) {
  MakeAnimals({200, -400, 0, -200});  // on screen: 1, 3, 2, 0
  struct Step {
    int button;
    int pressed;  // the animal pressed, or -1
    int slot;
  };
  // Stepping starts from slot 0, so the first step right presses slot 1. Up and down press the
  // current slot again without moving, and a step past either end stays there and presses the end
  // button once more.
  const Step steps[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3, 1}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 2, 2},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 3}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 3},  // the right end
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 3},    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 2, 2},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3, 1},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 0},  // the left end
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, 0},
  };
  for (const Step& step : steps) {
    pressed.clear();
    EXPECT_TRUE(ui.PressControllerButton(step.button)) << step.button;
    // The slot is used only in the failure message; the check itself is that each step presses
    // exactly one animal.
    EXPECT_EQ(pressed, (std::vector<int>{step.pressed})) << "button " << step.button << " to slot " << step.slot;
  }
  // A row grown shorter: the step lands on its last shown button.
  for (int i = 0; i < 3; ++i) ui.PressControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // The three steps right have gone from slot 0 to slot 3. Hiding two buttons leaves slots 0 and
  // 1, so the press is pulled back to slot 1, animal 0.
  animals[3].rect->gameObject().SetActive(false);
  animals[2].rect->gameObject().SetActive(false);
  pressed.clear();
  ui.PressControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP);  // on screen now: 1, 0
  EXPECT_EQ(pressed, (std::vector<int>{0}));
  EXPECT_FALSE(ui.PressControllerButton(SDL_CONTROLLER_BUTTON_X));
}

TEST_F(Shortcuts, ControllerAIsSpaceAndBIsEscapeThroughTheInputFrame) {
  auto& input = world.AddSystem<Input>();
  int quits = 0;
  ui.quitRequested.Add([&] { ++quits; });
  auto play = MakeButton("TapToPlay", root, {0, 0}, {600, 600});
  play.button->shortcutGroup = Button::kMainGroup;
  // The button press is only held until the world's next frame, so the click count must still be
  // zero straight after this call.
  input.ControllerButtonDown(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(*play.clicks, 0) << "pressed before the frame's input phase";
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(*play.clicks, 1);
  EXPECT_EQ(quits, 0);
  input.ControllerButtonDown(SDL_CONTROLLER_BUTTON_B);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(quits, 1);
  // No row named: the D-pad is no shortcut.
  ui.shortcutGroups.digits.clear();
  EXPECT_FALSE(ui.PressControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
}

}  // namespace
}  // namespace engine::test
