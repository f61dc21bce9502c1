/*
 * Builds the settings object from JSON and answers questions about it. Register reads the asset
 * file and then the user's file, and hands each parsed document to Apply. Apply looks up each key
 * in a table of member pointers and lets Reader check the value's kind and assign it, so a bad
 * entry costs only its own field. The getters below work on the finished object; those for test
 * ads choose between a fixed identifier and the loaded one.
 */
#include "utilities/GameSettings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"

namespace PELLORA {

namespace {

using Field = std::variant<bool GameSettings::*, std::string GameSettings::*, AdType GameSettings::*,
                           std::vector<Notification> GameSettings::*, std::vector<double> GameSettings::*,
                           std::vector<std::string> GameSettings::*>;

// Ties a JSON key to the member it fills. The alternative held by the variant picks the Reader
// overload, so a member of a new type needs both a new alternative and a new overload.
struct Entry {
  const char* name;
  Field field;
};

using S = GameSettings;
// A setting can be loaded only if it has a row here; a key without one is reported and ignored.
// Keys are compared exactly, including case.
const Entry kFields[] = {
    {"soundStatus", &S::soundStatus},
    {"vibrateStatus", &S::vibrateStatus},
    {"url_Android_PrivacyPolicy", &S::url_Android_PrivacyPolicy},
    {"url_iOS_PrivacyPolicy", &S::url_iOS_PrivacyPolicy},
    {"url_Android", &S::url_Android},
    {"url_iOS", &S::url_iOS},
    {"url_Android_MoreGames", &S::url_Android_MoreGames},
    {"url_iOS_MoreGames", &S::url_iOS_MoreGames},
    {"shareImage", &S::shareImage},
    {"shareMessage", &S::shareMessage},
    {"bundleIdentifier", &S::bundleIdentifier},
    {"productName", &S::productName},
    {"canShowAds", &S::canShowAds},
    {"adType", &S::adType},
    {"useTestAds", &S::useTestAds},
    {"googleMobileAdsInterstitialAndroid", &S::googleMobileAdsInterstitialAndroid},
    {"googleMobileAdsRewardedAndroid", &S::googleMobileAdsRewardedAndroid},
    {"googleMobileAdsBannerAndroid", &S::googleMobileAdsBannerAndroid},
    {"googleMobileAdsInterstitialiOS", &S::googleMobileAdsInterstitialiOS},
    {"googleMobileAdsRewardediOS", &S::googleMobileAdsRewardediOS},
    {"googleMobileAdsBanneriOS", &S::googleMobileAdsBanneriOS},
    {"appLovinSdkKey", &S::appLovinSdkKey},
    {"ironSourceAppKeyAndroid", &S::ironSourceAppKeyAndroid},
    {"ironSourceAppKeyiOS", &S::ironSourceAppKeyiOS},
    {"ironSourceAndroidGoogleAppKey", &S::ironSourceAndroidGoogleAppKey},
    {"appLovinMaxSdkKey", &S::appLovinMaxSdkKey},
    {"appLovinMaxInterstitialAndroid", &S::appLovinMaxInterstitialAndroid},
    {"appLovinMaxRewardedAndroid", &S::appLovinMaxRewardedAndroid},
    {"appLovinMaxBannerAndroid", &S::appLovinMaxBannerAndroid},
    {"appLovinMaxInterstitialiOS", &S::appLovinMaxInterstitialiOS},
    {"appLovinMaxRewardediOS", &S::appLovinMaxRewardediOS},
    {"appLovinMaxBanneriOS", &S::appLovinMaxBanneriOS},
    {"notifications", &S::notifications},
    {"notificationFireTimes", &S::notificationFireTimes},
    {"developerPassword", &S::developerPassword},
    {"attributionAppToken", &S::attributionAppToken},
    {"attributionEventTokens", &S::attributionEventTokens},
};

// Must stay in the order of AdType's values, because the position found here is cast straight to
// the enum.
constexpr const char* kAdTypes[] = {"IronSourceMediation", "AppLovin", "AppLovinMax", "GoogleAdMob"};

// Takes a whole number from 0 to 3 or an exact name: 2 and "AppLovinMax" give the same result,
// while 4, 2.0 and "applovin" give nothing.
std::optional<AdType> ReadAdType(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i >= 0 && i < 4) return static_cast<AdType>(i);
    return std::nullopt;
  }
  if (v.is_string())
    for (int i = 0; i < 4; ++i)
      if (v.get<std::string>() == kAdTypes[i]) return static_cast<AdType>(i);
  return std::nullopt;
}

