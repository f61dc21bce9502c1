/*
 * Tracks banner state in two flags and logs every request. Each public action ends in Note, which
 * appends to calls_ and sends a record to the analytics of world_. CreateBanner has to come before
 * ShowBanner for the banner to count as shown.
 */
#include "engine/platform/MediationKit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsRecorder.h"

namespace engine {

MediationKit::MediationKit(World& world) : MediationKit(world, Options{}) {}
MediationKit::MediationKit(World& world, Options options) : world_(world), options_(options) {}

void MediationKit::CreateBanner(std::string_view adUnitId, BannerPosition /*position*/) {
  bannerCreated_ = true;
  Note(Call::CreateBanner, !adUnitId.empty());
}

void MediationKit::ShowBanner(std::string_view adUnitId) {
  // A banner never created has nothing to show; the SDK ignores the call, we report it.
  if (!bannerCreated_) Log::Warning("Mediation: a banner was shown before it was created");
  // Showing before creating leaves this false, yet the call is still noted below.
  bannerShown_ = bannerCreated_;
  Note(Call::ShowBanner, !adUnitId.empty());
}

void MediationKit::HideBanner(std::string_view adUnitId) {
  // bannerCreated_ stays set, so a hidden banner can be shown again without creating it anew.
  bannerShown_ = false;
  Note(Call::HideBanner, !adUnitId.empty());
}

void MediationKit::ShowMediationDebugger() { Note(Call::ShowMediationDebugger, false); }

int MediationKit::Count(Call call) const { return static_cast<int>(std::count(calls_.begin(), calls_.end(), call)); }

std::string_view MediationKit::CallName(Call call) {
  switch (call) {
    case Call::CreateBanner: return "banner_create";
    case Call::ShowBanner: return "banner_show";
    case Call::HideBanner: return "banner_hide";
    case Call::ShowMediationDebugger: return "mediation_debugger";
  }
  return "banner_create";
}

void MediationKit::Note(Call call, bool adUnitSet) {
  calls_.push_back(call);
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // The debugger has no ad unit, so its entry carries an empty object.
  if (call != Call::ShowMediationDebugger) params["adUnitSet"] = adUnitSet;
  AnalyticsRecorder::RecordIn(world_, AnalyticsKind::Service, std::string(CallName(call)), std::move(params));
}

}  // namespace engine
