/*
 * Forwards game events to the recorder system, which is looked up again on each call. Nothing is
 * cached or queued here, so a recorder added to the world later receives just the events that
 * follow. The level calls differ in status alone and share one routine that builds the entry.
 */
#include "services/PelloraAnalytics.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"

void PelloraAnalytics::OnAwake() {
  if (auto* recorder = world().GetSystem<engine::AnalyticsRecorder>()) recorder->NoteInitialised(kService);
}

void PelloraAnalytics::LogLevelStartedEvent(int levelNo) { Progression(kStatusStart, levelNo); }
void PelloraAnalytics::LogLevelCompleteEvent(int levelNo) { Progression(kStatusComplete, levelNo); }
void PelloraAnalytics::LogLevelFailedEvent(int levelNo) { Progression(kStatusFail, levelNo); }

void PelloraAnalytics::LogDesignEvent(std::string_view eventText) {
  if (auto* recorder = world().GetSystem<engine::AnalyticsRecorder>())
    recorder->Record(world().time().time, engine::AnalyticsKind::Design, std::string(eventText));
}

void PelloraAnalytics::Progression(std::string_view status, int levelNo) {
  auto* recorder = world().GetSystem<engine::AnalyticsRecorder>();
  if (!recorder) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // The level is stored as text, not as a JSON number: level 7 becomes "7".
  params[std::string(kProgression01)] = std::to_string(levelNo);
  recorder->Record(world().time().time, engine::AnalyticsKind::Progression, std::string(status), std::move(params));
}
