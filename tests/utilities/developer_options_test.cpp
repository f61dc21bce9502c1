/*
 * Tests the hidden developer login and the text field it reads its password from. Holding the
 * trigger long enough opens the login panel, typing fills the focused field, and the login button
 * compares its text with the static password. Success raises the switch event, which the fixture
 * records in a list. The password, the event and the loaded resources are shared by the whole
 * process, so the fixture sets them up anew and cleans them up after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"
#include "engine/ui/InputField.h"
#include "utilities/DeveloperOptions.h"

using PELLORA::DeveloperOptions;

namespace {

// The options with a panel, an off button and a password field, in a world of 1/60 s frames.
class DeveloperOptionsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  DeveloperOptionsTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Resources::DestroyAll();
    panel.SetActive(false);
    off.SetActive(false);
    options._loginPanel = panel;
    options._devModeOffButton = off;
    options._passwordInputField = field;
    world.Frame(kFrame);  // creation hooks: the password comes from the (default) settings
    // Has to come after the frame, since the creation hook would overwrite it with the password
    // from the settings.
    DeveloperOptions::Password = "abcdefghijklmno";
    handler_ = DeveloperOptions::OnSwitchedDevMode.Add([this](bool on) { raised.push_back(on); });
  }
  ~DeveloperOptionsTest() override {
    // The handler captures this fixture, so it has to leave the static event before the fixture is
    // gone.
    DeveloperOptions::OnSwitchedDevMode.Remove(handler_);
    DeveloperOptions::Password.clear();
    engine::Resources::DestroyAll();
    engine::Log::SetStderrEnabled(true);
  }
  void Hold(double seconds) {
    options.SetIsDown(true);
    // Adding 0.5 rounds to the nearest whole frame: 0.2 s is 12 frames even if the division comes
    // out slightly below 12.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
    options.SetIsDown(false);
  }
  void Type(const char* text) {
    // The field ignores text without focus, so focus comes first.
    field.Focus();
    field.InsertText(text);
  }

  // The world is declared first because the objects below are created in it.
  engine::World world{1};
  engine::GameObject& panel = world.CreateObject("LoginPanel");
  engine::GameObject& off = world.CreateObject("DevModeOff");
  engine::InputField& field = world.CreateObject("Password").AddComponent<engine::InputField>();
  DeveloperOptions& options = world.CreateObject("DeveloperOptions").AddComponent<DeveloperOptions>();
  std::vector<bool> raised;

 private:
  engine::Event<bool>::HandlerId handler_ = 0;
};

TEST_F(DeveloperOptionsTest, SeparateHoldsAddUpToTheFiveSecondsThatOpenThePanel) {
  Hold(3.0);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_NEAR(options._timer, 3.0f, 0.02f) << "a release keeps the time held";
  // 3.0 + 1.9 = 4.9 s stays just short of the five seconds; the next 0.2 s passes them.
  Hold(1.9);
  EXPECT_FALSE(panel.activeSelf());
  Hold(0.2);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(options._isLogin);
  EXPECT_FALSE(options.IsDown()) << "the options let go of the trigger themselves";
  EXPECT_EQ(options._timer, 0.0f);
  EXPECT_TRUE(field.focused());
}

TEST_F(DeveloperOptionsTest, TheRightPasswordSwitchesTheModeOnOnceAndStopsTheHoldTimer) {
  Hold(5.0);
  ASSERT_TRUE(panel.activeSelf());
  Type("abcdefghijklmn");  // one short
  options.OnLoginButtonClick();
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(panel.activeSelf()) << "a wrong password leaves the panel open";
  // A failed login empties the field, so the next attempt doesn't append to the old text.
  EXPECT_EQ(field.text(), "");
  Type("abcdefghijklmnO");  // case counts
  options.OnLoginButtonClick();
  EXPECT_TRUE(raised.empty());
  Type("abcdefghijklmno");
  options.OnLoginButtonClick();
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  EXPECT_EQ(field.text(), "");
  // Longer than the five seconds that would open the panel if the timer were running.
  Hold(6.0);
  EXPECT_FALSE(panel.activeSelf()) << "no hold counts while the mode is on";
  EXPECT_EQ(options._timer, 0.0f);

  options.SwitchOffDeveloperMode();
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  EXPECT_FALSE(off.activeSelf());
  EXPECT_FALSE(options._isLogin);
}

TEST_F(DeveloperOptionsTest, CancelClosesThePanelAndANewHoldOpensItAgain) {
  Hold(5.0);
  options.OnCancelButtonClick();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(options._isLogin);
  Hold(5.0);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(DeveloperOptionsTest, WithoutAPasswordInTheSettingsNothingOpensTheMode) {
  DeveloperOptions::Password.clear();
  Hold(5.0);
  field.Focus();
  // Field and password are both empty and would compare equal, yet the login must not succeed.
  options.OnLoginButtonClick();
  EXPECT_TRUE(raised.empty());
}

TEST(InputField, TakesUtf8AtTheCaretOnlyWithFocusAndDeletesWholeCharacters) {
  engine::World world{1};
  auto& f = world.CreateObject("f").AddComponent<engine::InputField>();
  f.InsertText("x");
  EXPECT_EQ(f.text(), "") << "no focus, no typing";
  f.Focus();
  f.InsertText("a");
  f.InsertText("鲨");
  f.InsertText("é");
  EXPECT_EQ(f.text(), "a鲨é");
  f.Backspace();
  EXPECT_EQ(f.text(), "a鲨");
  // Moves the caret from the end to between "a" and "鲨", so the next letter lands in the middle.
  f.CaretLeft();
  f.InsertText("b");
  EXPECT_EQ(f.text(), "ab鲨");
  EXPECT_EQ(f.caret(), 2u);
  // 0xE9 opens a three-byte character but 0x28 can't continue one. The whole insert is dropped,
  // including the valid "(".
  f.InsertText("\xe9\x28");  // broken UTF-8
  f.InsertText("c\nd");      // one line only
  EXPECT_EQ(f.text(), "ab鲨");
  f.masked = true;
  EXPECT_EQ(f.displayText(), "***") << "one mask per character, not per byte";
  f.characterLimit = 4;
  // Three characters plus two would make five, over the limit of four; the text is refused whole
  // and not cut to "1".
  f.InsertText("12");
  EXPECT_EQ(f.text(), "ab鲨");
  f.CaretRight();
  f.Backspace();
  f.Backspace();
  // This one removes the last of the three characters; the fourth call finds the caret at the
  // start and must do nothing.
  f.Backspace();
  f.Backspace();
  EXPECT_EQ(f.text(), "");
  EXPECT_EQ(f.caret(), 0u);
}

}  // namespace
