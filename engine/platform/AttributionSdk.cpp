/*
 * Keeps every start and event token in its own lists and passes each on to the world's analytics
 * recorder. The lists fill even when the world has no recorder, since RecordIn then does nothing.
 */
#include "engine/platform/AttributionSdk.h"

#include "engine/platform/AnalyticsRecorder.h"

namespace engine {

std::string_view AttributionSdk::EnvironmentName(Environment environment) {
  return environment == Environment::Production ? "production" : "sandbox";
}

std::string_view AttributionSdk::LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose: return "verbose";
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Suppress: return "suppress";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}

void AttributionSdk::Start(const Config& config) {
  starts_.push_back(config);
  // The ordered json keeps insertion order, so the settings appear in the written line as they are
  // assigned here.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["appTokenSet"] = !config.appToken.empty();
  params["environment"] = EnvironmentName(config.environment);
  params["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
  params["logLevel"] = LogLevelName(config.logLevel);
  params["sendInBackground"] = config.sendInBackground;
  params["eventBufferingEnabled"] = config.eventBufferingEnabled;
  params["launchDeferredDeeplink"] = config.launchDeferredDeeplink;
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "attribution_start", std::move(params));
}

void AttributionSdk::TrackEvent(std::string_view eventToken) {
  // Makes an owned string, so the caller's text need not outlive the call. Repeated tokens are
  // kept as separate events.
  events_.emplace_back(eventToken);
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Attribution, std::string(eventToken));
}

}  // namespace engine
