#include "app/GameWorld.h"

#include <map>

#include "app/AutoplayBot.h"
#include "content/GameScene.h"
#include "content/hud/AnimalIcons.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/MediationKit.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/PublisherKit.h"
#include "engine/platform/RemoteVariables.h"
#include "engine/platform/ReviewRequester.h"
#include "engine/platform/RewardedVideoKit.h"
#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "services/TamberkitManager.h"
#include "utilities/GameSettings.h"

namespace app {

namespace {
engine::RewardedVideoKit::Mode KitMode(AdsMode ads) {
  switch (ads) {
    case AdsMode::Accept: return engine::RewardedVideoKit::Mode::Accept;
    case AdsMode::Decline: return engine::RewardedVideoKit::Mode::Decline;
    case AdsMode::Fail: return engine::RewardedVideoKit::Mode::Fail;
  }
  return engine::RewardedVideoKit::Mode::Accept;
}

engine::PublisherKit::ConsentStatus KitConsent(ConsentMode consent) {
  using Status = engine::PublisherKit::ConsentStatus;
  switch (consent) {
    case ConsentMode::Unset: return Status::NotSet;
    case ConsentMode::Applies: return Status::Applies;
    case ConsentMode::NotApplies: return Status::DoesNotApply;
    case ConsentMode::Unknown: return Status::Unknown;
  }
  return Status::NotSet;
}

// The publisher's SDK stand-ins, and the kit's start-up hook.
void AddPublisherServices(engine::World& world, const GameWorldOptions& o) {
  std::map<std::string, std::string, std::less<>> remote;
  for (const auto& [name, value] : o.remote) remote[name] = value;
  world.AddSystem<engine::RemoteVariables>(world, std::move(remote));
  world.AddSystem<engine::MediationKit>(world);
  world.AddSystem<engine::PublisherKit>(world,
                                        engine::PublisherKit::Options{.reportInitialised = o.kitReportsInitialised,
                                                                      .consent = KitConsent(o.consent),
                                                                      .consentAfter = o.consentAfter});
  world.AddSystem<engine::AttributionSdk>(world);
  // The app token is a setting, read when the hook runs (the settings are registered by then).
  world.AddSystem<engine::StartupHooks>().Add([](engine::World& w) {
    const PELLORA::GameSettings* settings = PELLORA::GameSettings::Instance();
    TamberkitManager::OnGameStart(w,
                                  TamberkitManager::Settings{settings ? settings->attributionAppToken : std::string()});
  });
}
}  // namespace

void GameWorld::AddSystems(engine::World& world, const GameWorldOptions& o) {
  auto& prefs = world.AddSystem<engine::PrefsStore>();
  if (o.prefsPath && !prefs.Open(*o.prefsPath)) {
    // The store reports its own problem; play goes on with the progress kept in memory.
    engine::Log::Error("Progress cannot be saved this run: the store at '" + *o.prefsPath + "' could not be opened.");
  }

  engine::AudioSystem::Options audio;
  audio.mode = o.headless ? engine::AudioSystem::Mode::Headless : engine::AudioSystem::Mode::Device;
  world.AddSystem<engine::AudioSystem>(audio);
  world.AddSystem<engine::Haptics>(!o.headless);
  if (o.analyticsPath)
    world.AddSystem<engine::AnalyticsRecorder>(*o.analyticsPath);
  else
    world.AddSystem<engine::AnalyticsRecorder>();
  world.AddSystem<engine::ReviewRequester>();
  // A windowed run opens links in the browser; a headless one only logs them.
  world.AddSystem<engine::LinkOpener>(o.headless ? engine::LinkOpener::Mode::LogOnly
                                                 : engine::LinkOpener::Mode::Launch);
  PELLORA::GameSettings::Register();
  AddPublisherServices(world, o);
  world.AddSystem<engine::WallClock>();
  world.AddSystem<engine::NetworkReachability>(!o.offline);
  // A person at a window watches the video panel; otherwise --ads decides what the kit does.
  world.AddSystem<engine::RewardedVideoKit>(
      engine::RewardedVideoKit::Options{.mode = KitMode(o.ads), .panel = o.window && o.autoplay == AutoplayMode::None});
  world.AddSystem<engine::Input>();
  auto& ui = world.AddSystem<engine::UiSystem>(world);
  if (o.window) {
    const glm::ivec2 win = o.window->contentWindowSize();
    const glm::ivec2 drawable = o.window->contentRect().size;
    ui.SetWindowSize(glm::vec2(drawable), win.x > 0 ? static_cast<float>(drawable.x) / win.x : 1.0f);
  } else {
    ui.SetWindowSize(glm::vec2(o.screenSize));
  }
  world.AddSystem<engine::PhysicsWorld>();
  world.AddSystem<engine::TweenManager>();
  auto& animators = world.AddSystem<engine::AnimatorSystem>();
  if (o.window) {
    auto& renderer = world.AddSystem<engine::Renderer>(*o.window);
    renderer.settings().keepLastFrame = o.keepLastFrame;  // a read-back a frame
    renderer.SetUiSource([&ui] { return ui.BuildDrawList(); });
    renderer.ui().SetSprites(content::AnimalIcons::AtlasSprites());
    // Seen: drawn in the frame before (the animators run before this frame's drawing). An object
    // drawn only through its children (a rigged model) cannot be told, so it counts as seen.
    animators.SetSeenTest([&world](const engine::GameObject& object) {
      const auto* r = object.GetComponent<engine::MeshRenderer>();
      return !r || r->lastSeenFrame() >= world.time().frameCount - 1;
    });
  } else {
    animators.SetSeenTest([](const engine::GameObject&) { return false; });  // nothing is drawn
  }
  if (o.autoplay != AutoplayMode::None) world.AddSystem<AutoplayBot>(o.autoplay, o.ads, o.spend);
  content::GameScene::Register(world);
}

void GameWorld::Start(engine::World& world, const GameWorldOptions& options) {
  AddSystems(world, options);
  world.LoadSceneNow(content::GameScene::kIndex);
}

}  // namespace app
