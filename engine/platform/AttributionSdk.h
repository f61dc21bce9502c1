#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// Our stand-in for the attribution SDK. A start is written to the world's analytics recorder as
// the "service" entry "attribution_start" with its settings, except the app token, of which only
// whether one was given is written; each tracked event is an "attribution" entry named by its
// event token, with no parameters. Both are kept for tests.
class AttributionSdk final : public System {
 public:
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

  struct Config {
    std::string appToken;  // a setting; never written anywhere
    Environment environment = Environment::Production;
    bool allowSuppressLogLevel = false;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
  };

  explicit AttributionSdk(World& world) : world_(world) {}

  void Start(const Config& config);
  void TrackEvent(std::string_view eventToken);

  const std::vector<Config>& starts() const { return starts_; }
  const std::vector<std::string>& events() const { return events_; }

  static std::string_view EnvironmentName(Environment environment);
  static std::string_view LogLevelName(LogLevel level);

 private:
  World& world_;
  std::vector<Config> starts_;
  std::vector<std::string> events_;
};

}  // namespace engine
