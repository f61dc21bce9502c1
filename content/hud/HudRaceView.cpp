#include "content/hud/HudRaceView.h"

#include <string>
#include <string_view>

#include "content/hud/ButtonRow.h"
#include "content/hud/HudColors.h"
#include "content/hud/HudNames.h"
#include "content/hud/HudProgressRange.h"
#include "content/hud/HudWidgets.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "racers/AnimalNames.h"
#include "screens/UIManager.h"

namespace content {

namespace {

using W = HudWidgets;
using C = HudColors;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr float kRowBottomMargin = 40.0f;  // canvas units between the lowest row and the screen edge
constexpr float kRowPitch = 212.0f;        // room for a pressed button (200 × 1.05) and a gap
constexpr int kButtonsPerRow = 5;
constexpr glm::vec2 kIconSize{170.0f, 170.0f};
// A rival's mark on the progress bar: a dot in its colour on a white ring, smaller than the
// start and finish marks, so it reads as a racer, not an end.
constexpr glm::vec2 kRivalRing{58.0f, 58.0f};
constexpr glm::vec2 kRivalDot{42.0f, 42.0f};
constexpr float kPadHeight = 900.0f;
constexpr float kPadTravel = 220.0f;  // canvas units of drag for a full steer
// The shortcut group of the animal buttons: the digit keys tap them from the left.
constexpr std::string_view kAnimalGroup = "animal";

// A hint label on a dark pill of its own, so it reads over the race; hidden.
engine::Text& Hint(engine::World& world, std::string name, engine::Transform& parent, float y) {
  engine::Image& pill =
      W::Picture(world, std::move(name), parent, HudRect::Centered({0.0f, y}, {1000.0f, 190.0f}), engine::SpriteAtlas::kButton, C::kPill);
  engine::Text& label = pill.gameObject().AddComponent<engine::Text>();
  label.fontSize = W::kHeading;
  label.color = C::kWhite;
  label.bold = true;
  pill.gameObject().SetActive(false);
  return label;
}

}  // namespace

void HudRaceView::BuildRaceView(engine::World& world, UIManager& ui, HudHandles& hud) {
  engine::GameObject& view = W::Node(world, "inGame", ui.mainCanvas->transform(), HudRect::Fill());
  ui.inGame = view;
  BuildProgressBar(world, ui, hud, view.transform());
  BuildAnimalButtons(world, ui, view.transform());
  BuildHints(world, ui, hud, view.transform());
  view.SetActive(false);
}

void HudRaceView::BuildProgressBar(engine::World& world, UIManager& ui, HudHandles& hud, engine::Transform& parent) {
  engine::Image& track =
      W::Picture(world, "_Slider", parent, HudRect::At(kTop, {0.0f, -130.0f}, {820.0f, 60.0f}), engine::SpriteAtlas::kButton, C::kTrack);
  engine::Image& fill = W::Picture(world, hud_names::kFill, track.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kGold);
  fill.fillMethod = engine::UiFillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  engine::Slider& bar = track.gameObject().AddComponent<engine::Slider>();
  bar.SetFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
  // A course is a few hundred metres; the real end is set from the finish line.
  bar.SetMaxValue(500.0f);
  ui._Slider = bar;
  hud.progressRange = track.gameObject().AddComponent<HudProgressRange>();
  // Start and finish marks at the ends.
  W::Picture(world, "Start", track.transform(), HudRect::At({0.0f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}), engine::SpriteAtlas::kCircle,
             C::kBlue);
  W::Picture(world, "Finish", track.transform(), HudRect::At({1.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), engine::SpriteAtlas::kStar,
             C::kGold);
  // Placeholder colours until the scene gives each dot its racer's tint.
  ui.rivalMarks.clear();
  hud.rivalDots.clear();
  for (const glm::vec4& color : {C::kDanger, C::kGo}) {
    const std::string name = "Rival" + std::to_string(ui.rivalMarks.size() + 1) + "Mark";
    engine::Image& ring = W::Picture(world, name, track.transform(), HudRect::At({0.0f, 0.5f}, {0.0f, 0.0f}, kRivalRing),
                                     engine::SpriteAtlas::kCircle, C::kWhite);
    engine::Image& dot = W::Picture(world, "Dot", ring.transform(), HudRect::Centered({0.0f, 0.0f}, kRivalDot),
                                    engine::SpriteAtlas::kCircle, color);
    ui.rivalMarks.push_back({{}, ring.gameObject().GetComponent<engine::RectTransform>()});
    hud.rivalDots.push_back(dot);
  }
}

void HudRaceView::BuildAnimalButtons(engine::World& world, UIManager& ui, engine::Transform& parent) {
  // The row's bottom edge is the margin; its rows grow upwards.
  HudRect rowRect = HudRect::BottomBand(0.0f, 2.0f * kRowPitch);
  rowRect.pivot = glm::vec2(0.5f, 0.0f);
  rowRect.position = glm::vec2(0.0f, kRowBottomMargin);
  engine::GameObject& rowObject = W::Node(world, "AnimalButtons", parent, rowRect);
  ButtonRow& row = rowObject.AddComponent<ButtonRow>();
  row.cellSize = glm::vec2(kRowPitch);
  row.maxPerRow = kButtonsPerRow;

  if (auto* system = world.GetSystem<engine::UiSystem>()) system->shortcutGroups.digits = std::string(kAnimalGroup);
  ui.animalButtons.clear();
  for (int i = 0; i < kAnimalCount; ++i) {
    const std::string name(AnimalName(static_cast<Animals>(i)));
    engine::Image& tile = W::Picture(world, name + "Button", rowObject.transform(),
                                     HudRect::Centered({0.0f, 0.0f}, kAnimalButtonSize), engine::SpriteAtlas::kButton, C::kAnimalTile);
    // The icon sprites are named after the animals.
    W::Picture(world, "Icon", tile.transform(), HudRect::Centered({0.0f, 0.0f}, kIconSize), name, C::kWhite);
    engine::Button& button = tile.gameObject().AddComponent<engine::Button>();
    button.shortcutGroup = std::string(kAnimalGroup);
    // The current form's button is told by its size, not faded out.
    button.disabledColor = C::kWhite;
    tile.transform().SetLocalScale(glm::vec3(kAnimalRestScale));
    tile.gameObject().SetActive(false);
    ui.animalButtons.push_back(button);
  }
  // Every racer starts as a Leopard: its button is the current one.
  engine::Button& leopard = *ui.animalButtons[static_cast<size_t>(AnimalIndex(Animals::Leopard))];
  leopard.interactable = false;
  leopard.transform().SetLocalScale(glm::vec3(kAnimalPressedScale));
  ui.currentAnimalButton = leopard;
}

void HudRaceView::BuildHints(engine::World& world, UIManager& ui, HudHandles& hud, engine::Transform& parent) {
  hud.huntingText = Hint(world, "huntingText", parent, 420.0f);
  ui.tutorialText = Hint(world, "tutorialText", parent, 180.0f);
  engine::Image& hand =
      W::Picture(world, "handImage", parent, HudRect::Centered({0.0f, 0.0f}, {170.0f, 170.0f}), engine::SpriteAtlas::kHand, C::kWhite);
  hand.gameObject().SetActive(false);
  ui.handImage = hand.gameObject();
  hud.handImage = hand;
}

void HudRaceView::BuildTouchPad(engine::World& world, UIManager& ui, HudHandles& hud) {
  HudRect padRect = HudRect::BottomBand(0.0f, kPadHeight);
  padRect.pivot = glm::vec2(0.5f, 0.0f);
  engine::GameObject& pad = W::Node(world, "touchPad", ui.mainCanvas->transform(), padRect);
  engine::VirtualJoystick& stick = pad.AddComponent<engine::VirtualJoystick>();
  stick.radius = kPadTravel;
  W::Picture(world, hud_names::kGroove, pad.transform(), HudRect::At({0.5f, 0.0f}, {0.0f, 300.0f}, {760.0f, 44.0f}), engine::SpriteAtlas::kButton,
             C::kPill);
  engine::Image& knob = W::Picture(world, "Knob", pad.transform(),
                                   HudRect::At({0.5f, 0.0f}, {0.0f, 300.0f}, {170.0f, 170.0f}), engine::SpriteAtlas::kCircle, C::kWhite);
  stick.handle = knob.gameObject().GetComponent<engine::RectTransform>();
  W::Label(world, hud_names::kCaption, pad.transform(), HudRect::At({0.5f, 0.0f}, {0.0f, 470.0f}, {900.0f, 90.0f}),
           "DRAG TO STEER", W::kBody, C::kWhite);
  pad.SetActive(false);
  ui.touchPad = pad;
  hud.joystick = stick;
}

}  // namespace content
