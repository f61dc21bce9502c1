/*
 * Builds the screen shown after a won level and the coin effect that goes with it. Build makes one
 * full-screen root with a LevelComplete component, then passes the root to helpers that add the
 * card, the unlock bar, the celebration, the buttons and the skin panel, each storing its widgets
 * in the component's fields. Creation order matters twice: later siblings are drawn over earlier
 * ones, and the card is found by its child number. Most parts start hidden one by one, so that the
 * screen can reveal them in steps. BuildCoinFly is a separate step that needs the gold counter.
 */
#include "content/hud/HudLevelComplete.h"

#include <string>

#include "content/hud/HudColors.h"
#include "content/hud/HudNames.h"
#include "content/hud/SkinOffer.h"
#include "content/hud/HudWidgets.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "racers/Animals.h"
#include "screens/LevelComplete.h"
#include "screens/UIManager.h"
#include "utilities/CoinAnimator.h"

namespace content {

namespace {

using W = HudWidgets;
using C = HudColors;

constexpr glm::vec2 kTop{0.5f, 1.0f};
// Start size of whatever appears by growing: no width or height, with the depth scale kept at 1.
const glm::vec3 kShrunk{0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.9f};  // the colour the unlock fades from
// An empty star is the same sprite as a full one, tinted a faint grey, so filling it is a matter
// of colour.
constexpr glm::vec4 kEmptyStar{0.35f, 0.37f, 0.45f, 0.4f};
constexpr glm::vec4 kStarGlow{1.0f, 0.86f, 0.3f, 0.45f};
constexpr glm::vec4 kRay{1.0f, 0.78f, 0.2f, 0.35f};
constexpr glm::vec4 kDarkGold{0.86f, 0.52f, 0.02f, 1.0f};  // gold that reads on a white card

constexpr std::string_view kTitleText = "LEVEL COMPLETE!";
constexpr std::string_view kUnlockCaption = "NEW ANIMAL!";
// Shown in place of the percentage when the bar is full.
constexpr std::string_view kUnlockMessage = "UNLOCKED!";

// The stars, left to right: centre (from the stars' row centre) and size; the middle one larger.
constexpr struct {
  // The offsets serve two rows, the stars and their glows; size is both width and height.
  float x, y, size;
} kStars[] = {{-265.0f, -30.0f, 220.0f}, {0.0f, 15.0f, 280.0f}, {265.0f, -30.0f, 220.0f}};

// Rays behind the unlocked animal, turning slowly.
constexpr int kRays = 12;
// Each ray is a bar centred on the hub, so it reaches 750 units out on both sides and 12 bars look
// like 24 rays.
constexpr glm::vec2 kRaySize{110.0f, 1500.0f};
constexpr float kRayTurnSeconds = 24.0f;

// Returns the object it was given, so that hiding fits inside the assignment of a field.
engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

// The unlock bar's pictures: every animal's icon sprite is named after it.
std::vector<SliderManager> SliderLooks() {
  // Entry a belongs to the animal whose enum value is a, which relies on the values running from 0
  // to kAnimalCount - 1 without gaps.
  std::vector<SliderManager> looks;
  for (int a = 0; a < kAnimalCount; ++a) {
    const std::string name(AnimalName(static_cast<Animals>(a)));
    looks.push_back(SliderManager{name, name, name});
  }
  return looks;
}

// Everything on the card is placed from its top edge downwards, so a change of the card's height
// leaves these parts in place relative to the top and moves the free space at the foot.
void BuildCard(engine::World& world, engine::Transform& card, LevelComplete& screen) {
  engine::Image& ribbon =
      W::Picture(world, "Ribbon", card, HudRect::At(kTop, {0.0f, 0.0f}, {840.0f, 170.0f}), engine::SpriteAtlas::kButton, C::kAccent);
  W::Label(world, hud_names::kTitle, ribbon.transform(), HudRect::Fill(), kTitleText, W::kHeading, C::kWhite);

  // The glows sit behind the stars: child i belongs to star i.
  engine::GameObject& glows = W::Node(world, "starPs", card, HudRect::At(kTop, {0.0f, -300.0f}, {820.0f, 320.0f}));
  // Has the same rectangle as the glows' node, so equal offsets put each glow exactly behind its
  // star. Being made second, the stars are drawn in front.
  engine::GameObject& row = W::Node(world, "stars", card, HudRect::At(kTop, {0.0f, -300.0f}, {820.0f, 320.0f}));
  for (const auto& s : kStars) {
    // The glow has to show around its star: 280 * 1.45 = 406 for the middle one, 319 for the outer
    // two.
    const float glow = s.size * 1.45f;
    Hidden(
        W::Picture(world, "Glow", glows.transform(), HudRect::Centered({s.x, s.y}, {glow, glow}), engine::SpriteAtlas::kCircle, kStarGlow)
            .gameObject());
    W::Picture(world, "Star", row.transform(), HudRect::Centered({s.x, s.y}, {s.size, s.size}), engine::SpriteAtlas::kStar, kEmptyStar);
  }
  // The glows are hidden twice, one by one and through this parent: lighting one takes activating
  // both.
  screen.starPs = Hidden(glows);
  screen.stars = row;

  engine::Text& rating = W::Label(world, "resultText", card, HudRect::At(kTop, {0.0f, -485.0f}, {820.0f, 150.0f}), "",
                                  W::kTitle, C::kAccent);
  screen.resultText = rating;
  Hidden(rating.gameObject());

  engine::GameObject& earned = W::Node(world, "earnCoins", card, HudRect::At(kTop, {0.0f, -625.0f}, {620.0f, 130.0f}));
  W::Picture(world, hud_names::kCoinIcon, earned.transform(), HudRect::Centered({-170.0f, 0.0f}, {116.0f, 116.0f}), engine::SpriteAtlas::kCoin,
             C::kWhite);
  screen.coinText = W::Label(world, "coinText", earned.transform(), HudRect::Centered({60.0f, 0.0f}, {340.0f, 130.0f}),
                             "+0", W::kTitle, kDarkGold);
  // Hiding the group hides the coin and the amount together, so they appear as one.
  screen.earnCoins = Hidden(earned);
}

void BuildBar(engine::World& world, engine::Transform& root, LevelComplete& screen) {
  engine::GameObject& barObject = W::Node(world, "_Slider", root, HudRect::Centered({0.0f, -190.0f}, {270.0f, 270.0f}));
  // The bar object carries the dark shape itself and the coloured fill is its child, so the fill
  // is drawn over the shape and hides it bit by bit.
  engine::Image& silhouette = barObject.AddComponent<engine::Image>();
  silhouette.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
  engine::Slider& bar = barObject.AddComponent<engine::Slider>();
  engine::Image& fill = W::Picture(world, hud_names::kFill, barObject.transform(), HudRect::Fill(), "", C::kWhite);
  // The fill colours the animal in from its feet up.
  fill.fillMethod = engine::UiFillMethod::Vertical;
  // Origin 0 is the bottom edge. It has to agree with the slider's bottom-to-top direction set
  // next, or the picture would fill from the wrong end.
  fill.fillOrigin = 0;
  bar.SetDirection(engine::Slider::Direction::BottomToTop);
  bar.SetFillRect(fill.GetComponent<engine::RectTransform>());
  screen._Slider = bar;
  screen.sliderFillImage = fill;
  Hidden(barObject);

  engine::Text& percent =
      W::Label(world, "progressText", root, HudRect::Centered({0.0f, -375.0f}, {860.0f, 90.0f}), "", W::kBody, C::kInk);
  screen.progressText = percent;
  Hidden(percent.gameObject());
}

void BuildUnlock(engine::World& world, engine::Transform& root, LevelComplete& screen) {
  engine::Text& caption = W::Label(world, "unlockText", root, HudRect::Centered({0.0f, 480.0f}, {1000.0f, 200.0f}),
                                   kUnlockCaption, W::kTitle, C::kAccent);
  // Shrunk as well as hidden: the caption has to be both activated and scaled up to be seen.
  caption.transform().SetLocalScale(kShrunk);
  screen.unlockText = Hidden(caption.gameObject());
  // Stays active, unlike its neighbours: with an empty string it draws nothing until a text is
  // set.
  screen.animalUnlockText = W::Label(world, "animalUnlockText", root,
                                     HudRect::Centered({0.0f, -255.0f}, {900.0f, 110.0f}), "", W::kHeading, C::kInk);

  engine::Button& claim =
      W::PushButton(world, "claimButton", root, HudRect::Centered({0.0f, -520.0f}, {600.0f, 150.0f}), UIManager::kClaimText,
                    C::kAccent, W::kHeading);
  screen.claimButton = Hidden(claim.gameObject());
  engine::Button& decline = W::PushButton(world, "loseText", root, HudRect::Centered({0.0f, -680.0f}, {420.0f, 110.0f}),
                                          UIManager::kNoThanksText, C::kMuted, W::kCaption);
  // The claim asks for a video and the decline closes the celebration: both bound with the
  // scene's other buttons.
  screen.loseText = Hidden(decline.gameObject());
}

void BuildButtons(engine::World& world, engine::Transform& root, UIManager& ui, LevelComplete& screen,
                  HudHandles& hud) {
  // The face is put together from three parts below, so the button's own caption is empty. The
  // button spans -570 to -730 and the celebration's decline -625 to -735, so the two cannot be
  // shown at the same time without overlapping.
  engine::Button& triple = W::PushButton(world, "doubleCoinButton", root,
                                         HudRect::Centered({0.0f, -650.0f}, {660.0f, 160.0f}), "", C::kAccent);
  engine::Transform& face = triple.transform();
  W::Label(world, "Times", face, HudRect::Centered({-205.0f, 0.0f}, {200.0f, 150.0f}), "x3", W::kHeading, C::kWhite);
  W::Picture(world, hud_names::kCoinIcon, face, HudRect::Centered({-45.0f, 0.0f}, {110.0f, 110.0f}), engine::SpriteAtlas::kCoin, C::kWhite);
  screen.doublecoinText = W::Label(world, "doublecoinText", face, HudRect::Centered({150.0f, 0.0f}, {260.0f, 150.0f}),
                                   "0", W::kHeading, C::kWhite);
  screen.doubleCoinButton = Hidden(triple.gameObject());

  engine::Button& next =
      W::PushButton(world, std::string(UIManager::kContinueButtonName), root,
                    HudRect::Centered({0.0f, -860.0f}, {560.0f, 150.0f}), UIManager::kContinueButtonText, C::kGo, W::kHeading);
  next.shortcutGroup = std::string(engine::Button::kMainGroup);
  screen.continueButton = Hidden(next.gameObject());
  // Two handles to one button: the screen keeps the object to show it, the HUD handles keep the
  // button so that its click can be bound elsewhere.
  hud.continueButton = next;

  // The new-animal video button of the main page's unlock; shown by nothing yet.
  engine::Button& video = W::PushButton(
      world, "watchVideoButton", root, HudRect::Centered({0.0f, -650.0f}, {640.0f, 170.0f}), "WATCH VIDEO", C::kAccent);
  ui.watchVideoButton = Hidden(video.gameObject());
}

// The new-skin offer: a small button at the top opens a panel that offers a skin of the screen's
// animal by video, with the decline coming later.
void BuildSkinPanel(engine::World& world, engine::Transform& root, LevelComplete& screen, HudHandles& hud) {
  // Not hidden by itself, so it appears together with the screen, while the panel it opens stays
  // closed.
  engine::Button& offer = W::PushButton(world, "skinOfferButton", root,
                                        HudRect::At({1.0f, 1.0f}, {-180.0f, -170.0f}, {300.0f, 120.0f}), "NEW SKIN",
                                        C::kAccent, W::kCaption);
  hud.skinOfferButton = offer;
  // Made after the bar, the celebration and the buttons, so the open panel is drawn over them.
  engine::Image& panel = W::Picture(world, "newSkinPanel", root,
                                    HudRect::Centered({0.0f, 120.0f}, {860.0f, 980.0f}), engine::SpriteAtlas::kPanel, C::kCard, true);
  engine::Transform& p = panel.transform();
  W::Label(world, hud_names::kTitle, p, HudRect::At(kTop, {0.0f, -110.0f}, {800.0f, 130.0f}), "NEW SKIN!", W::kHeading, C::kInk);
  // The offer fills in the animal and its next skin when the screen shows.
  engine::Image& preview =
      W::Picture(world, hud_names::kPreview, p, HudRect::Centered({0.0f, 60.0f}, {400.0f, 400.0f}), "", C::kWhite);
  engine::Text& name = W::Label(world, "AnimalName", p, HudRect::Centered({0.0f, 310.0f}, {760.0f, 100.0f}), "",
                                W::kBody, C::kInk);
  engine::Button& claim = W::PushButton(world, "skinClaimButton", p,
                                        HudRect::Centered({0.0f, -250.0f}, {560.0f, 150.0f}), UIManager::kClaimText,
                                        C::kGo, W::kHeading);
  // The claim and the decline are hidden separately from the panel, so opening the panel alone
  // shows neither of them.
  screen.skinClaimButton = Hidden(claim.gameObject());
  engine::Button& decline = W::PushButton(world, "lossSkinButton", p,
                                          HudRect::Centered({0.0f, -410.0f}, {420.0f, 110.0f}),
                                          UIManager::kNoThanksText, C::kMuted, W::kCaption);
  screen.lossSkinButton = Hidden(decline.gameObject());
  panel.transform().SetLocalScale(kShrunk);
  screen.newSkinPanel = Hidden(panel.gameObject());
  // Sits on the button and not on the panel: the panel is inactive until it is opened, and a
  // component there could not fill in the offer when the screen shows.
  SkinOffer& chooser = offer.gameObject().AddComponent<SkinOffer>();
  chooser.screen = screen;
  chooser.preview = preview;
  chooser.caption = name;
}

}  // namespace

// Needs ui.mainCanvas. The root is hidden as the very last step, after the helpers have attached
// their parts to it.
void HudLevelComplete::Build(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::GameObject& root = W::Node(world, "levelComplete", ui.mainCanvas->transform(), HudRect::Fill());
  engine::Transform& t = root.transform();
  LevelComplete& screen = root.AddComponent<LevelComplete>();
  screen.coinAddPerStar = kCoinAddPerStar;
  screen.unlockAnimalText = std::string(kUnlockMessage);
  screen._SliderManager = SliderLooks();

  // Children 0 to 2 in this order: the card is child 2.
  screen.bg = W::Picture(world, "bg", t, HudRect::Fill(), "", kBackdrop, true);
  // The node is just a hub to turn about; the rays reach far beyond its 10 by 10 size.
  engine::GameObject& rays = W::Node(world, "ps", t, HudRect::Centered({0.0f, 0.0f}, {10.0f, 10.0f}));
  for (int i = 0; i < kRays; ++i) {
    engine::Image& ray =
        W::Picture(world, "Ray", rays.transform(), HudRect::Centered({0.0f, 0.0f}, kRaySize), "", kRay);
    // Steps of 180 / 12 = 15 degrees, from 0 to 165. Half a turn is enough because each bar sticks
    // out on both sides of the hub.
    ray.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f * static_cast<float>(i) / kRays});
  }
  // A full turn ends in the pose it began with, and the linear ease keeps the speed the same
  // across the seam, at 15 degrees a second, so the loop shows no jerk.
  engine::Tween::RotateBy(rays, {0.0f, 0.0f, 1.0f}, 360.0f, kRayTurnSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::Loop);
  screen.ps = Hidden(rays);
  engine::Image& card =
      W::Picture(world, hud_names::kCard, t, HudRect::Centered({0.0f, kCardY}, {940.0f, kCardHeight}), engine::SpriteAtlas::kPanel, C::kCard);
  BuildCard(world, card.transform(), screen);

  // The bar follows the card so that it is drawn over it. The card reaches from 100 - 570 = -470
  // to 670, which leaves the bar (-325 to -55) and its text (-420 to -330) inside its lower part.
  BuildBar(world, t, screen);
  BuildUnlock(world, t, screen);
  BuildButtons(world, t, ui, screen, hud);
  BuildSkinPanel(world, t, screen, hud);

  root.transform().SetLocalScale(kShrunk);
  ui.levelComplete = Hidden(root);
}

