#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/System.h"

namespace engine {

// Our stand-in for the publisher's kit, apart from its rewarded videos (RewardedVideoKit): its
// initialised notification, its stream of user-acquisition events, and the player's consent
// status with the consent dialog.
//
// Unless told to wait, the kit reports that it has initialised in the input phase of the first
// frame; tests that wait raise it with ReportInitialised and raise events with RaiseUAEvent.
// The consent status is the given one from the start, or `consentBefore` until `consentAfter`
// seconds of game time have passed. Each call is written to the world's analytics recorder as a
// "service" entry.
class PublisherKit final : public System {
 public:
  // The kit's consent status, with its 32-bit values.
  enum class ConsentStatus : int32_t { NotSet = 0, Applies = 1, DoesNotApply = 2, Unknown = 3 };

  struct UAEvent {
    std::string name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  };

  struct Options {
    bool reportInitialised = true;  // by itself in the first frame
    ConsentStatus consent = ConsentStatus::NotSet;
    std::optional<double> consentAfter;  // game seconds; until then `consentBefore`
    ConsentStatus consentBefore = ConsentStatus::NotSet;
  };

  explicit PublisherKit(World& world);
  PublisherKit(World& world, Options options);

  Event<> initialised;
  Event<const UAEvent&> userAcquisitionEvent;

  bool isInitialised() const { return initialisedReported_; }
  // Raises `initialised` once; later calls do nothing.
  void ReportInitialised();
  void RaiseUAEvent(std::string name, nlohmann::ordered_json parameters = nlohmann::ordered_json::object());

  // The status now, as a caller asks for it (each ask is counted).
  ConsentStatus ReadConsentStatus() {
    ++consentReads_;
    return status_;
  }
  ConsentStatus consentStatus() const { return status_; }
  int consentReads() const { return consentReads_; }
  void SetConsentStatus(ConsentStatus status) { status_ = status; }
  // Shows the kit's consent dialog (here: only counted).
  void ShowConsentDialog();
  int consentDialogRequests() const { return consentDialogs_; }

  void Input(World& world) override;

 private:
  World& world_;
  Options options_;
  ConsentStatus status_;
  bool initialisedReported_ = false;
  bool consentSwitched_ = false;
  int consentDialogs_ = 0;
  int consentReads_ = 0;
};

}  // namespace engine
