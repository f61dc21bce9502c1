#pragma once

#include <string_view>

#include "utilities/Singleton.h"

// Reports the level progression to the game-analytics service (our AnalyticsRecorder stand-in in
// the world). Each level event is one progression entry named by its status, "start",
// "complete" or "fail", with the one parameter "progression01" = the level number in decimal
// (no padding, no further levels, no score). Without a recorder in the world the events go
// nowhere; they are fire-and-forget.
class PelloraAnalytics : public PELLORA::Singleton<PelloraAnalytics> {
 public:
  static constexpr std::string_view kService = "gameanalytics";
  static constexpr std::string_view kStatusStart = "start";
  static constexpr std::string_view kStatusComplete = "complete";
  static constexpr std::string_view kStatusFail = "fail";
  static constexpr std::string_view kProgression01 = "progression01";

  void LogLevelStartedEvent(int levelNo);
  void LogLevelCompleteEvent(int levelNo);
  void LogLevelFailedEvent(int levelNo);
  // One design event whose text is `eventText`, as given.
  void LogDesignEvent(std::string_view eventText);

 protected:
  // Starts the game-analytics service, at each creation.
  void OnAwake() override;

 private:
  void Progression(std::string_view status, int levelNo);
};
