/*
 * Builds the feeding screen once under the UI manager's canvas and hands its widgets to a single
 * FoodManager component. Build creates that component first, then the food button on the main
 * page, then the panel with its bar, food buttons and wish balloon, storing references in the
 * component's fields as it goes. Clicks run back the other way: each handler holds a Ref to the
 * component and calls one of its methods if it still exists. The mystery food has a second path,
 * an animation controller that waits on a flag and raises named events on the way.
 */
#include "content/hud/HudFeeding.h"

#include <memory>

#include "care/FoodManager.h"
#include "care/MystryFoods.h"
#include "content/hud/FoodPictures.h"
#include "content/hud/HudColors.h"
#include "content/hud/HudNames.h"
#include "content/hud/HudWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UIManager.h"

namespace content {

namespace {

using W = HudWidgets;
using C = HudColors;

// Anchors are fractions of the parent with y = 1 at the top, so this is the middle of the bottom
// edge.
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr float kMysteryFeedSeconds = 1.2f;
constexpr float kMysterySoundAt = 0.15f;

// Idle until "Feed"; the feed clip lifts the mystery food towards the animal, sounds on the way
// and serves it at its end; clearing "Feed" brings the picture back.
std::shared_ptr<const engine::AnimatorController> MysteryController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddBool(std::string(FoodManager::kFeedParameter));
  // Idle writes the rest pose itself: without it the picture would stay where the feed clip left
  // it, 700 units up.
  controller->AddState("Idle", engine::AnimationClip("Idle", 0.0f, true).SetSampler([](engine::Transform& root, float) {
    root.SetLocalPosition(glm::vec3(0.0f));
    root.SetLocalScale(glm::vec3(1.0f));
  }));
  engine::AnimationClip feed("Feed", kMysteryFeedSeconds, false);
  // The second event sits at the very end of the clip, so a change of the clip's length moves the
  // serving with it.
  feed.AddEvent(kMysterySoundAt, "PlaySound").AddEvent(kMysteryFeedSeconds, "OnEatFood");
  // Here t is the share of the clip played, 0 to 1, not seconds. The height grows evenly while the
  // scale swells and returns: at t = 0.5 the picture is 350 up at scale 1 + 0.6 * 0.25 * 4 * 0.5 =
  // 1.3, and at both ends the scale is 1.
  feed.SetSampler([](engine::Transform& root, float t) {
    root.SetLocalPosition(glm::vec3(0.0f, 700.0f * t, 0.0f));
    root.SetLocalScale(glm::vec3(1.0f + 0.6f * t * (1.0f - t) * 4.0f * 0.5f));
  });
  controller->AddState("Feed", std::move(feed));
  // Both transitions test the same flag, so a finished feed keeps its last pose until the flag is
  // cleared.
  controller->AddTransition("Idle", "Feed").If(FoodManager::kFeedParameter);
  controller->AddTransition("Feed", "Idle").IfNot(FoodManager::kFeedParameter);
  return controller;
}

// The call is a plain function pointer, so the lambdas passed in can capture nothing and get the
// component as their argument. An empty button reference is skipped.
void Bind(const engine::Ref<engine::Button>& button, const engine::Ref<FoodManager>& food, void (*call)(FoodManager&)) {
  if (engine::Button* b = button.get())
    b->onClick.Add([food, call] {
      if (FoodManager* f = food.get()) call(*f);
    });
}

}  // namespace

