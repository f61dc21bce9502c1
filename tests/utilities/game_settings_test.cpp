/*
 * Checks how the game's settings come together from two JSON files, an asset and a user file laid
 * over it, and how the settings switches and links act on the result. The first fixture points the
 * asset root and XDG_CONFIG_HOME at scratch folders, and tests that need files write them before
 * GameSettings::Register() and then read GameSettings::Instance(). The second fixture adds a world
 * with preferences, audio, haptics and links for SettingsManager. Registered assets and the
 * environment belong to the whole process, so both are put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"
#include "utilities/GameSettings.h"
#include "utilities/SettingsManager.h"

using engine::LogLevel;
using engine::Resources;
using PELLORA::GameSettings;

namespace {

// An ofstream does not create folders; without the first step it would fail to open and drop the
// text silently. The temporary stream closes at the end of its statement, so the file is complete
// when this returns.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// An asset root and a config home of the test's own.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // Assets left registered by an earlier test must go, so that Instance() is built from this
    // test's files.
    Resources::DestroyAll();
    Resources::SetRoot(assets.path());
    // The text is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedXdg_ = old;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  }
  void TearDown() override {
    Resources::DestroyAll();
    Resources::UseDefaultRoot();
    // No saved value means the variable was absent, which is not the same as set to an empty
    // string, so it is removed again.
    if (savedXdg_)
      setenv("XDG_CONFIG_HOME", savedXdg_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    engine::Log::SetStderrEnabled(true);
  }
  std::filesystem::path AssetFile() const { return assets / "settings" / "GameSettings.json"; }
  // Has to match the place the settings read under XDG_CONFIG_HOME; otherwise tests would write a
  // file that is not loaded and see defaults.
  std::filesystem::path UserFile() const { return config / "menagerie-dash" / "GameSettings.json"; }

  // As fixture members, the folders exist before SetUp runs and last until after TearDown.
  support::ScratchFolder assets{"settings_assets"};
  support::ScratchFolder config{"settings_config"};
  support::LogCapture log;

 private:
  std::optional<std::string> savedXdg_;
};

// Both scratch folders are empty here. A missing file is a normal case: the member defaults stand
// and no error is logged.
TEST_F(GameSettingsTest, NoFilesGiveTheDefaultsOfANewAsset) {
  GameSettings::Register();
  GameSettings* s = GameSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(GameSettings::Instance(), s) << "made once, then cached";
  EXPECT_FALSE(s->soundStatus);
  EXPECT_FALSE(s->vibrateStatus);
  EXPECT_EQ(s->shareMessage, "Hey, Check this game out.");
  EXPECT_EQ(s->adType, PELLORA::AdType::IronSourceMediation);
  EXPECT_TRUE(s->developerPassword.empty());
  EXPECT_EQ(s->PrivacyPolicy(), GameSettings::kPlaceholderUrl);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameSettingsTest, TheUserFileOverridesTheAssetFieldByField) {
  // productName and url_Android are in the asset alone and stay; the rewarded unit is in both
  // files and the user's wins. adType may be a name or a number: "AppLovinMax" here, then 3 in the
  // user file, which selects GoogleAdMob.
  Write(AssetFile(), R"({"url_Android": "https://asset.example/app", "productName": "Dash", "adType": "AppLovinMax",
                        "googleMobileAdsRewardedAndroid": "asset-unit"})");
  Write(UserFile(), R"({"googleMobileAdsRewardedAndroid": "user-unit-1234", "developerPassword": "letmein-please!",
                       "notifications": [{"title": "Hi", "message": "Race again"}], "adType": 3})");
  GameSettings::Register();
  const GameSettings& s = *GameSettings::Instance();
  EXPECT_EQ(s.AppUrl(), "https://asset.example/app") << "a field the user file leaves out keeps the asset's";
  // Derived from productName: "Dash" gives "Dash.png".
  EXPECT_EQ(s.ShareImageName(), "Dash.png");
  EXPECT_EQ(s.GoogleMobileAdsRewarded(), "user-unit-1234");
  EXPECT_EQ(s.developerPassword, "letmein-please!");
  EXPECT_EQ(s.adType, PELLORA::AdType::GoogleAdMob);
  // Must be an ASSERT, since indexing an empty vector on the next line would be undefined
  // behaviour.
  ASSERT_EQ(s.notifications.size(), 1u);
  EXPECT_EQ(s.notifications[0].message, "Race again");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameSettingsTest, AMalformedFileIsNamedInAnErrorAndTheValuesBeforeItStand) {
  Write(AssetFile(), R"({"productName": "Dash"})");
  // The text breaks off where a value should begin. "Other" stands before the break, yet it is not
  // applied: a file that does not parse contributes nothing, and "Dash" from the asset remains.
  Write(UserFile(), R"({"productName": "Other", "developerPassword": )");
  GameSettings::Register();
  EXPECT_EQ(GameSettings::Instance()->productName, "Dash");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, UserFile().string()));
}

TEST_F(GameSettingsTest, AFieldOfTheWrongKindKeepsItsValueAndItsValueIsNeverLogged) {
  // Three bad fields, a number and an array where strings belong and an unknown network name, give
  // the three errors counted below. canShowAds is still taken, so a bad field is skipped on its
  // own without stopping the rest.
  Write(UserFile(), R"({"appLovinMaxSdkKey": 12345, "developerPassword": ["secret-value-xyz"], "canShowAds": true,
                       "adType": "NoSuchNetwork"})");
  GameSettings::Register();
  const GameSettings& s = *GameSettings::Instance();
  EXPECT_TRUE(s.canShowAds);
  EXPECT_TRUE(s.appLovinMaxSdkKey.empty());
  EXPECT_TRUE(s.developerPassword.empty());
  EXPECT_EQ(s.adType, PELLORA::AdType::IronSourceMediation);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"developerPassword\""));
  // Errors may name the field but not quote its value, because these fields can hold passwords and
  // keys.
  EXPECT_FALSE(log.Contains("secret-value-xyz"));
  EXPECT_FALSE(log.Contains("12345"));
}

TEST_F(GameSettingsTest, TestAdsGiveThePublishedTestUnitsInsteadOfTheOwnOnes) {
  Write(UserFile(), R"({"useTestAds": true, "googleMobileAdsBannerAndroid": "own", "ironSourceAppKeyAndroid": "own"})");
  GameSettings::Register();
  GameSettings& s = *GameSettings::Instance();
  EXPECT_EQ(s.GoogleMobileAdsBanner(), GameSettings::kTestBanner);
  EXPECT_EQ(s.IronSourceAppKey(), GameSettings::kTestIronSourceAppKey);
  // The getters consult the flag on each call, so clearing it on the live object is enough to get
  // "own" back without reloading.
  s.useTestAds = false;
  EXPECT_EQ(s.GoogleMobileAdsBanner(), "own");
  EXPECT_EQ(s.IronSourceAppKey(), "own");
}

TEST_F(GameSettingsTest, TheShippedAssetHoldsEveryFieldAndNoSecret) {
  // Undoes the redirection from SetUp to reach the real asset. TearDown still restores the
  // variable from the value saved earlier.
  Resources::UseDefaultRoot();
  unsetenv("XDG_CONFIG_HOME");
  const auto doc = Resources::LoadJson(GameSettings::kAssetPath);
  ASSERT_TRUE(doc.has_value());
  // A local object receives this one document alone, so no user file can hide a fault in the
  // asset.
  GameSettings fresh;
  fresh.Apply(*doc, "shipped");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "every field is known and well-formed";
  for (const char* secret : {"developerPassword", "appLovinMaxSdkKey", "appLovinSdkKey", "ironSourceAppKeyAndroid",
                             "googleMobileAdsRewardedAndroid", "attributionAppToken"}) {
    // Checked first because operator[] on a const JSON object requires the key to exist.
    ASSERT_TRUE(doc->contains(secret)) << secret;
    EXPECT_EQ((*doc)[secret], "") << secret << " is given in the user's own file, not shipped";
  }
  // Adding a field to the asset or removing one changes this count, so the two must be edited
  // together.
  EXPECT_EQ(doc->size(), 37u);
}

// The settings controls in a world with the systems they use.
class SettingsManagerTest : public GameSettingsTest {
 protected:
  // Declared before the references below, which are initialised from it in declaration order.
  engine::World world{1};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  engine::AudioSystem& audio =
      world.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{engine::AudioSystem::Mode::Headless, {}});
  engine::Haptics& haptics = world.AddSystem<engine::Haptics>(false);
  engine::LinkOpener& links = world.AddSystem<engine::LinkOpener>();
  // Call after GameSettings::Register(). One frame runs before the component is handed out, so its
  // start-up effects, such as the audio pause checked below, are already in place.
  PELLORA::SettingsManager& Manager() {
    auto& m = world.CreateObject("Settings").AddComponent<PELLORA::SettingsManager>();
    world.Frame(1.0 / 60.0);
    return m;
  }
};

// The two flags work in opposite senses. A true soundStatus means paused audio, so the first
// toggle goes from true to false, resumes the audio and stores "False"; a true vibrateStatus means
// haptics are on.
TEST_F(SettingsManagerTest, TheSwitchesFlipTheAudioPauseAndHapticsAndStoreTrueOrFalse) {
  Write(UserFile(), R"({"soundStatus": true})");
  GameSettings::Register();
  PELLORA::SettingsManager& m = Manager();
  EXPECT_TRUE(audio.paused()) << "the asset's sound status pauses all audio from the start";
  m.ToggleSound();
  EXPECT_FALSE(audio.paused());
  EXPECT_EQ(prefs.GetString("Sound"), "False");
  m.ToggleSound();
  EXPECT_EQ(prefs.GetString("Sound"), "True");
  m.ToggleVibrate();
  EXPECT_TRUE(GameSettings::Instance()->vibrateStatus);
  EXPECT_TRUE(haptics.enabled());
  EXPECT_EQ(prefs.GetString("Vibrate"), "True");
  m.ToggleVibrate();
  EXPECT_FALSE(haptics.enabled());
  EXPECT_EQ(prefs.GetString("Vibrate"), "False");
}

TEST_F(SettingsManagerTest, TheThreeLinksOpenTheAndroidAddressesAndAnUnsafeOneStaysClosed) {
  // The json delimiter is needed because alert(1)" contains the character pair that would end a
  // plain raw string.
  Write(UserFile(),
        R"json({"url_Android_PrivacyPolicy": "https://p.example/privacy", "url_Android": "http://s.example/app",
                           "url_Android_MoreGames": "javascript:alert(1)"})json");
  GameSettings::Register();
  PELLORA::SettingsManager& m = Manager();
  m.OpenPrivacyPolicy();
  m.OpenAppURL();
  m.OpenMoreGames();
  // Both http and https addresses open, in call order. The script address leaves no entry here and
  // accounts for the one error.
  EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://p.example/privacy", "http://s.example/app"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
