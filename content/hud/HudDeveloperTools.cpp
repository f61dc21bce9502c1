/*
 * Builds the settings and developer widgets in code and wires their buttons to the components they
 * drive. Build makes a canvas for the panels and controls, but hangs the settings button and the
 * hidden developer trigger on the main page, so ui.mainPagePanel must be filled before it runs.
 * The builders share one Parts struct: each stores references to what it makes and later ones read
 * them back, so the item panel has to exist before the controls that open it. Click handlers hold
 * copies of Ref handles and test them at click time, so a handle that no longer resolves just
 * skips its step.
 */
#include "content/hud/HudDeveloperTools.h"

#include <memory>
#include <string>
#include <vector>

#include "content/hud/DeveloperModeShown.h"
#include "content/hud/HoldTrigger.h"
#include "content/hud/HudColors.h"
#include "content/hud/HudNames.h"
#include "content/hud/HudWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TemplateAsset.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIManager.h"
#include "utilities/DeveloperOptions.h"
#include "utilities/FPSCounter.h"
#include "utilities/GameSettings.h"
#include "utilities/ItemConstants.h"
#include "utilities/ItemManager.h"
#include "utilities/ParticleManager.h"
#include "utilities/PerformanceCounter.h"
#include "utilities/SettingsManager.h"

