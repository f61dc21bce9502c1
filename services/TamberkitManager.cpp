/*
 * Wires the publisher kit to the attribution SDK and keeps track of the current manager. The
 * static start-up hook needs no instance: it applies the sequence test at once, but leaves the
 * attribution start to a handler that runs when the kit reports its initialisation. That handler
 * also subscribes to the kit's events, which then flow through LogUAEventAdjust.
 */
#include "services/TamberkitManager.h"

#include "engine/core/Log.h"
#include "engine/core/NewestInstance.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/MediationKit.h"
#include "services/Custom_Max_AB_Test.h"

TamberkitManager* TamberkitManager::Instance() {
  if (TamberkitManager* kept = engine::NewestInstance<TamberkitManager>::Get()) return kept;
  return engine::SceneInstance<TamberkitManager>::Get();
}

void TamberkitManager::OnGameStart(engine::World& world, Settings settings) {
  // The sequence test does not depend on the kit, so it runs before the early return for a world
  // without one.
  if (Custom_Max_AB_Test* test = Custom_Max_AB_Test::Instance())
    test->OnApplyValues();
  else
    engine::Log::Warning("TamberkitManager: no remote sequence test in the scene; the stored sequence stays");

  auto* kit = world.GetSystem<engine::PublisherKit>();
  if (!kit) return;
  // The handler outlives this call, so the token is moved into it, while the world and the kit are
  // only referred to and must still exist when it runs.
  kit->initialised.Add([&world, kit, token = std::move(settings.adjustAppToken)] {
    if (auto* attribution = world.GetSystem<engine::AttributionSdk>()) {
      engine::AttributionSdk::Config config;
      config.appToken = token;
      config.environment = engine::AttributionSdk::Environment::Production;
      config.allowSuppressLogLevel = false;
      config.logLevel = engine::AttributionSdk::LogLevel::Info;
      config.sendInBackground = false;
      config.eventBufferingEnabled = false;
      config.launchDeferredDeeplink = true;
      attribution->Start(config);
    }
    // Subscribing after Start means that no event is forwarded by this handler before the SDK has
    // its configuration.
    kit->userAcquisitionEvent.Add(
        [&world](const engine::PublisherKit::UAEvent& gameEvent) { LogUAEventAdjust(world, gameEvent); });
  });
}

void TamberkitManager::LogUAEventAdjust(engine::World& world, const engine::PublisherKit::UAEvent& gameEvent) {
  if (auto* attribution = world.GetSystem<engine::AttributionSdk>()) attribution->TrackEvent(gameEvent.name);
}

void TamberkitManager::OpenDebugger() {
  if (auto* mediation = world().GetSystem<engine::MediationKit>()) mediation->ShowMediationDebugger();
}

// Claimed in the creation hook, so Instance() prefers this manager from then on to a search of the
// scene.
void TamberkitManager::Awake() { engine::NewestInstance<TamberkitManager>::Claim(*this); }

void TamberkitManager::Start() {
  engine::AnalyticsRecorder::RecordIn(world(), engine::AnalyticsKind::Event, std::string(kLoginEvent),
                                      {{std::string(kLoginParameter), std::string(kLoginValue)}});
}
