#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// Our stand-in for the ad mediation SDK's remote-variable service. It holds only the values it
// was given (the command line's --remote); without them every read gives the caller's default.
// A refresh changes nothing here: what a read sees is what the service holds at that moment.
// Refreshes and reads are kept for tests and written to the world's analytics recorder as
// "service" entries ("remote_load", "remote_read" with the name and whether a value was held).
class RemoteVariables final : public System {
 public:
  explicit RemoteVariables(World& world, std::map<std::string, std::string, std::less<>> values = {});

  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }

  // Asks the service to refresh its variables.
  void LoadVariables();
  // The text held for `name`, or `defaultValue`.
  std::string GetString(std::string_view name, std::string_view defaultValue);

  int loadRequests() const { return loadRequests_; }
  // The names read, oldest first.
  const std::vector<std::string>& reads() const { return reads_; }

 private:
  World& world_;
  std::map<std::string, std::string, std::less<>> values_;
  int loadRequests_ = 0;
  std::vector<std::string> reads_;
};

}  // namespace engine
