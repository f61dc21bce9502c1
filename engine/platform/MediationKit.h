#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// Our stand-in for the ad mediation SDK's banners and its mediation debugger. It draws nothing;
// it keeps what it was asked, for tests, and writes each call to the world's analytics recorder
// as a "service" entry. Ad unit ids are settings: the entries say only whether one was given.
class MediationKit final : public System {
 public:
  enum class BannerPosition { BottomCenter, TopCenter };
  enum class Call { CreateBanner, ShowBanner, HideBanner, ShowMediationDebugger };

  struct Options {
    bool initialised = true;  // what IsInitialized reports
  };

  explicit MediationKit(World& world);
  MediationKit(World& world, Options options);

  bool IsInitialized() const { return options_.initialised; }
  void SetInitialised(bool initialised) { options_.initialised = initialised; }

  void CreateBanner(std::string_view adUnitId, BannerPosition position);
  void ShowBanner(std::string_view adUnitId);
  void HideBanner(std::string_view adUnitId);
  void ShowMediationDebugger();

  // A banner was created for that unit and is shown now.
  bool bannerShown() const { return bannerShown_; }
  bool bannerCreated() const { return bannerCreated_; }
  const std::vector<Call>& calls() const { return calls_; }
  int Count(Call call) const;

  static std::string_view CallName(Call call);

 private:
  void Note(Call call, bool adUnitSet);

  World& world_;
  Options options_;
  std::vector<Call> calls_;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
};

}  // namespace engine