// The value of one field, or nothing when `v` is of another kind.
struct Reader {
  const nlohmann::json& v;
  GameSettings& s;
  // Only a JSON true or false will do; 1 or the text "true" is refused and the field stays as it
  // was.
  bool operator()(bool S::*m) const {
    if (!v.is_boolean()) return false;
    s.*m = v.get<bool>();
    return true;
  }
  bool operator()(std::string S::*m) const {
    if (!v.is_string()) return false;
    s.*m = v.get<std::string>();
    return true;
  }
  bool operator()(AdType S::*m) const {
    const std::optional<AdType> t = ReadAdType(v);
    if (t) s.*m = *t;
    return t.has_value();
  }
  bool operator()(std::vector<Notification> S::*m) const {
    if (!v.is_array()) return false;
    // Collected aside and moved in at the end, so one bad entry leaves the previous list whole
    // instead of half replaced. The other list readers do the same.
    std::vector<Notification> out;
    for (const auto& n : v) {
      // A missing key reads as null here, which is not a string, so an incomplete entry is refused
      // without an exception.
      if (!n.is_object() || !n.value("title", nlohmann::json()).is_string() ||
          !n.value("message", nlohmann::json()).is_string())
        return false;
      // Indexing a const JSON object requires the key to exist, which the check above has settled.
      out.push_back({n["title"].get<std::string>(), n["message"].get<std::string>()});
    }
    s.*m = std::move(out);
    return true;
  }
  bool operator()(std::vector<double> S::*m) const {
    if (!v.is_array()) return false;
    std::vector<double> out;
    for (const auto& d : v) {
      if (!d.is_number()) return false;
      out.push_back(d.get<double>());
    }
    s.*m = std::move(out);
    return true;
  }
  bool operator()(std::vector<std::string> S::*m) const {
    if (!v.is_array()) return false;
    std::vector<std::string> out;
    for (const auto& d : v) {
      if (!d.is_string()) return false;
      out.push_back(d.get<std::string>());
    }
    s.*m = std::move(out);
    return true;
  }
};

// The parsed document of `file`, or nothing with an error line naming the file.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("GameSettings: cannot read " + file.string() + "; its settings are not used.");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches together with valid JSON that is not an object.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("GameSettings: " + file.string() + " is not a JSON object; its settings are not used.");
    return std::nullopt;
  }
  return doc;
}

}  // namespace

// Fields that the document does not name are left alone, which is what allows a second document to
// be laid over the first. A rejected key does not stop the loop.
void GameSettings::Apply(const nlohmann::json& doc, std::string_view where) {
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Entry* entry = nullptr;
    for (const Entry& e : kFields)
      if (it.key() == e.name) entry = &e;
    if (!entry) {
      engine::Log::Warning("GameSettings: " + std::string(where) + " names no setting \"" + it.key() +
                           "\"; it is ignored.");
      continue;
    }
    if (!std::visit(Reader{it.value(), *this}, entry->field))
      engine::Log::Error("GameSettings: " + std::string(where) + ": \"" + it.key() +
                         "\" is of the wrong kind; it keeps its value.");
  }
}

std::optional<std::filesystem::path> GameSettings::UserFile() {
  std::filesystem::path base;
  // An empty or relative XDG_CONFIG_HOME is passed over and HOME is tried instead.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".config";
  else
    return std::nullopt;
  return base / kConfigFolder / kFileName;
}

void GameSettings::Register() {
  // Runs before any file is looked for, so an earlier asset is gone even when nothing new gets
  // registered.
  for (GameSettings* old : engine::Resources::LoadAll<GameSettings>()) engine::Resources::Destroy(*old);
  auto settings = std::make_unique<GameSettings>();
  bool found = false;
  if (const auto file = engine::Resources::FileOf(kAssetPath)) {
    const std::filesystem::path& asset = *file;
    if (std::filesystem::exists(asset))
      if (const auto doc = ReadFile(asset)) {
        settings->Apply(*doc, asset.string());
        found = true;
      }
  }
  // Applied second, so its values win. Lists are replaced, not merged: three notifications in the
  // asset and one in the user's file leave one.
  if (const auto user = UserFile(); user && std::filesystem::exists(*user))
    if (const auto doc = ReadFile(*user)) {
      settings->Apply(*doc, user->string());
      found = true;
    }
  // Either file alone is enough. With neither one usable, the object holding only defaults is
  // dropped here.
  if (!found) return;
  // The name has to be set before the move below, which gives the object away and leaves the
  // pointer null.
  settings->SetName("GameSettings");
  engine::Resources::Register(std::move(settings), std::string(kFolder));
}

// The choice is made on each call and the loaded identifier is not overwritten, so turning
// useTestAds off brings it back.
std::string GameSettings::GoogleMobileAdsInterstitial() const {
  return useTestAds ? std::string(kTestInterstitial) : googleMobileAdsInterstitialAndroid;
}
std::string GameSettings::GoogleMobileAdsRewarded() const {
  return useTestAds ? std::string(kTestRewarded) : googleMobileAdsRewardedAndroid;
}
std::string GameSettings::GoogleMobileAdsBanner() const {
  return useTestAds ? std::string(kTestBanner) : googleMobileAdsBannerAndroid;
}
std::string GameSettings::IronSourceAppKey() const {
  return useTestAds ? std::string(kTestIronSourceAppKey) : ironSourceAppKeyAndroid;
}

// The result points into the notifications list, so it must not be kept past a change to that list
// or the end of this object.
const Notification* GameSettings::GetRandomNotification(engine::Random& random) const {
  if (notifications.empty()) return nullptr;
  return &notifications[static_cast<size_t>(random.Next(static_cast<int32_t>(notifications.size())))];
}

// The stored text is not read back by Register, which takes soundStatus from the JSON files alone.
void GameSettings::SetSoundStatus(bool value, engine::PrefsStore& store) {
  soundStatus = value;
  store.SetString(kSoundKey, value ? kTrueText : kFalseText);
}

void GameSettings::SetVibrateStatue(bool value, engine::PrefsStore& store) {
  vibrateStatus = value;
  store.SetString(kVibrateKey, value ? kTrueText : kFalseText);
}

}  // namespace PELLORA