// Needs hud.ui with its mainCanvas and mainPagePanel already set, since they are used straight
// away.
FoodManager& HudFeeding::Build(engine::World& world, HudHandles& hud) {
  UIManager& ui = *hud.ui;
  engine::Transform& canvas = ui.mainCanvas->transform();
  // The component lives on its own object outside the panel, so hiding the panel does not switch
  // it off.
  FoodManager& food = world.CreateObject("FoodManager").AddComponent<FoodManager>();
  const engine::Ref<FoodManager> self(food);

  // On the main page, top centre between the toggles and the gold counter: the bottom belongs to
  // the upgrade row, the middle to the title and the racers.
  engine::Button& open =
      W::PushButton(world, "foodButton", ui.mainPagePanel->transform(),
                    HudRect::At({0.5f, 1.0f}, {0.0f, -95.0f}, {250.0f, 110.0f}), "FEED", C::kGo, W::kCaption);
  engine::Image& badge =
      W::Picture(world, "notificationIcon", open.transform(),
                 HudRect::At({1.0f, 1.0f}, {-10.0f, -10.0f}, {60.0f, 60.0f}), engine::SpriteAtlas::kCircle, C::kDanger);
  badge.gameObject().SetActive(false);
  food.notificationIcon = badge.gameObject();
  // The tutorial's hand on the food button: it pulses the button through its parent.
  engine::Image& hand =
      W::Picture(world, "tutorialHand", open.transform(), HudRect::Centered({120.0f, -90.0f}, {150.0f, 150.0f}),
                 engine::SpriteAtlas::kHand, C::kWhite);
  hand.gameObject().SetActive(false);
  food.tutorialHand = hand.gameObject();

  engine::GameObject& panel = W::Node(world, "foodPanel", canvas, HudRect::Fill());
  // Zero scale here and the switch-off at the end of Build both hide the panel: showing it takes
  // activating and scaling up.
  panel.transform().SetLocalScale(glm::vec3(0.0f));
  food.foodPanel = panel;
  engine::Transform& root = panel.transform();
  engine::Image& band = W::Picture(world, "Band", root, HudRect::BottomBand(410.0f, 820.0f), "", C::kPill, true);
  engine::Transform& sheet = band.transform();

  food.animalNameText =
      W::Label(world, "animalNameText", sheet, HudRect::At({0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 110.0f}), "",
               W::kHeading, C::kWhite);
  engine::GameObject& barNode =
      W::Node(world, "levelSlider", sheet, HudRect::At({0.5f, 1.0f}, {0.0f, -180.0f}, {760.0f, 60.0f}));
  // Siblings are drawn in the order they are made: background, fill, then the number on top.
  W::Picture(world, "Background", barNode.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kMuted);
  engine::Image& fill =
      W::Picture(world, hud_names::kFill, barNode.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kGo);
  auto& slider = barNode.AddComponent<engine::Slider>();
  slider.SetFillRect(fill.gameObject().GetComponent<engine::RectTransform>());
  slider.SetMaxValue(FoodManager::kFullBar);
  food.levelSlider = slider;
  food.sliderValueText =
      W::Label(world, "sliderValueText", barNode.transform(), HudRect::Fill(), "0", W::kCaption, C::kWhite);

  food.previousButton = W::PushButton(world, "previousButton", sheet,
                                      HudRect::At({0.0f, 1.0f}, {110.0f, -180.0f}, {150.0f, 110.0f}), "<", C::kBlue);
  food.nextButton = W::PushButton(world, "nextButton", sheet,
                                  HudRect::At({1.0f, 1.0f}, {-110.0f, -180.0f}, {150.0f, 110.0f}), ">", C::kBlue);

  // Food buttons: the two foods with their prices, then the mystery food.
  const struct {
    const char* name;
    // Offset from the sheet's bottom centre. Buttons 280 wide at a pitch of 330 leave gaps of 50.
    float x;
    const char* caption;
  } kFoods[] = {{"FirstFood", -330.0f, "1000"}, {"SecondFood", 0.0f, "1500"}, {"MystryFood", 330.0f, "VIDEO"}};
  // Row order becomes the index in both foodImage and foodButtons, so the mystery food's row has
  // to stay at kMysteryFoodIndex and the bindings below have to follow the same order.
  for (const auto& f : kFoods) {
    engine::Button& button =
        W::PushButton(world, f.name, sheet, HudRect::At(kBottom, {f.x, 300.0f}, {280.0f, 280.0f}), "", C::kBlue);
    food.foodImage.push_back(W::Picture(world, "foodImage", button.transform(),
                                        HudRect::Centered({0.0f, 25.0f}, {170.0f, 170.0f}), FoodPictures::kMysteryFood,
                                        C::kWhite));
    W::Label(world, hud_names::kPrice, button.transform(), HudRect::Centered({0.0f, -100.0f}, {260.0f, 70.0f}),
             f.caption, W::kCaption, C::kWhite);
    food.foodButtons.push_back(button);
  }
  engine::Transform& mystery = food.foodButtons[FoodManager::kMysteryFoodIndex]->transform();
  engine::Image& mysteryHand =
      W::Picture(world, "tutorialHandFoodButton", mystery, HudRect::Centered({90.0f, -110.0f}, {150.0f, 150.0f}),
                 engine::SpriteAtlas::kHand, C::kWhite);
  mysteryHand.gameObject().SetActive(false);
  food.tutorialHandFoodButton = mysteryHand.gameObject();
  // The mystery food's own picture plays the feed animation.
  engine::GameObject& flight = food.foodImage[FoodManager::kMysteryFoodIndex]->gameObject();
  auto& animator = flight.AddComponent<engine::Animator>();
  animator.SetController(MysteryController());
  // The feed is served by an event of the clip, so the clip has to keep running even when the
  // picture is out of view.
  animator.SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
  flight.AddComponent<MystryFoods>().mystryFood = animator;
  food.mystryFood = animator;

  W::PushButton(world, "backButton", sheet, HudRect::At({1.0f, 1.0f}, {-110.0f, 60.0f}, {180.0f, 100.0f}), "BACK",
                C::kMuted, W::kCaption)
      .onClick.Add([self] {
        // The same method as the food button's, so one call both opens and closes the panel.
        if (FoodManager* f = self.get()) f->OnClickFood();
      });

  // The wish balloon over the animal.
  engine::Image& balloon =
      W::Picture(world, "dialogueBalloon", root, HudRect::At({0.5f, 1.0f}, {260.0f, -520.0f}, {230.0f, 230.0f}),
                 engine::SpriteAtlas::kCircle, C::kWhite);
  food.dialogueBalloon = balloon;
  food.dialogueImage =
      W::Picture(world, "dialogueImage", balloon.transform(), HudRect::Centered({0.0f, 0.0f}, {150.0f, 150.0f}),
                 FoodPictures::kMysteryFood, C::kWhite);

  open.onClick.Add([self] {
    if (FoodManager* f = self.get()) f->OnClickFood();
  });
  Bind(food.previousButton, self, [](FoodManager& f) { f.OnChangeAnimal(false); });
  Bind(food.nextButton, self, [](FoodManager& f) { f.OnChangeAnimal(true); });
  // The flag picks the food: true for the first button, false for the second.
  Bind(food.foodButtons[0], self, [](FoodManager& f) { f.OnFeedAnimal(true); });
  Bind(food.foodButtons[1], self, [](FoodManager& f) { f.OnFeedAnimal(false); });
  Bind(food.foodButtons[2], self, [](FoodManager& f) { f.OnSpecialFood(); });
  panel.SetActive(false);
  return food;
}

}  // namespace content
