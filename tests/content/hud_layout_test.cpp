#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <string>
#include <utility>
#include <vector>

#include "content/hud/HudRaceView.h"
#include "content/models/SkinLooks.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualJoystick.h"
#include "flow/Progress.h"
#include "hud_fixture.h"
#include "racers/AnimalNames.h"
#include "screens/LevelComplete.h"

namespace hudtest {
namespace {

using engine::GameObject;
using engine::Ref;

// Keeps the fixture's default window of 1080 × 1920, on which the size checks below depend.
class HudLayout : public HudFixture {};

TEST_F(HudLayout, FillsEveryWidgetOfTheHudController) {
  UIManager& u = hudController();
  // Each reference is reduced to a bool beside its name, so widgets of different types fit one
  // table. A widget added to the controller is checked only once it has a row here.
  const std::vector<std::pair<const char*, bool>> fields = {
      {"mainPagePanel", bool(u.mainPagePanel)},
      {"inGame", bool(u.inGame)},
      {"levelComplete", bool(u.levelComplete)},
      {"watchVideoButton", bool(u.watchVideoButton)},
      {"gameover", bool(u.gameover)},
      {"rewardButton", bool(u.rewardButton)},
      {"goldGO", bool(u.goldGO)},
      {"upgradePanel", bool(u.upgradePanel)},
      {"mainCanvas", bool(u.mainCanvas)},
      {"debugLevelPanel", bool(u.debugLevelPanel)},
      {"tryAgainButton", bool(u.tryAgainButton)},
      {"touchPad", bool(u.touchPad)},
      {"currentLevel", bool(u.currentLevel)},
      {"nextLevel", bool(u.nextLevel)},
      {"goldText", bool(u.goldText)},
      {"countDownText", bool(u.countDownText)},
      {"gameOverPrimaryText", bool(u.gameOverPrimaryText)},
      {"gameOverSecondaryText", bool(u.gameOverSecondaryText)},
      {"currentAnimalButton", bool(u.currentAnimalButton)},
      {"_Slider", bool(u._Slider)},
      {"countDownFill", bool(u.countDownFill)},
      {"tapToPlayButton", bool(u.tapToPlayButton)},
      {"tamberDebugger", bool(u.tamberDebugger)},
      {"bonusLevelPlayPopup", bool(u.bonusLevelPlayPopup)},
      {"bonusLevelPanel", bool(u.bonusLevelPanel)},
      {"animalSkin", bool(u.animalSkin)},
      {"coinBundle", bool(u.coinBundle)},
      {"skinBundle", bool(u.skinBundle)},
      {"bonusLossIt", bool(u.bonusLossIt)},
      {"bonusClaim", bool(u.bonusClaim)},
      {"claimText", bool(u.claimText)},
      {"bonusClaimContinue", bool(u.bonusClaimContinue)},
      {"coinSpawnArea", bool(u.coinSpawnArea)},
      {"titleBg", bool(u.titleBg)},
      {"tutorialText", bool(u.tutorialText)},
      {"handImage", bool(u.handImage)},
  };
  // A failed expectation does not end the loop, so one run names every missing widget.
  for (const auto& [name, set] : fields) EXPECT_TRUE(set) << name;
  EXPECT_EQ(u.mainCanvas->name(), "MainGameCanvas");
  // The player's hint widgets and the toast come with the HUD too.
  EXPECT_TRUE(hud.handImage);
  EXPECT_TRUE(hud.huntingText);
  EXPECT_TRUE(hud.tapToPlay);
  EXPECT_TRUE(hud.notification.valid());
  EXPECT_TRUE(hud.joystick);
  // The handle holds a component and the controller an object, so the two are compared by name,
  // not by pointer.
  EXPECT_EQ(hud.handImage->gameObject().name(), u.handImage->name());
  // The prompt pulses inside the button, so the tap target keeps its size.
  EXPECT_TRUE(hud.tapToPlay->transform().IsChildOf(u.tapToPlayButton->transform()));
  EXPECT_EQ(u.tapToPlayButton->GetComponent<engine::Button>()->shortcutGroup, "main");
}

TEST_F(HudLayout, FifteenAnimalButtonsInAnimalOrderHiddenWithTheirIcons) {
  UIManager& u = hudController();
  ASSERT_EQ(u.animalButtons.size(), static_cast<size_t>(kAnimalCount));
  EXPECT_EQ(ui.shortcutGroups.digits, "animal") << "the digit keys tap the animal buttons";
  for (int i = 0; i < kAnimalCount; ++i) {
    SCOPED_TRACE(i);
    engine::Button* b = u.animalButtons[static_cast<size_t>(i)].get();
    ASSERT_NE(b, nullptr);
    const std::string animal(AnimalName(static_cast<Animals>(i)));
    EXPECT_EQ(b->shortcutGroup, "animal");
    EXPECT_FALSE(b->gameObject().activeSelf());
    auto* icon = b->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject().GetComponent<engine::Image>()->sprite, animal);
  }
  // Racers start as Leopards: its button is the pressed one, the others rest smaller.
  EXPECT_EQ(u.currentAnimalButton.get(), u.animalButtons[0].get());
  EXPECT_FALSE(u.animalButtons[0]->interactable);
  EXPECT_FLOAT_EQ(u.animalButtons[0]->transform().localScale().x, content::HudRaceView::kAnimalPressedScale);
  EXPECT_FLOAT_EQ(u.animalButtons[3]->transform().localScale().x, content::HudRaceView::kAnimalRestScale);
  EXPECT_TRUE(u.animalButtons[3]->interactable);
}

TEST_F(HudLayout, OnlyTheMainPageShowsBeforeTheRaceAndPopupsStartShrunk) {
  UIManager& u = hudController();
  // Shown widgets are asked for activeInHierarchy, which also needs active parents. The hidden
  // ones below are asked for activeSelf, so each must be switched off itself and not just sit
  // under a hidden parent.
  EXPECT_TRUE(u.mainPagePanel->activeInHierarchy());
  EXPECT_TRUE(u.goldGO->activeInHierarchy());
  EXPECT_TRUE(u.tapToPlayButton->activeInHierarchy());
  for (GameObject* hidden :
       {u.inGame.get(), u.gameover.get(), u.levelComplete.get(), u.bonusLevelPanel.get(), u.bonusLevelPlayPopup.get(),
        u.touchPad.get(), u.titleBg.get(), u.upgradePanel.get(), u.debugLevelPanel.get(), u.rewardButton.get(),
        u.handImage.get(), hud.messagePopup.get(), u.tamberDebugger.get(), u.watchVideoButton.get()})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  // The scale tweens open these from nothing.
  for (GameObject* popup : {u.gameover.get(), u.levelComplete.get(), u.bonusLevelPanel.get()}) {
    // Shrunk is separate from hidden: activating such a popup still leaves it without any area,
    // which is why tests that open one also set its scale to 1.
    EXPECT_EQ(popup->transform().localScale().x, 0.0f) << popup->name();
    EXPECT_EQ(popup->transform().localScale().y, 0.0f) << popup->name();
  }
  // A plain loss shows the try-again button; only the revive offer hides it first.
  EXPECT_TRUE(u.tryAgainButton->activeSelf());
  // The revive offer shows the countdown ring as the popup's child number 3.
  EXPECT_EQ(&u.gameover->transform().GetChild(3), &u.countDownFill->transform().parent()->gameObject().transform());
  // The ring is reached by index, so the order of the popup's children matters: a child inserted
  // before it would move it away from 3.
  EXPECT_FALSE(u.gameover->transform().GetChild(3).gameObject().activeSelf());
  EXPECT_EQ(u.countDownFill->fillMethod, engine::UiFillMethod::Radial360);
}

TEST_F(HudLayout, TextSizesReadAtAGlance) {
  // Texts in closed popups count too. The font size is the value set on the component, so a
  // popup's zero scale does not affect it.
  for (engine::Text* t : All<engine::Text>()) {
    EXPECT_GE(t->fontSize, 60.0f) << t->name();
    EXPECT_LE(t->fontSize, 120.0f) << t->name();
  }
}

TEST_F(HudLayout, ButtonsAreBigTouchTargets) {
  // Canvas units equal window pixels on a 1080 × 1920 window; the smallest side counts, as
  // drawn (animal buttons rest at three quarters of their size), popups opened.
  UIManager& u = hudController();
  for (GameObject* popup : {u.gameover.get(), u.levelComplete.get(), u.bonusLevelPanel.get(),
                            u.levelComplete->GetComponent<LevelComplete>()->newSkinPanel.get()})
    popup->transform().SetLocalScale(glm::vec3(1.0f));
  for (engine::Button* b : All<engine::Button>()) {
    const glm::vec2 size = ScreenRectOf(b->gameObject()).size();
    EXPECT_GE(std::min(size.x, size.y), 110.0f) << b->name();
  }
}

// The shown layout fits the window and keeps the main page's buttons apart, on the reference
// phone, a half-size window and a tall phone.
class HudOnWindow : public HudFixture, public ::testing::WithParamInterface<glm::vec2> {
 protected:
  // GetParam is static and the parameter is set before the fixture is constructed, so it can be
  // read here to build the HUD at the right window size from the start.
  HudOnWindow() : HudFixture(GetParam()) {}
};

TEST_P(HudOnWindow, ShownElementsFitTheScreenAndButtonsDoNotOverlap) {
  const glm::vec2 window = GetParam();
  UIManager& u = hudController();
  // Show the race view's widgets as a level would, to measure them too.
  u.inGame->SetActive(true);
  for (int i = 0; i < 10; ++i) u.animalButtons[static_cast<size_t>(i)]->gameObject().SetActive(true);
  Frames(1);  // the HUD's own first frame hides the row of a scene with no level
  // And the main page's upgrade row with every animal offered (it lays itself out after the frame).
  u.upgradePanel->SetActive(true);
  for (const auto& button : u.animalUpgradeButtons) button->SetActive(true);
  Frames(2);
  struct Placed {
    std::string name;
    engine::UiRect rect;
    int page;  // buttons of one page must not overlap
  };
  std::vector<Placed> buttons;
  for (const engine::UiNode& node : ui.Nodes()) {
    if (!node.rect || node.object == hud.canvas.get()) continue;
    const engine::UiRect r = node.bounds();
    if (r.empty()) continue;
    EXPECT_GE(r.min.x, -0.5f) << node.object->name();
    EXPECT_GE(r.min.y, -0.5f) << node.object->name();
    EXPECT_LE(r.max.x, window.x + 0.5f) << node.object->name();
    EXPECT_LE(r.max.y, window.y + 0.5f) << node.object->name();
    if (node.button)
      buttons.push_back({node.object->name(), r, node.object->transform().IsChildOf(u.inGame->transform()) ? 1 : 0});
  }
  ASSERT_GE(buttons.size(), 28u);  // tap to play, two toggles, fifteen upgrades, ten animals
  for (size_t a = 0; a < buttons.size(); ++a)
    for (size_t b = a + 1; b < buttons.size(); ++b) {
      const engine::UiRect& p = buttons[a].rect;
      const engine::UiRect& q = buttons[b].rect;
      if (buttons[a].page != buttons[b].page) continue;  // the tap swaps the pages
      const bool overlap = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
      EXPECT_FALSE(overlap) << buttons[a].name << " / " << buttons[b].name;
    }
}

// The half-size window has the reference proportions and so tests scaling alone; the tall one
// keeps the width and tests extra height.
INSTANTIATE_TEST_SUITE_P(Windows, HudOnWindow,
                         ::testing::Values(glm::vec2(1080.0f, 1920.0f), glm::vec2(540.0f, 960.0f),
                                           glm::vec2(1080.0f, 2340.0f)));

TEST_F(HudLayout, EachUpgradeButtonStacksItsLevelPreviewAndPriceApart) {
  UIManager& u = hudController();
  std::vector<int32_t> stored(static_cast<size_t>(kAnimalCount), 0);
  stored[1] = 1;
  stored[2] = 2;
  Progress::Of(world).SetAnimalSkinLevel(stored);
  Frames(1);  // the HUD reads the stored levels at its first frame
  u.upgradePanel->SetActive(true);
  for (const auto& button : u.animalUpgradeButtons) button->SetActive(true);
  Frames(2);
  ASSERT_EQ(u.animalLevels.size(), static_cast<size_t>(kAnimalCount));
  auto overlap = [](const engine::UiRect& p, const engine::UiRect& q) {
    return p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
  };
  auto inside = [](const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
  };
  for (int i = 0; i < kAnimalCount; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject& button = *u.animalUpgradeButtons[static_cast<size_t>(i)];
    engine::Transform* level = button.transform().Find("Level");
    engine::Transform* preview = button.transform().Find("Preview");
    engine::Transform* price = button.transform().Find("Price");
    ASSERT_TRUE(level && preview && price);
    const char* expected[] = {"LV 1", "LV 2", "LV 3"};
    EXPECT_EQ(level->gameObject().GetComponent<engine::Text>()->text, expected[i == 1 ? 1 : i == 2 ? 2 : 0]);
    const engine::UiRect b = ScreenRectOf(button);
    const engine::UiRect parts[] = {ScreenRectOf(level->gameObject()), ScreenRectOf(preview->gameObject()),
                                    ScreenRectOf(price->gameObject())};
    for (size_t p = 0; p < 3; ++p) {
      EXPECT_TRUE(inside(parts[p], b)) << p;
      for (size_t q = p + 1; q < 3; ++q) EXPECT_FALSE(overlap(parts[p], parts[q])) << p << " / " << q;
    }
    // The preview is drawn at its atlas size on the reference phone, so it stays sharp.
    EXPECT_FLOAT_EQ(parts[1].size().x, static_cast<float>(content::SkinLooks::kPreviewSize));
    // The price's digits sit clear of the coin on the gold face.
    engine::Transform* coin = price->Find("GoldFace")->Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(overlap(ScreenRectOf(coin->gameObject()),
                         ScreenRectOf(u.animalUpgradePrice[static_cast<size_t>(i)]->gameObject())));
  }
}

TEST_F(HudLayout, APopupShieldsThePageBelow) {
  UIManager& u = hudController();
  engine::GameObject& tap = *u.tapToPlayButton;
  // Shows first that this point reaches the button, so that the different answer further down is
  // the popup's doing.
  EXPECT_EQ(ui.ButtonAt(ScreenRectOf(tap).center()), tap.GetComponent<engine::Button>());
  u.gameover->SetActive(true);
  u.gameover->transform().SetLocalScale(glm::vec3(1.0f));
  // This may be a button of the popup or nullptr; either will do, as long as it is not the one
  // underneath.
  engine::Button* hit = ui.ButtonAt(ScreenRectOf(tap).center());
  EXPECT_NE(hit, tap.GetComponent<engine::Button>());
  EXPECT_EQ(ui.ElementAt(glm::vec2(5.0f, 5.0f))->name(), "Shade");  // even a corner is covered
}

TEST_F(HudLayout, TheBonusOfferIsDeclinedByNoThanksOrEscape) {
  UIManager& u = hudController();
  EXPECT_TRUE(hud.bonusPlayButton->gameObject().activeSelf());  // the offer, paid by a video
  u.bonusLevelPlayPopup->SetActive(true);
  // The tap returns the button that acted, so this also shows that nothing lies over the decline
  // button.
  EXPECT_EQ(TapCentre(hud.bonusNoThanksButton->gameObject()), hud.bonusNoThanksButton.get());
  EXPECT_FALSE(u.bonusLevelPlayPopup->activeSelf());

  // Opened again because the tap has closed it; otherwise the Escape check would pass on the first
  // half's result.
  u.bonusLevelPlayPopup->SetActive(true);
  EXPECT_TRUE(ui.PressKey(SDLK_ESCAPE));
  EXPECT_FALSE(u.bonusLevelPlayPopup->activeSelf());
}

TEST_F(HudLayout, TheToastPopsInFadesOutAndLetsTapsThrough) {
  GameObject& toast = hud.notification.Instantiate(world, &hud.canvas->transform());
  auto* animator = toast.GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->GetClipLength("Notification"), 1.5f);
  ASSERT_NE(toast.GetComponentInChildren<engine::Text>(true), nullptr);
  auto* group = toast.GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);

  Frames(30);  // 0.5 s: fully in, not yet fading
  EXPECT_NEAR(toast.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // A toast over the tap-to-play button does not take its tap.
  engine::GameObject& tap = *hudController().tapToPlayButton;
  EXPECT_EQ(ui.ButtonAt(ScreenRectOf(tap).center()), tap.GetComponent<engine::Button>());
  // Together with the 30 frames above this makes 92, about 1.53 s. The group is read after the
  // clip has ended, so the clip alone must not destroy the toast.
  Frames(62);  // past the clip's 1.5 s
  EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
}

