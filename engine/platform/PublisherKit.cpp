/*
 * Turns the input phase and direct calls into event raises and recorder entries; Input switches
 * the consent status before reporting initialisation, so handlers of `initialised` see that
 * frame's status.
 */
#include "engine/platform/PublisherKit.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"

namespace engine {

PublisherKit::PublisherKit(World& world) : PublisherKit(world, Options{}) {}

// Tests presence, not value: a `consentAfter` of 0 still starts with `consentBefore`.
PublisherKit::PublisherKit(World& world, Options options)
    : world_(world), options_(options), status_(options.consentAfter ? options.consentBefore : options.consent) {}

void PublisherKit::ReportInitialised() {
  if (initialisedReported_) return;
  // Set before raising, so a handler calling back in here returns at once.
  initialisedReported_ = true;
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "kit_initialised");
  initialised.Raise();
}

void PublisherKit::RaiseUAEvent(std::string name, nlohmann::ordered_json parameters) {
  const UAEvent event{std::move(name), std::move(parameters)};
  userAcquisitionEvent.Raise(event);
}

void PublisherKit::ShowConsentDialog() {
  ++consentDialogs_;
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "consent_dialog");
}

void PublisherKit::Input(World& world) {
  // The 1e-9 absorbs clock rounding: 0.2999999999 meets a `consentAfter` of 0.3. Switching once
  // overwrites an earlier SetConsentStatus but leaves later ones alone.
  if (options_.consentAfter && !consentSwitched_ && world.time().time + 1e-9 >= *options_.consentAfter) {
    consentSwitched_ = true;
    status_ = options_.consent;
    AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, "consent_status",
                                {{"status", static_cast<int32_t>(status_)}});
  }
  if (options_.reportInitialised) ReportInitialised();
}

}  // namespace engine
