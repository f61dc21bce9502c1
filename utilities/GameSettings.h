#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "utilities/AdType.h"
#include "utilities/Notification.h"
#include "utilities/SingletonScriptable.h"

namespace engine {
class PrefsStore;
class Random;
}  // namespace engine

namespace PELLORA {

// The settings asset: links, share text, ad identifiers and notification texts. Authored as
// assets/settings/GameSettings.json; a file of the same name in the user's config folder
// overrides it field by field, so a build gets its own ad ids, keys and developer password
// without a rebuild. Identifiers, keys, tokens and the password are never written to the log.
class GameSettings : public SingletonScriptable<GameSettings> {
 public:
  static constexpr std::string_view kAssetPath = "settings/GameSettings";
  static constexpr std::string_view kFolder = "settings";
  static constexpr std::string_view kConfigFolder = "menagerie-dash";
  static constexpr std::string_view kFileName = "GameSettings.json";
  static constexpr std::string_view kPlaceholderUrl = "https://example.com";
  // The stored switches, kept for the record only, and their texts.
  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kVibrateKey = "Vibrate";
  static constexpr const char* kTrueText = "True";
  static constexpr const char* kFalseText = "False";
  // The ad networks' published test identifiers, used while useTestAds is on.
  static constexpr std::string_view kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr std::string_view kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
  static constexpr std::string_view kTestBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr std::string_view kTestIronSourceAppKey = "85460dcd";

  bool soundStatus = false;
  bool vibrateStatus = false;
  std::string url_Android_PrivacyPolicy{kPlaceholderUrl};
  std::string url_iOS_PrivacyPolicy{kPlaceholderUrl};
  std::string url_Android{kPlaceholderUrl};
  std::string url_iOS{kPlaceholderUrl};
  std::string url_Android_MoreGames{kPlaceholderUrl};
  std::string url_iOS_MoreGames{kPlaceholderUrl};
  std::string shareImage;  // a picture's name; none by default
  std::string shareMessage = "Hey, Check this game out.";
  std::string bundleIdentifier;
  std::string productName;
  bool canShowAds = false;
  AdType adType = AdType::IronSourceMediation;
  bool useTestAds = false;
  std::string googleMobileAdsInterstitialAndroid;
  std::string googleMobileAdsRewardedAndroid;
  std::string googleMobileAdsBannerAndroid;
  std::string googleMobileAdsInterstitialiOS;
  std::string googleMobileAdsRewardediOS;
  std::string googleMobileAdsBanneriOS;
  std::string appLovinSdkKey;
  std::string ironSourceAppKeyAndroid;
  std::string ironSourceAppKeyiOS;
  std::string ironSourceAndroidGoogleAppKey;
  std::string appLovinMaxSdkKey;
  std::string appLovinMaxInterstitialAndroid;
  std::string appLovinMaxRewardedAndroid;
  std::string appLovinMaxBannerAndroid;
  std::string appLovinMaxInterstitialiOS;
  std::string appLovinMaxRewardediOS;
  std::string appLovinMaxBanneriOS;
  std::vector<Notification> notifications;
  std::vector<double> notificationFireTimes;
  // The developer options' password; empty leaves developer mode closed.
  std::string developerPassword;
  // Attribution app and event tokens.
  std::string attributionAppToken;
  std::vector<std::string> attributionEventTokens;

  // The asset file, then the user's override over it; the result is registered as the one
  // settings asset (replacing any earlier one). No asset file: nothing is registered, and
  // Instance() makes a default one.
  static void Register();
  // `$XDG_CONFIG_HOME/menagerie-dash/GameSettings.json`, else `~/.config/...`; none without both.
  static std::optional<std::filesystem::path> UserFile();
  // Sets every field `doc` names; a field of the wrong kind gets an error line naming `where`
  // and the field (never the value) and keeps its value.
  void Apply(const nlohmann::json& doc, std::string_view where);

  const std::string& PrivacyPolicy() const { return url_Android_PrivacyPolicy; }
  const std::string& AppUrl() const { return url_Android; }
  const std::string& MoreGames() const { return url_Android_MoreGames; }
  std::string ShareImageName() const { return productName + ".png"; }
  std::string GoogleMobileAdsInterstitial() const;
  std::string GoogleMobileAdsRewarded() const;
  std::string GoogleMobileAdsBanner() const;
  std::string IronSourceAppKey() const;
  const std::string& AppLovinMaxInterstitial() const { return appLovinMaxInterstitialAndroid; }
  const std::string& AppLovinMaxRewarded() const { return appLovinMaxRewardedAndroid; }
  const std::string& AppLovinMaxBanner() const { return appLovinMaxBannerAndroid; }
  // An entry of `notifications` drawn uniformly; none when there are none.
  const Notification* GetRandomNotification(engine::Random& random) const;

  bool SoundStatus() const { return soundStatus; }
  bool VibrateStatue() const { return vibrateStatus; }
  // Set the switch and store it ("Sound" / "Vibrate" as "True" or "False").
  void SetSoundStatus(bool value, engine::PrefsStore& store);
  void SetVibrateStatue(bool value, engine::PrefsStore& store);
};

}  // namespace PELLORA
