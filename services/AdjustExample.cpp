/*
 * Starts the attribution SDK in its production environment with the Android token from the scene.
 */
#include "services/AdjustExample.h"

#include "engine/core/World.h"
#include "engine/platform/AttributionReceiver.h"
#include "engine/platform/AttributionSdk.h"

void AdjustExample::Start() { InitAdjust(androidAppToken); }

void AdjustExample::InitAdjust(const std::string& adjustAppToken) {
  engine::AttributionSdk::Config config;
  config.appToken = adjustAppToken;
  config.environment = engine::AttributionSdk::Environment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = engine::AttributionSdk::LogLevel::Info;
  config.sendInBackground = true;
  // The receiver is created before the SDK starts, so it already exists by then; it is made even
  // when the world has no attribution system.
  world().CreateObject(std::string(kReceiverName)).AddComponent<engine::AttributionReceiver>();
  if (auto* attribution = world().GetSystem<engine::AttributionSdk>()) attribution->Start(config);
}
