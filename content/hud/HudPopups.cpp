/*
 * Builds the popups and banners that lie over the game on the main canvas, and leaves them hidden
 * for other code to show. Most share a frame made by PopupRoot, a shade with a card on it, and add
 * their texts and buttons on top as further children of the same root. References go into the UI
 * manager's fields for showing and hiding, and into the HUD handles where a click is bound
 * elsewhere. A few simple actions, such as declining the bonus offer or answering the quit prompt,
 * are bound here. Panels opened by a tween also start at zero scale.
 */
#include "content/hud/HudPopups.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "content/hud/HudColors.h"
#include "content/hud/HudLevelComplete.h"
#include "content/hud/HudNames.h"
#include "content/hud/HudWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"
#include "screens/MessagePopup.h"
#include "screens/QuitPrompt.h"
#include "screens/UIManager.h"

namespace content {

namespace {

using engine::Ref;
using W = HudWidgets;
using C = HudColors;

// Popups opened by a scale tween start at this scale; z stays 1 (the tweens drive x and y).
const glm::vec3 kShrunk{0.0f, 0.0f, 1.0f};
// For a popup's main choice; the smaller size below is for declining or leaving.
constexpr glm::vec2 kWideButton{640.0f, 200.0f};
constexpr glm::vec2 kSmallButton{520.0f, 150.0f};
// The bonus title's show: the tap-to-play button's wait, and the share of it spent rolling in or out.
constexpr float kBonusTitleSeconds = 2.25f;
// Rolling takes 0.15 * 2.25 = 0.34 seconds each way, which leaves the title standing still for
// about 1.6 seconds.
constexpr float kTitleRollShare = 0.15f;

// A screen-covering popup root: a shade that catches taps and a white card on it.
engine::GameObject& PopupRoot(engine::World& world, std::string name, UIManager& ui, glm::vec2 cardSize) {
  // The shade becomes child 0 of the root and the card hangs under the shade, so whatever a caller
  // adds to the root starts at child 1 and is drawn over the card.
  engine::GameObject& root = W::Node(world, std::move(name), ui.mainCanvas->transform(), HudRect::Fill());
  engine::Image& shade = W::Shade(world, hud_names::kShade, root.transform());
  W::Picture(world, hud_names::kCard, shade.transform(), HudRect::Centered({0.0f, 0.0f}, cardSize), engine::SpriteAtlas::kPanel, C::kCard);
  return root;
}

// Gives back the object it was passed, so that a field can be set and its object hidden in one
// statement.
engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

}  // namespace

void HudPopups::BuildBonusTitle(engine::World& world, UIManager& ui) {
  engine::Image& band = W::Picture(world, "titleBg", ui.mainCanvas->transform(),
                                   HudRect::At({0.5f, 1.0f}, {0.0f, -380.0f}, {1080.0f, 260.0f}), "", C::kAccent);
  W::Label(world, hud_names::kCaption, band.transform(), HudRect::Fill(), "BONUS LEVEL", W::kTitle, C::kWhite);
  // Shown as the bonus course starts: it unrolls, stays while the tap-to-play button waits, and
  // rolls up again.
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip("BonusTitle", kBonusTitleSeconds);
  // The sampler gets the share of the clip played, 0 to 1. One ramp rises at the start, the other
  // falls at the end, and the smaller one sets the height: at t = 0.075 they are 0.5 and 1, so the
  // title is halfway through unrolling; at t = 0.5 both are 1 and it is fully open; at t = 1 the
  // second is 0 and it is gone.
  clip.SetSampler([](engine::Transform& title, float t) {
    const float in = std::clamp(t / kTitleRollShare, 0.0f, 1.0f);
    const float out = std::clamp((1.0f - t) / kTitleRollShare, 0.0f, 1.0f);
    // Just the height changes, so the band opens like a blind at full width. OutBack goes a little
    // past full height before it settles, and the same overshoot shows again on the way out.
    title.SetLocalScale(glm::vec3(1.0f, engine::EvaluateEase(engine::Ease::OutBack, std::min(in, out)), 1.0f));
  });
  controller->AddState("BonusTitle", std::move(clip));
  // The controller has one state and no parameters, so there is nothing to trigger apart from
  // showing the band.
  band.gameObject().AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  ui.titleBg = Hidden(band.gameObject());
}

// Covers the screen alone: the coins that fly from it need their own call to
// HudLevelComplete::BuildCoinFly.
void HudPopups::BuildLevelComplete(engine::World& world, UIManager& ui, HudHandles& hud) {
  HudLevelComplete::Build(world, ui, hud);
}

void HudPopups::BuildGameOver(engine::World& world, UIManager& ui) {
  // Children in this order: the revive offer shows child 3 (the countdown ring) by number.
  engine::GameObject& root = PopupRoot(world, "gameover", ui, {920.0f, 1500.0f});
  engine::Transform& t = root.transform();
  // The question of the revive offer is placed 500 units below the top of the screen, so the
  // texts hang from the top edge and the rest is laid out below them.
  const glm::vec2 top{0.5f, 1.0f};
  ui.gameOverPrimaryText =
      W::Label(world, "gameOverPrimaryText", t, HudRect::At(top, {0.0f, -340.0f}, {860.0f, 200.0f}), UIManager::kLoseText,
               W::kTitle, C::kDanger);
  ui.gameOverSecondaryText =
      W::Label(world, "gameOverSecondaryText", t, HudRect::At(top, {0.0f, -510.0f}, {860.0f, 140.0f}), UIManager::kLevelFailedText,
               W::kHeading, C::kInk);

  // Child 3 because the shade is child 0 and the two texts are 1 and 2. Anything new on this root
  // has to be added after the ring.
  engine::GameObject& ring = W::Node(world, "ReviveCountdown", t, HudRect::Centered({0.0f, 130.0f}, {400.0f, 400.0f}));
  W::Picture(world, hud_names::kGroove, ring.transform(), HudRect::Fill(), engine::SpriteAtlas::kCircle, C::kTrack);
  engine::Image& fill = W::Picture(world, "countDownFill", ring.transform(), HudRect::Fill(), engine::SpriteAtlas::kCircle, C::kAccent);
  // A radial fill sweeps the disc round like a clock hand as its amount changes, which is what
  // shows the time left.
  fill.fillMethod = engine::UiFillMethod::Radial360;
  ui.countDownFill = fill;
  // A disc in the card's colour covers the middle of the two 400-wide discs and leaves a ring (400
  // - 300) / 2 = 50 wide. It has to come after them and before the number.
  W::Picture(world, "Face", ring.transform(), HudRect::Centered({0.0f, 0.0f}, {300.0f, 300.0f}), engine::SpriteAtlas::kCircle, C::kCard);
  ui.countDownText = W::Label(world, "countDownText", ring.transform(), HudRect::Fill(), "5", W::kTitle, C::kInk);
  Hidden(ring);

  engine::Button& revive = W::PushButton(world, "rewardButton", t, HudRect::Centered({0.0f, -200.0f}, kWideButton),
                                         "REVIVE", C::kAccent, W::kHeading);
  // Hidden like the ring, so by default the popup is a plain game over with the retry button; a
  // revive offer has to bring out both.
  ui.rewardButton = Hidden(revive.gameObject());
  engine::Button& retry = W::PushButton(world, "tryAgainButton", t, HudRect::Centered({0.0f, -440.0f}, kWideButton),
                                        "TRY AGAIN", C::kGo, W::kHeading);
  retry.shortcutGroup = std::string(engine::Button::kMainGroup);
  ui.tryAgainButton = retry.gameObject();

  // Both hidden and without size: activating the popup is not enough to see it, it has to be
  // scaled up too.
  root.transform().SetLocalScale(kShrunk);
  ui.gameover = Hidden(root);
}

void HudPopups::BuildBonusPanel(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::GameObject& root = PopupRoot(world, "bonusLevelPanel", ui, {920.0f, 1300.0f});
  engine::Transform& t = root.transform();
  W::Label(world, hud_names::kTitle, t, HudRect::Centered({0.0f, 480.0f}, {860.0f, 260.0f}), "BONUS\nCOMPLETE!", W::kTitle,
           C::kAccent);

  engine::GameObject& coins = W::Node(world, "coinBundle", t, HudRect::Centered({-190.0f, 170.0f}, {320.0f, 320.0f}));
  W::Picture(world, hud_names::kCoinIcon, coins.transform(), HudRect::Centered({0.0f, 30.0f}, {220.0f, 220.0f}), engine::SpriteAtlas::kCoin, C::kWhite);
  // The amount is fixed text and follows no value, so it has to be changed by hand together with
  // the reward.
  W::Label(world, "Amount", coins.transform(), HudRect::Centered({0.0f, -130.0f}, {320.0f, 90.0f}), "+3000", W::kBody,
           C::kInk);
  ui.coinBundle = coins;
  engine::GameObject& skin = W::Node(world, "skinBundle", t, HudRect::Centered({190.0f, 170.0f}, {320.0f, 320.0f}));
  W::Picture(world, "Badge", skin.transform(), HudRect::Fill(), engine::SpriteAtlas::kBadge, C::kBlue);
  // The picture starts without a sprite, so one has to be set before the bundle is shown.
  ui.animalSkin = W::Picture(world, "animalSkin", skin.transform(), HudRect::Centered({0.0f, 0.0f}, {220.0f, 220.0f}),
                             "", C::kWhite);
  ui.skinBundle = Hidden(skin);

  // Lies in the same place as the claim button, which it is meant to replace: show one of them at
  // a time.
  engine::Text& claimed = W::Label(world, "claimText", t, HudRect::Centered({0.0f, -110.0f}, {860.0f, 120.0f}),
                                   "REWARD CLAIMED!", W::kHeading, C::kGo);
  ui.claimText = Hidden(claimed.gameObject());
  // Claiming is paid with a rewarded video; the decline comes 3 s after the panel opens.
  engine::Button& claim = W::PushButton(world, "bonusClaim", t, HudRect::Centered({0.0f, -110.0f}, kWideButton),
                                        UIManager::kClaimText, C::kAccent, W::kHeading);
  // The claim is the one button left active, so it is what the player sees when the panel opens.
  ui.bonusClaim = claim.gameObject();
  engine::Button& decline = W::PushButton(world, "bonusLossIt", t, HudRect::Centered({0.0f, -380.0f}, kSmallButton),
                                          UIManager::kNoThanksText, C::kMuted, W::kCaption);
  ui.bonusLossIt = Hidden(decline.gameObject());
  // Shares its centre with the decline button above, so the decline has to be hidden when this one
  // appears.
  engine::Button& next = W::PushButton(world, "bonusClaimContinue", t, HudRect::Centered({0.0f, -380.0f}, kWideButton),
                                       UIManager::kContinueButtonText, C::kGo, W::kHeading);
  ui.bonusClaimContinue = Hidden(next.gameObject());
  // The claim shows one button to go on: the continue button is also the reward popup's OK.
  hud.popupOkButton = next.gameObject();

  root.transform().SetLocalScale(kShrunk);
  ui.bonusLevelPanel = Hidden(root);
  // The claimed coins fly from here: after the panel in the canvas, so they are drawn over it.
  ui.coinSpawnArea = W::Node(world, "coinSpawnArea", ui.mainCanvas->transform(),
                             HudRect::Centered({0.0f, 170.0f}, {40.0f, 40.0f}));
}

void HudPopups::BuildBonusOffer(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::GameObject& root = PopupRoot(world, "bonusLevelPlayPopup", ui, {920.0f, 1100.0f});
  engine::Transform& t = root.transform();
  W::Label(world, hud_names::kTitle, t, HudRect::Centered({0.0f, 360.0f}, {860.0f, 160.0f}), "BONUS LEVEL!", W::kTitle,
           C::kAccent);
  W::Picture(world, hud_names::kCoinIcon, t, HudRect::Centered({0.0f, 140.0f}, {220.0f, 220.0f}), engine::SpriteAtlas::kCoin, C::kWhite);
  W::Label(world, "Body", t, HudRect::Centered({0.0f, -40.0f}, {800.0f, 120.0f}), "Run for gold!", W::kBody, C::kInk);
  // The offer is taken with a rewarded video (bound with the scene's other buttons).
  engine::Button& play = W::PushButton(world, "PlayButton", t, HudRect::Centered({0.0f, -200.0f}, kWideButton), "PLAY",
                                       C::kAccent, W::kHeading);
  hud.bonusPlayButton = play;
  engine::Button& decline = W::PushButton(world, "NoThanksButton", t, HudRect::Centered({0.0f, -400.0f}, kSmallButton),
                                          UIManager::kNoThanksText, C::kMuted, W::kCaption);
  hud.bonusNoThanksButton = decline;
  // The handler holds a Ref to the popup and checks it, so a click after the popup is gone does
  // nothing. Switching it off is enough to close it, as no scale has to be reset.
  decline.onClick.Add(decline, [popup = Ref<engine::GameObject>(root)] {
    if (popup) popup->SetActive(false);
  });
  // Escape closes the offer through its "no thanks" button.
  root.AddComponent<engine::Popup>().closeButton = decline;
  // Kept at full scale, unlike the game-over and bonus panels, so activating it is all that is
  // needed to show it.
  ui.bonusLevelPlayPopup = Hidden(root);
}

void HudPopups::BuildDebugLevelPicker(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::Image& panel = W::Picture(world, "debugLevelPanel", ui.mainCanvas->transform(),
                                    HudRect::At({0.5f, 1.0f}, {0.0f, -1050.0f}, {1040.0f, 300.0f}), engine::SpriteAtlas::kPanel, C::kPill);
  engine::Transform& t = panel.transform();
  W::Label(world, hud_names::kCaption, t, HudRect::Centered({0.0f, 90.0f}, {1000.0f, 80.0f}), "DEBUG: GO TO LEVEL", W::kCaption,
           C::kWhite);
  // Counted from the table, so a new level in it adds a button by itself. Six buttons take 5 * 165
  // + 150 = 975 of the panel's 1040 units; a seventh would stick out.
  constexpr int kCount = static_cast<int>(std::size(kDebugLevelIndexes));
  constexpr float kPitch = 165.0f;
  for (int i = 0; i < kCount; ++i) {
    // Level indexes count from 0 and what is shown counts from 1: index 4 gives an object named
    // Level5 with the caption 5.
    const int index = kDebugLevelIndexes[i];
    // Centres the row for any count: five buttons would stand at -330, -165, 0, 165 and 330, four
    // at -247.5, -82.5, 82.5 and 247.5.
    const float x = kPitch * (static_cast<float>(i) - 0.5f * static_cast<float>(kCount - 1));
    engine::Button& b =
        W::PushButton(world, "Level" + std::to_string(index + 1), t, HudRect::Centered({x, -50.0f}, {150.0f, 130.0f}),
                      std::to_string(index + 1), C::kBlue, W::kCaption);
    // The two lists grow together, one entry each per turn, because a button is matched to its
    // level by position.
    hud.debugLevelButtons.push_back(b);
    hud.debugLevelIndexes.push_back(index);
  }
  ui.debugLevelPanel = Hidden(panel.gameObject());
}

void HudPopups::BuildMessagePopup(engine::World& world, UIManager& ui, HudHandles& hud) {
  // The holder stays shown so that the popup component can be found; its panel starts hidden and
  // its button (bound with the others) closes it.
  engine::GameObject& holder = W::Node(world, "MessagePopup", ui.mainCanvas->transform(), HudRect::Fill());
  // Repeats the shade and card of PopupRoot by hand, because that helper hangs its root straight
  // on the canvas and this panel belongs under the holder.
  engine::GameObject& popup = W::Node(world, "Popup", holder.transform(), HudRect::Fill());
  engine::Image& shade = W::Shade(world, hud_names::kShade, popup.transform());
  W::Picture(world, hud_names::kCard, shade.transform(), HudRect::Centered({0.0f, 0.0f}, {920.0f, 860.0f}), engine::SpriteAtlas::kPanel, C::kCard);
  hud.messageTitle = W::Label(world, "title", popup.transform(), HudRect::Centered({0.0f, 250.0f}, {840.0f, 140.0f}),
                              "", W::kHeading, C::kAccent);
  hud.messageContent = W::Label(world, "content", popup.transform(), HudRect::Centered({0.0f, 30.0f}, {800.0f, 260.0f}),
                                "", W::kBody, C::kInk, false);
  engine::Button& ok = W::PushButton(world, "CloseButton", popup.transform(),
                                     HudRect::Centered({0.0f, -270.0f}, {420.0f, 170.0f}), "OK", C::kGo, W::kHeading);
  hud.messageCloseButton = ok;
  // The closing component goes on the panel, so it is active just while a message is open, whereas
  // MessagePopup goes on the holder and can open the panel from outside.
  popup.AddComponent<engine::Popup>().closeButton = ok;
  MessagePopup& messages = holder.AddComponent<MessagePopup>();
  messages.Popup = popup;
  messages.title = hud.messageTitle;
  messages.content = hud.messageContent;
  hud.messages = messages;
  hud.messagePopup = Hidden(popup);
}

void HudPopups::BuildQuitPrompt(engine::World& world, UIManager& ui) {
  engine::GameObject& root = PopupRoot(world, "quitPrompt", ui, {920.0f, 900.0f});
  engine::Transform& t = root.transform();
  W::Label(world, "Title", t, HudRect::Centered({0.0f, 250.0f}, {860.0f, 200.0f}), "QUIT THE RACE?", W::kHeading,
           C::kInk);
  engine::Button& resume = W::PushButton(world, "resumeButton", t, HudRect::Centered({0.0f, 20.0f}, kWideButton),
                                         "RESUME", C::kGo, W::kHeading);
  resume.shortcutGroup = std::string(engine::Button::kMainGroup);
  engine::Button& quit = W::PushButton(world, "quitButton", t, HudRect::Centered({0.0f, -230.0f}, kSmallButton), "QUIT",
                                       C::kDanger, W::kBody);
  // Resume is the closing button, so Escape here means going on with the race and not leaving it.
  root.AddComponent<engine::Popup>().closeButton = resume;

  // The component is on an object of its own, apart from the panel, so it stays active while the
  // prompt is hidden.
  QuitPrompt& prompt = world.CreateObject("QuitPrompt").AddComponent<QuitPrompt>();
  prompt.panel = Hidden(root);
  // Both handlers capture the prompt by reference, so they are valid as long as its object lives;
  // the prompt is also passed to Add along with each handler.
  resume.onClick.Add(prompt, [&prompt] { prompt.Resume(); });
  quit.onClick.Add(prompt, [&prompt] { prompt.Quit(); });
}

}  // namespace content
