/*
 * Passes create, show and hide requests for one banner to the mediation system, keyed by the ad
 * unit id from the settings. Without that system each call does nothing.
 */
#include "services/BannerAds.h"

#include "engine/core/World.h"
#include "engine/platform/MediationKit.h"

namespace PELLORA {

void BannerAds::InitializeBanenrAds() {
  if (auto* mediation = world().GetSystem<engine::MediationKit>())
    mediation->CreateBanner(BannerAdUnitId(), engine::MediationKit::BannerPosition::BottomCenter);
}

void BannerAds::ShowBanner() {
  if (auto* mediation = world().GetSystem<engine::MediationKit>()) mediation->ShowBanner(BannerAdUnitId());
}

void BannerAds::HideBanner() {
  if (auto* mediation = world().GetSystem<engine::MediationKit>()) mediation->HideBanner(BannerAdUnitId());
}

}  // namespace PELLORA