namespace content {

// Only the data pointers are kept, without a length, so each constant must be null-terminated.
// Every name has three uses below: the key of the item's stored progress, the title and the icon
// sprite.
const char* HudDeveloperTools::kDemoItems[3] = {PELLORA::ItemConstants::Item_Bird.data(),
                                                PELLORA::ItemConstants::Item_Shark.data(),
                                                PELLORA::ItemConstants::Item_Monkey.data()};

namespace {

using W = HudWidgets;
using C = HudColors;
using engine::Ref;

// Over the other canvases: the panels take taps first.
constexpr int kToolsSortOrder = 20;
// Below the tools canvas, so the item backdrop covers the race but not the ITEM, CONFETTI and DEV
// OFF buttons, which can still be tapped while an item is shown.
constexpr int kItemSortOrder = 10;
constexpr glm::vec2 kRowButton{760.0f, 150.0f};
constexpr glm::vec2 kItemPicture{440.0f, 440.0f};
constexpr glm::vec4 kFieldColor{0.93f, 0.94f, 0.97f, 1.0f};
constexpr glm::vec4 kBackdrop{1.0f, 1.0f, 1.0f, 0.9f};

// Returns the object it was given, so a finished panel can be hidden and stored in a reference in
// one statement.
engine::GameObject& HiddenObject(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

engine::GameObject& RootCanvas(engine::World& world, const char* name, int sortOrder) {
  engine::GameObject& object = world.CreateObject(name);
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  return object;
}

// A popup card on a shade, with a title; returns the popup's root.
engine::GameObject& PopupCard(engine::World& world, const char* name, engine::Transform& canvas, glm::vec2 size,
                              std::string_view title) {
  // Shade, card and title are added in drawing order, and callers add their controls to the root
  // afterwards so that these land on top of the card. The title's centre lies 120 units below the
  // card's top edge: a card 1280 high puts it at 640 - 120 = 520, one 900 high at 330.
  engine::GameObject& root = W::Node(world, name, canvas, HudRect::Fill());
  W::Shade(world, hud_names::kShade, root.transform());
  W::Picture(world, hud_names::kCard, root.transform(), HudRect::Centered({0.0f, 0.0f}, size),
             engine::SpriteAtlas::kPanel, C::kCard, true);
  W::Label(world, hud_names::kTitle, root.transform(),
           HudRect::Centered({0.0f, size.y / 2.0f - 120.0f}, {size.x - 80.0f, 130.0f}), title, W::kHeading, C::kAccent);
  return root;
}

// The state is spelled out in the text, for example "SOUND: ON", because the switch keeps the same
// colour in both states.
std::string SwitchCaption(std::string_view what, bool on) { return std::string(what) + (on ? ": ON" : ": OFF"); }

// Rewrites both captions from the stored settings instead of flipping the text, so they cannot
// drift from the real state. Without a GameSettings instance the captions stay as they are, which
// before the first refresh means plain "SOUND" and "HAPTICS".
void RefreshSwitches(const Ref<engine::Button>& sound, const Ref<engine::Button>& vibrate) {
  const PELLORA::GameSettings* settings = PELLORA::GameSettings::Instance();
  if (!settings) return;
  // soundStatus is the pause: on means silent.
  if (engine::Button* b = sound.get())
    if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>())
      label->text = SwitchCaption("SOUND", !settings->soundStatus);
  if (engine::Button* b = vibrate.get())
    if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>())
      label->text = SwitchCaption("HAPTICS", settings->vibrateStatus);
}

void BuildSettings(engine::World& world, UIManager& ui, engine::Transform& canvas, HudDeveloperTools::Parts& parts) {
  PELLORA::SettingsManager& settings = world.CreateObject("SettingsManager").AddComponent<PELLORA::SettingsManager>();
  parts.settings = settings;
  // A child of the main page, so it shows and hides with that page. It takes almost the same spot
  // as the page's inactive DEBUG button, and the two would overlap if both were shown.
  engine::Button& open =
      W::PushButton(world, "SettingsButton", ui.mainPagePanel->transform(),
                    HudRect::At({1.0f, 1.0f}, {-230.0f, -250.0f}, {340.0f, 120.0f}), "SETTINGS", C::kBlue, W::kCaption);
  parts.settingsButton = open;

  engine::GameObject& panel = PopupCard(world, "settingsPanel", canvas, {920.0f, 1280.0f}, "SETTINGS");
  engine::Transform& t = panel.transform();
  const Ref<PELLORA::SettingsManager> manager(settings);
  // The slot points at the Parts field that receives the row's button, so one loop can fill five
  // differently named fields. A new row needs a field of its own there.
  struct Row {
    const char* name;
    const char* caption;
    glm::vec4 color;
    Ref<engine::Button>* slot;
  } rows[] = {
      {"SoundSwitch", "SOUND", C::kBlue, &parts.soundToggle},
      {"VibrateSwitch", "HAPTICS", C::kBlue, &parts.vibrateToggle},
      {"PrivacyPolicy", "PRIVACY POLICY", C::kMuted, &parts.privacyButton},
      {"RateUs", "RATE US", C::kMuted, &parts.appUrlButton},
      {"MoreGames", "MORE GAMES", C::kMuted, &parts.moreGamesButton},
  };
  // The centres run 330, 160, -10, -180, -350. Buttons are 150 high, so a step of 170 leaves gaps
  // of 20. The last row ends at -425 and the close button starts at -445, so a sixth row needs a
  // taller card or a smaller step.
  float y = 330.0f;
  for (const Row& row : rows) {
    *row.slot =
        W::PushButton(world, row.name, t, HudRect::Centered({0.0f, y}, kRowButton), row.caption, row.color, W::kBody);
    y -= 170.0f;
  }
  engine::Button& close = W::PushButton(world, "SettingsCloseButton", t,
                                        HudRect::Centered({0.0f, -520.0f}, {420.0f, 150.0f}), "CLOSE", C::kGo);
  parts.settingsClose = close;
  panel.AddComponent<engine::Popup>().closeButton = close;
  parts.settingsPanel = HiddenObject(panel);

  // Copied only after the loop has filled the slots; taken earlier, these would be empty and the
  // captions would never change. The handlers capture these copies and not parts, which is a local
  // of Build and gone by the time anyone clicks.
  const Ref<engine::Button> sound = parts.soundToggle, vibrate = parts.vibrateToggle;
  const Ref<engine::GameObject> panelRef(panel);
  // The captions are refreshed before the panel appears, so a setting changed elsewhere while it
  // was closed is shown correctly.
  open.onClick.Add(open, [panelRef, sound, vibrate] {
    RefreshSwitches(sound, vibrate);
    if (engine::GameObject* p = panelRef.get()) p->SetActive(true);
  });
  close.onClick.Add(close, [panelRef] {
    if (engine::GameObject* p = panelRef.get()) p->SetActive(false);
  });
  // Toggle first, refresh second: the other way round, the caption would show the state from
  // before the tap.
  parts.soundToggle->onClick.Add(settings, [manager, sound, vibrate] {
    if (PELLORA::SettingsManager* m = manager.get()) m->ToggleSound();
    RefreshSwitches(sound, vibrate);
  });
  parts.vibrateToggle->onClick.Add(settings, [manager, sound, vibrate] {
    if (PELLORA::SettingsManager* m = manager.get()) m->ToggleVibrate();
    RefreshSwitches(sound, vibrate);
  });
  parts.privacyButton->onClick.Add(settings, [manager] {
    if (PELLORA::SettingsManager* m = manager.get()) m->OpenPrivacyPolicy();
  });
  parts.appUrlButton->onClick.Add(settings, [manager] {
    if (PELLORA::SettingsManager* m = manager.get()) m->OpenAppURL();
  });
  parts.moreGamesButton->onClick.Add(settings, [manager] {
    if (PELLORA::SettingsManager* m = manager.get()) m->OpenMoreGames();
  });
}

void BuildDeveloperOptions(engine::World& world, UIManager& ui, engine::Transform& canvas,
                           HudDeveloperTools::Parts& parts) {
  PELLORA::DeveloperOptions& options = world.CreateObject("DeveloperOptions").AddComponent<PELLORA::DeveloperOptions>();
  parts.developer = options;
  const Ref<PELLORA::DeveloperOptions> dev(options);

  // The hidden trigger: an invisible button over the title of the main page.
  engine::Button& trigger = W::Node(world, "DeveloperTrigger", ui.mainPagePanel->transform(),
                                    HudRect::At({0.5f, 1.0f}, {0.0f, -460.0f}, {600.0f, 260.0f}))
                                .AddComponent<engine::Button>();
  // The node has no picture, and without a transition a press gives no visual sign that a button
  // is there.
  trigger.transition = engine::Button::Transition::None;
  parts.hiddenTrigger = trigger;
  // The trigger gets no click handler here; HoldTrigger is handed both the button and the options
  // component and is the only link between them.
  HoldTrigger& hold = trigger.gameObject().AddComponent<HoldTrigger>();
  hold.trigger = trigger;
  hold.options = options;

  engine::GameObject& panel = PopupCard(world, "loginPanel", canvas, {920.0f, 900.0f}, "DEVELOPER");
  engine::Transform& t = panel.transform();
  W::Label(world, hud_names::kCaption, t, HudRect::Centered({0.0f, 180.0f}, {800.0f, 90.0f}), "PASSWORD", W::kCaption,
           C::kInk);
  engine::Image& box = W::Picture(world, "PasswordField", t, HudRect::Centered({0.0f, 50.0f}, {760.0f, 150.0f}),
                                  engine::SpriteAtlas::kButton, kFieldColor, true);
  engine::Text& typed = W::Label(world, "Text", box.transform(), HudRect::Centered({0.0f, 0.0f}, {700.0f, 130.0f}), "",
                                 W::kBody, C::kInk, false, engine::UiTextAlign::Left);
  engine::InputField& field = box.gameObject().AddComponent<engine::InputField>();
  field.masked = true;
  field.characterLimit = 32;
  field.textComponent = typed;
  field.placeholder = "tap to type";
  parts.passwordField = field;
  parts.passwordText = typed;
  // A tap on the box gives it the focus.
  engine::Button& focus = box.gameObject().AddComponent<engine::Button>();
  focus.transition = engine::Button::Transition::None;
  const Ref<engine::InputField> fieldRef(field);
  focus.onClick.Add(focus, [fieldRef] {
    if (engine::InputField* f = fieldRef.get()) f->Focus();
  });

  engine::Button& login =
      W::PushButton(world, "LoginButton", t, HudRect::Centered({-200.0f, -190.0f}, {360.0f, 150.0f}), "LOGIN", C::kGo);
  engine::Button& cancel = W::PushButton(world, "CancelButton", t,
                                         HudRect::Centered({200.0f, -190.0f}, {360.0f, 150.0f}), "CANCEL", C::kMuted);
  parts.loginButton = login;
  parts.cancelButton = cancel;
  // The login button and the field's submit event call the same method, so confirming from the
  // keyboard and tapping LOGIN take the same path.
  login.onClick.Add(options, [dev] {
    if (PELLORA::DeveloperOptions* d = dev.get()) d->OnLoginButtonClick();
  });
  field.onSubmit.Add(options, [dev] {
    if (PELLORA::DeveloperOptions* d = dev.get()) d->OnLoginButtonClick();
  });
  cancel.onClick.Add(options, [dev] {
    if (PELLORA::DeveloperOptions* d = dev.get()) d->OnCancelButtonClick();
  });
  panel.AddComponent<engine::Popup>().closeButton = cancel;

  // Placed on the tools canvas and not on the main page, so it does not vanish when that page is
  // hidden. Its visibility is left to DeveloperOptions, which receives the object below; it is not
  // in the DeveloperModeShown list.
  engine::Button& off =
      W::PushButton(world, "DevModeOffButton", canvas, HudRect::At({0.0f, 1.0f}, {200.0f, -400.0f}, {340.0f, 110.0f}),
                    "DEV OFF", C::kDanger, W::kCaption);
  off.onClick.Add(options, [dev] {
    if (PELLORA::DeveloperOptions* d = dev.get()) d->SwitchOffDeveloperMode();
  });
  parts.devModeOffButton = off;

  // Both objects start hidden and are handed to the options component, which has no other way here
  // to reach the panel, the button and the typed password.
  options._loginPanel = HiddenObject(panel);
  options._devModeOffButton = HiddenObject(off.gameObject());
  options._passwordInputField = field;
}

// One colour of a confetti kind: a child effect, so a kind is a rainbow of several.
void ConfettiColour(engine::World& world, engine::GameObject& parent, const engine::ParticleEffect::Settings& base,
                    const glm::vec4& colour) {
  engine::GameObject& child = world.CreateObject("Confetti", &parent.transform());
  auto& effect = child.AddComponent<engine::ParticleEffect>();
  // The shared settings go in first, since this assignment would overwrite the colours. The end
  // colour is the same tint with zero alpha, so a piece fades out without changing hue.
  effect.settings = base;
  effect.settings.startColor = colour;
  effect.settings.endColor = glm::vec4(colour.x, colour.y, colour.z, 0.0f);
}

engine::Template ConfettiKind(const char* name, engine::ParticleEffect::Settings base, float lifeSeconds) {
  // The lambda runs at each spawn, long after this function has returned, so it captures by value.
  // For the name that copies only the pointer, so callers must pass a string that lives on, such
  // as a literal. The count in base applies to each of the five colours: 14 gives 70 pieces per
  // blast.
  return engine::Template(name, [name, base, lifeSeconds](engine::World& world) -> engine::GameObject& {
    static constexpr glm::vec4 kRainbow[] = {{0.95f, 0.25f, 0.3f, 1.0f},
                                             {1.0f, 0.8f, 0.15f, 1.0f},
                                             {0.25f, 0.85f, 0.35f, 1.0f},
                                             {0.2f, 0.55f, 1.0f, 1.0f},
                                             {0.7f, 0.35f, 0.95f, 1.0f}};
    engine::GameObject& root = world.CreateObject(name);
    for (const glm::vec4& colour : kRainbow) ConfettiColour(world, root, base, colour);
    // Destroying the root takes the colour children with it. For a looping kind this timer is also
    // what ends the effect, so lifeSeconds must not be dropped; for a single burst it should
    // exceed the particle lifetime, as 2.5 does for 1.6.
    world.Destroy(root, lifeSeconds);
    return root;
  });
}

// The three confetti kinds, once per run, in ParticleType order in the folder the manager reads.
void RegisterConfetti() {
  // Resources outlive a single Build, so a second call must not add the kinds again. The test is
  // for an empty folder, so a template registered there earlier by other code would keep all three
  // out.
  if (!engine::Resources::LoadAll<engine::TemplateAsset>(PELLORA::ParticleManager::kFolder).empty()) return;
  engine::ParticleEffect::Settings blast;  // all round, fast, falling
  blast.count = 14;
  blast.lifetime = 1.6f;
  blast.speedMin = 5.0f;
  blast.speedMax = 9.0f;
  blast.gravity = 0.5f;
  blast.spreadDegrees = 180.0f;
  blast.startSize = 0.3f;
  blast.endSize = 0.2f;
  engine::ParticleEffect::Settings directional = blast;  // a narrow jet up and forward
  directional.speedMin = 9.0f;
  directional.speedMax = 13.0f;
  directional.spreadDegrees = 18.0f;
  directional.direction = glm::vec3(0.0f, 1.0f, 0.6f);
  // Starts again from blast, not from the jet, and so inherits only its sizes and spread shape
  // defaults before the values below replace the motion.
  engine::ParticleEffect::Settings shower = blast;  // drifting down from above for a while
  shower.count = 6;
  shower.loop = true;
  shower.duration = 0.25f;
  shower.lifetime = 2.5f;
  shower.speedMin = 0.5f;
  shower.speedMax = 1.5f;
  shower.gravity = 0.15f;
  shower.spreadDegrees = 70.0f;
  shower.direction = glm::vec3(0.0f, -1.0f, 0.0f);
  shower.shapeRadius = 3.0f;
  const std::string folder(PELLORA::ParticleManager::kFolder);
  // The position in the folder is what selects a kind, so keep these three calls in order and add
  // a new kind at the end, together with its enum value.
  engine::Resources::Register(
      std::make_unique<engine::TemplateAsset>(ConfettiKind("ConfettiBlastRainbow", blast, 2.5f)), folder);
  engine::Resources::Register(
      std::make_unique<engine::TemplateAsset>(ConfettiKind("ConfettiDirectionalRainbow", directional, 2.5f)), folder);
  engine::Resources::Register(
      std::make_unique<engine::TemplateAsset>(ConfettiKind("ConfettiShowerRainbow", shower, 5.0f)), folder);
}

engine::Template ItemRays() {
  return engine::Template("ItemRays", [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject("ItemRays");
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Within the labels above and below the picture, which stay under it.
    rect.SetSizeDelta({500.0f, 500.0f});
    object.AddComponent<engine::Image>().sprite = engine::SpriteAtlas::kStar;
    object.GetComponent<engine::Image>()->color = glm::vec4(C::kGold.x, C::kGold.y, C::kGold.z, 0.7f);
    // A full turn every 8 seconds; it ends at the angle where it began, so the loop restarts
    // without a visible jump.
    engine::Tween::RotateBy(object, {0.0f, 0.0f, 1.0f}, 360.0f, 8.0f).SetLoop(engine::LoopType::Loop);
    return object;
  });
}

// Closes the item panel: the backdrop hides and the panels made on the canvas go.
void CloseItemPanel(engine::GameObject& canvas) {
  // Child 0 is the backdrop, which is kept and only hidden; everything after it is an item panel.
  // Counting upwards relies on Destroy leaving the child list unchanged during the loop: if a
  // child left at once, the next would slide into its index and be skipped.
  engine::Transform& t = canvas.transform();
  for (int i = 1; i < t.childCount(); ++i) canvas.world().Destroy(t.GetChild(i).gameObject());
  if (t.childCount() > 0) t.GetChild(0).gameObject().SetActive(false);
}

void BuildItemPanel(engine::World& world, HudDeveloperTools::Parts& parts) {
  // The canvas stays shown (the panel finds it by name); its backdrop shows with a panel.
  engine::GameObject& canvas = RootCanvas(world, HudDeveloperTools::kItemCanvasName, kItemSortOrder);
  parts.itemCanvas = canvas;
  // A pale backdrop so the black silhouette and its labels read over the race; a tap closes it.
  engine::Image& backdrop = W::Picture(world, "ItemBackdrop", canvas.transform(), HudRect::Fill(), "", kBackdrop, true);
  engine::Button& close = backdrop.gameObject().AddComponent<engine::Button>();
  close.transition = engine::Button::Transition::None;
  const Ref<engine::GameObject> canvasRef(canvas);
  close.onClick.Add(close, [canvasRef] {
    if (engine::GameObject* c = canvasRef.get()) CloseItemPanel(*c);
  });
  // Only the backdrop is switched off. It was the first child made on the canvas and has to stay
  // so, because CloseItemPanel and the item button reach it by index 0.
  backdrop.gameObject().SetActive(false);
  PELLORA::ItemManager& items = world.CreateObject("ItemManager").AddComponent<PELLORA::ItemManager>();
  items._autoCreateItem = true;
  items._useItemNameAsTitle = true;
  items._backgroundParticles = ItemRays();
  for (const char* name : HudDeveloperTools::kDemoItems) {
    PELLORA::Item item;
    item._name = name;
    item._title = name;
    item._itemImage = name;  // the animal's icon sprite
    item._itemImageSize = kItemPicture;
    items._items.push_back(std::move(item));
  }
  parts.items = items;
}

void BuildDeveloperControls(engine::World& world, engine::Transform& canvas, HudDeveloperTools::Parts& parts) {
  engine::GameObject& counters =
      W::Node(world, "Counters", canvas, HudRect::At({0.5f, 1.0f}, {0.0f, -330.0f}, {560.0f, 170.0f}));
  W::Picture(world, "Pill", counters.transform(), HudRect::Fill(), engine::SpriteAtlas::kButton, C::kPill);
  engine::Text& fps = W::Label(world, "FPSCounter", counters.transform(),
                               HudRect::Centered({0.0f, 50.0f}, {520.0f, 60.0f}), "", 44.0f, C::kWhite);
  fps.gameObject().AddComponent<PELLORA::FPSCounter>();
  engine::Text& perf = W::Label(world, "PerformanceCounter", counters.transform(),
                                HudRect::Centered({0.0f, -30.0f}, {520.0f, 100.0f}), "", 36.0f, C::kWhite);
  perf.gameObject().AddComponent<PerformanceCounter>().frameRateText = perf;
  parts.counters = counters;
  parts.fpsText = fps;
  parts.performanceText = perf;

  engine::Button& item =
      W::PushButton(world, "ItemButton", canvas, HudRect::At({0.0f, 1.0f}, {200.0f, -530.0f}, {340.0f, 110.0f}),
                    "ITEM +50", C::kBlue, W::kCaption);
  engine::Button& confetti =
      W::PushButton(world, "ConfettiButton", canvas, HudRect::At({0.0f, 1.0f}, {200.0f, -660.0f}, {340.0f, 110.0f}),
                    "CONFETTI", C::kAccent, W::kCaption);
  parts.itemButton = item;
  parts.confettiButton = confetti;

  // Copied from parts while building, so BuildItemPanel must already have filled both; otherwise
  // the handler would find nothing and return on every tap.
  const Ref<PELLORA::ItemManager> items = parts.items;
  const Ref<engine::GameObject> itemCanvas = parts.itemCanvas;
  item.onClick.Add(item, [items, itemCanvas] {
    PELLORA::ItemManager* m = items.get();
    engine::GameObject* c = itemCanvas.get();
    auto* store = m ? m->world().GetSystem<engine::PrefsStore>() : nullptr;
    if (!m || !c || !store) return;
    const char* next = nullptr;
    // Picks the first item whose stored progress is not exactly 100. With 100, 50 and 0 stored,
    // the second is chosen and advances; an item with no entry counts as 0.
    for (const char* name : HudDeveloperTools::kDemoItems)
      if (store->GetInt(name, 0) != 100) {
        next = name;
        break;
      }
    if (!next) next = HudDeveloperTools::kDemoItems[0];  // all full: shows the already-unlocked error
    // One panel at a time: the earlier ones go.
    CloseItemPanel(*c);
    // Has to follow CloseItemPanel, which has just hidden the backdrop.
    c->transform().GetChild(0).gameObject().SetActive(true);
    m->UnlockItem(next, HudDeveloperTools::kDemoStep);
  });
  // The counter is shared through a pointer because a lambda cannot change a plain captured copy
  // unless it is mutable, and copies of the handler would then count separately. It runs 0, 1, 2,
  // 0, and the modulus must match the number of confetti kinds.
  auto kind = std::make_shared<int>(0);
  confetti.onClick.Add(confetti, [kind] {
    PELLORA::ParticleManager* particles = PELLORA::ParticleManager::Instance();
    if (!particles) return;
    const engine::GameObject* player = particles->world().FindWithTag("Player");
    // Two units above the player and eight further along z: a player at (3, 0, 100) gives (3, 2,
    // 108). With no player in the world the offset is taken from the origin.
    const glm::vec3 at = (player ? player->transform().position() : glm::vec3(0.0f)) + glm::vec3(0.0f, 2.0f, 8.0f);
    // glm's quaternion constructor takes w first, so this is the identity, meaning no rotation.
    particles->SpawnConfetti(static_cast<PELLORA::ParticleType>(*kind), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    *kind = (*kind + 1) % 3;
  });

  // The component sits on the canvas and not on one of the objects it is given, so switching those
  // off does not switch it off too.
  DeveloperModeShown& shown = canvas.gameObject().AddComponent<DeveloperModeShown>();
  shown.objects = {counters, item.gameObject(), confetti.gameObject()};
}

}  // namespace

HudDeveloperTools::Parts HudDeveloperTools::Build(engine::World& world, UIManager& ui) {
  Parts parts;
  // Registered before the ParticleManager is created at the end, so the templates are in place
  // whenever the manager reads the folder.
  RegisterConfetti();
  engine::GameObject& canvas = RootCanvas(world, kCanvasName, kToolsSortOrder);
  // The call order is also the drawing order on this canvas: the settings and login panels come
  // first, so the developer buttons and counters lie over their shades.
  BuildSettings(world, ui, canvas.transform(), parts);
  BuildDeveloperOptions(world, ui, canvas.transform(), parts);
  BuildItemPanel(world, parts);
  BuildDeveloperControls(world, canvas.transform(), parts);
  world.CreateObject("ParticleManager").AddComponent<PELLORA::ParticleManager>();
  return parts;
}

}  // namespace content