TEST_F(HudLayout, TheBonusTitleUnrollsStaysAndRollsUpAgain) {
  GameObject& title = *hudController().titleBg;
  title.SetActive(true);
  Frames(60);  // 1 s: shown in full
  EXPECT_NEAR(title.transform().localScale().y, 1.0f, 1e-4f);
  // 60 + 80 = 140 frames are about 2.33 s; the wait of 2.25 s ends at frame 135.
  Frames(80);  // past the tap-to-play button's 2.25 s wait
  EXPECT_NEAR(title.transform().localScale().y, 0.0f, 1e-4f);
}

TEST_F(HudLayout, TheProgressBarAndThePadAreWired) {
  UIManager& u = hudController();
  engine::Slider& bar = *u._Slider;
  ASSERT_TRUE(bar.fillRect());
  auto* fill = bar.fillRect()->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  // Half of whatever maximum the builder chose, so the expected fill does not depend on that
  // number.
  bar.SetValue(bar.maxValue() * 0.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  EXPECT_TRUE(hud.joystick->handle);
  // The stick lives on the very object the controller holds as its touch pad, so switching that
  // object on or off switches the stick with it.
  EXPECT_EQ(&hud.joystick->gameObject(), u.touchPad.get());
}

}  // namespace
}  // namespace hudtest
