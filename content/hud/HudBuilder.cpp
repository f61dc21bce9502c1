#include "content/hud/HudBuilder.h"

#include <string>

#include "content/hud/ButtonRow.h"
#include "content/hud/HudColors.h"
#include "content/hud/HudLevelComplete.h"
#include "content/hud/HudNames.h"
#include "content/hud/HudPopups.h"
#include "content/hud/HudRaceView.h"
#include "content/hud/HudToast.h"
#include "content/hud/HudWidgets.h"
#include "content/hud/UpgradeLevels.h"
#include "content/models/SkinLooks.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "racers/AnimalNames.h"
#include "screens/UIManager.h"

namespace content {

namespace {

using W = HudWidgets;
using C = HudColors;

constexpr std::string_view kTitle = "MENAGERIE\nDASH";
constexpr std::string_view kLevelCaption = "LEVEL";
constexpr std::string_view kTapToPlay = "TAP TO PLAY";
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
// The upgrade row's cells and its gap to the screen's bottom edge; the tap-to-play band starts
// just above its three rows.
constexpr glm::vec2 kRowCell{208.0f, 270.0f};
constexpr float kRowMargin = 24.0f;
constexpr float kTapBottom = kRowMargin + 3.0f * kRowCell.y + 6.0f;
constexpr float kTapHeight = 400.0f;

}  // namespace

HudHandles HudBuilder::Build(engine::World& world) {
  HudHandles hud;
  engine::GameObject& canvasObject = world.CreateObject(std::string(kCanvasName));
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  hud.canvas = canvasObject;

  // The revive shrinks the controller's own object to half size, so it sits on an empty child
  // of the canvas rather than on the canvas itself.
  UIManager& ui = world.CreateObject("UIManager", &canvasObject.transform()).AddComponent<UIManager>();
  hud.ui = ui;
  ui.mainCanvas = canvasObject;

  // Drawing order is hierarchy order: the race view and the pad under the pages, the pages
  // under the popups, the message popup on top (toasts are added after it when shown).
  HudRaceView::BuildTouchPad(world, ui, hud);
  HudRaceView::BuildRaceView(world, ui, hud);
  BuildMainPage(world, ui, hud);
  HudPopups::BuildBonusTitle(world, ui);
  // The gold counter over the level-complete screen, which flies coins into it.
  HudPopups::BuildLevelComplete(world, ui, hud);
  BuildGoldCounter(world, ui);
  HudLevelComplete::BuildCoinFly(world, ui);
  HudPopups::BuildGameOver(world, ui);
  HudPopups::BuildBonusPanel(world, ui, hud);
  HudPopups::BuildBonusOffer(world, ui, hud);
  HudPopups::BuildDebugLevelPicker(world, ui, hud);
  HudPopups::BuildMessagePopup(world, ui, hud);
  HudPopups::BuildQuitPrompt(world, ui);
  hud.notification = HudToast::Make();
  return hud;
}

void HudBuilder::BuildMainPage(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::Transform& canvas = ui.mainCanvas->transform();
  engine::GameObject& page = W::Node(world, "mainPagePanel", canvas, HudRect::Fill());
  ui.mainPagePanel = page;
  engine::Transform& root = page.transform();

  BuildToggle(world, root, HudRect::At(kTopLeft, {200.0f, -95.0f}, {340.0f, 110.0f}), "SOUND ON", "SOUND OFF",
              hud.muteButton, hud.soundFaces);
  BuildToggle(world, root, HudRect::At(kTopLeft, {200.0f, -220.0f}, {340.0f, 110.0f}), "BUZZ ON", "BUZZ OFF",
              hud.vibrateButton, hud.vibrationFaces);

  // The title, with a drop shadow so it reads over any sky.
  W::Label(world, "TitleShadow", root, HudRect::At(kTop, {8.0f, -448.0f}, {1000.0f, 300.0f}), kTitle, W::kTitle,
           glm::vec4(C::kInk.x, C::kInk.y, C::kInk.z, 0.55f));
  W::Label(world, hud_names::kTitle, root, HudRect::At(kTop, {0.0f, -440.0f}, {1000.0f, 300.0f}), kTitle, W::kTitle,
           C::kTitle);

  // "LEVEL" over two badges: this level, a bar, the next one.
  engine::GameObject& levels = W::Node(world, "LevelRow", root, HudRect::At(kTop, {0.0f, -760.0f}, {900.0f, 300.0f}));
  engine::Transform& row = levels.transform();
  W::Label(world, "LevelCaption", row, HudRect::Centered({0.0f, 110.0f}, {600.0f, 90.0f}), kLevelCaption, W::kBody,
           C::kWhite);
  W::Picture(world, "LevelBar", row, HudRect::Centered({0.0f, -40.0f}, {200.0f, 28.0f}), engine::SpriteAtlas::kButton,
             C::kWhite);
  engine::Image& current =
      W::Picture(world, "CurrentBadge", row, HudRect::Centered({-210.0f, -40.0f}, {190.0f, 190.0f}),
                 engine::SpriteAtlas::kCircle, C::kBlue);
  ui.currentLevel = W::Label(world, "currentLevel", current.transform(), HudRect::Fill(), "1", W::kHeading, C::kWhite);
  engine::Image& next = W::Picture(world, "NextBadge", row, HudRect::Centered({210.0f, -40.0f}, {190.0f, 190.0f}),
                                   engine::SpriteAtlas::kCircle, C::kMuted);
  ui.nextLevel = W::Label(world, "nextLevel", next.transform(), HudRect::Fill(), "2", W::kHeading, C::kWhite);

  // The band between the upgrade row and the level badges is the tap-to-play button; its prompt
  // pulses inside it, just above the row's top buttons.
  engine::Button& tap =
      W::Node(world, "tapToPlayButton", root,
              HudRect::At({0.5f, 0.0f}, {0.0f, kTapBottom + 0.5f * kTapHeight}, {1040.0f, kTapHeight}))
          .AddComponent<engine::Button>();
  tap.shortcutGroup = std::string(engine::Button::kMainGroup);
  ui.tapToPlayButton = tap.gameObject();
  // The prompt is a picture only: the tap belongs to the big button around it.
  engine::Image& prompt =
      W::Picture(world, "tapToPlay", tap.transform(), HudRect::At({0.5f, 0.0f}, {0.0f, 90.0f}, {760.0f, 160.0f}),
                 engine::SpriteAtlas::kButton, C::kGo);
  W::Label(world, hud_names::kCaption, prompt.transform(), HudRect::Fill(), kTapToPlay, W::kHeading, C::kWhite);
  W::Picture(world, "Hand", prompt.transform(), HudRect::Centered({372.0f, -30.0f}, {130.0f, 130.0f}),
             engine::SpriteAtlas::kHand, C::kWhite);
  hud.tapToPlay = prompt.gameObject();

  BuildUpgradeRow(world, ui, root);

  engine::Button& debugger =
      W::PushButton(world, "tamberDebugger", root, HudRect::At(kTopRight, {-200.0f, -240.0f}, {300.0f, 110.0f}),
                    "DEBUG", C::kMuted, W::kCaption);
  debugger.gameObject().SetActive(false);
  ui.tamberDebugger = debugger.gameObject();
}

void HudBuilder::BuildUpgradeRow(engine::World& world, UIManager& ui, engine::Transform& root) {
  // Up to three rows of five under the tap prompt; the skins show the buttons of the animals with
  // a skin left, and the row packs the shown ones. Each button stacks, bottom up, its price, the
  // preview of the skin it buys and the animal's level.
  constexpr glm::vec2 kButton{196.0f, 258.0f};
  engine::GameObject& panel =
      W::Node(world, "upgradePanel", root, HudRect::BottomBand(kRowMargin + 1.5f * kRowCell.y, 3.0f * kRowCell.y));
  ButtonRow& layout = panel.AddComponent<ButtonRow>();
  layout.cellSize = kRowCell;
  layout.maxPerRow = 5;
  UpgradeLevels& levels = panel.AddComponent<UpgradeLevels>();
  levels.ui = ui;
  panel.SetActive(false);
  ui.upgradePanel = panel;
  for (int a = 0; a < kAnimalCount; ++a) {
    const std::string name(AnimalName(static_cast<Animals>(a)));
    engine::Image& face =
        W::Picture(world, "Upgrade" + name, panel.transform(), HudRect::Centered({0.0f, 0.0f}, kButton),
                   engine::SpriteAtlas::kButton, C::kCard, true);
    face.gameObject().AddComponent<engine::Button>();
    engine::Image& preview =
        W::Picture(world, hud_names::kPreview, face.transform(),
                   HudRect::At({0.5f, 0.0f}, {0.0f, 138.0f}, glm::vec2(SkinLooks::kPreviewSize)), "", C::kWhite);
    levels.labels.push_back(W::Label(world, "Level", face.transform(),
                                     HudRect::At({0.5f, 0.0f}, {0.0f, 229.0f}, {188.0f, 50.0f}),
                                     UpgradeLevels::Caption(0), W::kCaption, C::kInk));
    // Child 0 the gold face, child 1 the video face, then the price, clear of the coin.
    engine::GameObject& price =
        W::Node(world, hud_names::kPrice, face.transform(), HudRect::At({0.5f, 0.0f}, {0.0f, 38.0f}, {190.0f, 64.0f}));
    engine::Image& goldFace =
        W::Picture(world, "GoldFace", price.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kGold);
    W::Picture(world, hud_names::kCoinIcon, goldFace.transform(),
               HudRect::At({0.0f, 0.5f}, {22.0f, 0.0f}, {36.0f, 36.0f}), engine::SpriteAtlas::kCoin, C::kWhite);
    goldFace.gameObject().SetActive(false);
    engine::Image& videoFace =
        W::Picture(world, "VideoFace", price.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kGo);
    W::Label(world, hud_names::kCaption, videoFace.transform(), HudRect::Fill(), "FREE", W::kCaption, C::kWhite);
    videoFace.gameObject().SetActive(false);
    engine::Text& label = W::Label(world, "animalUpgradePrice", price.transform(),
                                   HudRect::At({0.5f, 0.5f}, {20.0f, 0.0f}, {142.0f, 64.0f}), "", W::kCaption, C::kInk);
    face.gameObject().SetActive(false);
    ui.animalUpgradeButtons.push_back(face.gameObject());
    ui.animalUpgradePrice.push_back(label);
    UnlockManager previews;
    previews.name = name;
    for (int skin = 1; skin < SkinLooks::kSkins; ++skin)
      previews._Sprite.push_back(SkinLooks::PreviewName(static_cast<Animals>(a), skin));
    previews._Image = preview;
    ui._UnlockManager.push_back(std::move(previews));
  }
}

void HudBuilder::BuildToggle(engine::World& world, engine::Transform& parent, const HudRect& rect,
                             std::string_view onText, std::string_view offText, engine::Ref<engine::Button>& button,
                             std::vector<engine::Ref<engine::GameObject>>& faces) {
  engine::GameObject& toggle = W::Node(world, std::string(onText.substr(0, onText.find(' '))) + "Toggle", parent, rect);
  button = toggle.AddComponent<engine::Button>();
  const struct {
    std::string_view text;
    glm::vec4 color;
  } kFaces[] = {{onText, C::kBlue}, {offText, C::kMuted}};
  for (const auto& face : kFaces) {
    engine::Image& image = W::Picture(world, std::string(face.text), toggle.transform(), HudRect::Fill(),
                                      engine::SpriteAtlas::kButton, face.color);
    W::Label(world, hud_names::kCaption, image.transform(), HudRect::Fill(), face.text, W::kCaption, C::kWhite);
    // The audio controller shows the face of the stored state.
    image.gameObject().SetActive(false);
    faces.push_back(image.gameObject());
  }
}

void HudBuilder::BuildGoldCounter(engine::World& world, UIManager& ui) {
  engine::Image& pill =
      W::Picture(world, "goldGO", ui.mainCanvas->transform(),
                 HudRect::At(kTopRight, {-230.0f, -110.0f}, {400.0f, 130.0f}), engine::SpriteAtlas::kButton, C::kPill);
  ui.goldGO = pill.gameObject();
  W::Picture(world, hud_names::kCoinIcon, pill.transform(), HudRect::At({0.0f, 0.5f}, {70.0f, 0.0f}, {104.0f, 104.0f}),
             engine::SpriteAtlas::kCoin, C::kWhite);
  ui.goldText = W::Label(world, "goldText", pill.transform(),
                         HudRect::At({0.0f, 0.5f}, {245.0f, 0.0f}, {250.0f, 120.0f}), "0", W::kBody, C::kGold);
}

}  // namespace content
