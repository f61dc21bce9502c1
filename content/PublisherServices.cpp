/*
 * Fills the game scene with the publisher's components and wires their buttons. Build first
 * creates the components that need no HUD, copying the app token and banner id into two of them
 * when the settings exist. It then needs both the UI manager and the canvas, and stops early if
 * either is empty. The sequence test and the consent component come last, each tied to its buttons
 * by click handlers that look their target up again when they run.
 */
#include "content/PublisherServices.h"

#include <string>

#include "content/hud/HudColors.h"
#include "content/hud/HudRect.h"
#include "content/hud/HudWidgets.h"
#include "engine/ui/Button.h"
#include "screens/UIManager.h"
#include "services/AdjustExample.h"
#include "services/AppTrackingTransparency.h"
#include "services/BannerAds.h"
#include "services/Custom_Max_AB_Test.h"
#include "services/GDPRConcent.h"
#include "services/TamberkitManager.h"
#include "utilities/GameSettings.h"

namespace content {

namespace {

using W = HudWidgets;
using C = HudColors;

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
// Measured from the page's top centre, so negative is downwards. With a step of 170 and buttons
// 150 wide, 20 units stay free between neighbours.
constexpr float kSequenceButtonY = -1310.0f;
constexpr float kSequenceButtonStep = 170.0f;

}  // namespace

void PublisherServices::Build(engine::World& world, const HudHandles& hud) {
  world.CreateObject("TamberkitManager").AddComponent<TamberkitManager>();
  // The ids and tokens come from the settings; the desktop build takes the Android ones.
  const PELLORA::GameSettings* settings = PELLORA::GameSettings::Instance();
  auto& adjust = world.CreateObject("AdjustExample").AddComponent<AdjustExample>();
  // With no settings the token keeps the component's own default, and the component is created all
  // the same.
  if (settings) adjust.androidAppToken = settings->attributionAppToken;
  world.CreateObject("AppTrackingTransparency").AddComponent<PELLORA::AppTrackingTransparency>();
  auto& banners = world.CreateObject("BannerAds").AddComponent<PELLORA::BannerAds>();
  if (settings) banners.settings.bannerAdUnitId = settings->appLovinMaxBannerAndroid;

  UIManager* ui = hud.ui.get();
  engine::GameObject* canvas = hud.canvas.get();
  // From here on everything needs a place on the canvas. Leaving now still keeps the four
  // components made above, but gives no sequence test and no consent component.
  if (!ui || !canvas) return;
  engine::Transform* page = &canvas->transform();
  if (engine::GameObject* debugger = ui->tamberDebugger.get()) {
    // The sequence row goes beside the debugger button, under the same parent; the canvas itself
    // serves when there is no debugger or it has no parent.
    if (debugger->transform().parent()) page = debugger->transform().parent();
    if (auto* button = debugger->GetComponent<engine::Button>())
      button->onClick.Add(*button, [] {
        // The manager is looked up at the click, so nothing is captured and a click without a
        // manager does nothing.
        if (TamberkitManager* kit = TamberkitManager::Instance()) kit->OpenDebugger();
      });
  }

  Custom_Max_AB_Test& test = world.CreateObject("Custom_Max_AB_Test").AddComponent<Custom_Max_AB_Test>();
  engine::GameObject& row =
      W::Node(world, "SequenceButtons", *page, HudRect::At(kTop, {0.0f, kSequenceButtonY}, {680.0f, 110.0f}));
  test.buttonsParent = row;
  engine::Ref<Custom_Max_AB_Test> testRef = test;
  for (int i = 0; i < 4; ++i) {
    const std::string text = kSequenceButtons[i];
    // The factor i - 1.5 centres four buttons on the row: x is -255, -85, 85 and 255. The outer
    // edges lie at ±330, inside the row's 680 width.
    engine::Button& button = W::PushButton(
        world, "Sequence" + text, row.transform(),
        HudRect::Centered({(i - 1.5f) * kSequenceButtonStep, 0.0f}, {150.0f, 110.0f}), text, C::kMuted, W::kCaption);
    // Captures its own copies of the reference and the text, because both locals are gone when the
    // click comes.
    button.onClick.Add(button, [testRef, text] {
      if (Custom_Max_AB_Test* t = testRef.get()) t->AB_Operation(text);
    });
    test.testingButtons.emplace_back(button);
  }

  GDPRConcent& consent = world.CreateObject("GDPRConcent").AddComponent<GDPRConcent>();
  engine::Button& privacy =
      W::PushButton(world, "privacyButton", canvas->transform(),
                    HudRect::At(kTopRight, {-170.0f, -110.0f}, {260.0f, 100.0f}), "PRIVACY", C::kMuted, W::kCaption);
  // Starts hidden. The consent component receives the object on the next line, and nothing in this
  // function shows it again.
  privacy.gameObject().SetActive(false);
  consent.privacyButton = privacy.gameObject();
  engine::Ref<GDPRConcent> consentRef = consent;
  privacy.onClick.Add(privacy, [consentRef] {
    if (GDPRConcent* c = consentRef.get()) c->ShowConsentDialog();
  });
}

}  // namespace content
