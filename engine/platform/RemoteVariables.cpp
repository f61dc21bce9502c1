/*
 * Answers reads from an in-memory map and records each read and refresh request, neither of which
 * alters the map.
 */
#include "engine/platform/RemoteVariables.h"

#include <utility>

#include "engine/platform/AnalyticsRecorder.h"

namespace engine {

RemoteVariables::RemoteVariables(World& world, std::map<std::string, std::string, std::less<>> values)
    : world_(world), values_(std::move(values)) {}

void RemoteVariables::LoadVariables() {
  ++loadRequests_;
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "remote_load");
}

std::string RemoteVariables::GetString(std::string_view name, std::string_view defaultValue) {
  reads_.emplace_back(name);
  const auto it = values_.find(name);
  // Presence decides, not content: a name held with empty text returns that empty text, not the
  // default.
  const bool held = it != values_.end();
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "remote_read",
                              {{"name", std::string(name)}, {"held", held}});
  return held ? it->second : std::string(defaultValue);
}

}  // namespace engine
