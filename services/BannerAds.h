#pragma once

#include <string>

#include "engine/core/Component.h"

namespace PELLORA {

// A stand-alone banner for controls bound in the scene: made at the bottom centre of the
// screen, shown and hidden through the ad mediation SDK. The game flow never calls it.
class BannerAds : public engine::Component {
 public:
  // What the banner takes from the game's settings.
  struct Settings {
    std::string bannerAdUnitId;  // 16 hexadecimal digits; empty: none set
  };
  Settings settings;

  const std::string& BannerAdUnitId() const { return settings.bannerAdUnitId; }

  void InitializeBanenrAds();
  void ShowBanner();
  void HideBanner();
};

}  // namespace PELLORA