void HudLevelComplete::BuildCoinFly(engine::World& world, UIManager& ui) {
  // Coins pop up around the earned gold and fly into the gold counter's coin, over everything.
  engine::GameObject& area = W::Node(world, "CoinArea", ui.mainCanvas->transform(),
                                     HudRect::Centered({0.0f, kCardY - 40.0f}, {760.0f, 320.0f}));
  engine::GameObject& holder = world.CreateObject("CoinAnimator", &ui.mainCanvas->transform());
  // Fields are set before the creation hook runs: it sizes the area from them.
  holder.SetActive(false);
  PELLORA::CoinAnimator& coins = holder.AddComponent<PELLORA::CoinAnimator>();
  coins._canvas = ui.mainCanvas;
  // The counter's coin is looked up by the shared name, so renaming it on either side breaks the
  // link. Without a counter or a coin in it the destination stays unset and the rest is still
  // built.
  if (ui.goldGO)
    if (engine::Transform* icon = ui.goldGO->transform().Find(hud_names::kCoinIcon)) coins._destination = icon->gameObject();
  // Centred at 100 - 40 = 60, close to the earned gold, which hangs 625 below the card's top at
  // 670, so at about 45.
  coins._customArea = area.GetComponent<engine::RectTransform>();
  coins._useCustomArea = true;
  coins._coinSprite = engine::SpriteAtlas::kCoin;
  coins._size = {96.0f, 96.0f};
  coins._shouldBeInsideTheArea = true;
  coins._timeToReachDestination = 0.45f;
  // New settings belong above this line, since activation is what lets the component read them.
  holder.SetActive(true);
}

}  // namespace content
