/*
 * Checks how AudioManager reads, flips and stores its mute and vibration switches, and what
 * reaches the audio system and the haptics as a result. The manager reads its switches at
 * creation, so a test that needs a stored value writes it through Progress before calling Make.
 * Results are then read back from play counts by clip name, the list of haptic requests and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::GameObject;
using engine::HapticKind;
using engine::LogLevel;

// The name matters more than the samples: the tests count plays by clip name, so the names must
// differ.
std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  return std::make_shared<AudioClip>(name, std::vector<int16_t>(4410, 1000));
}

class Audio : public ::testing::Test {
 protected:
  Audio() { engine::Log::SetStderrEnabled(false); }
  // The switch is static rather than tied to this fixture, so it is turned back on for the tests
  // that run afterwards.
  ~Audio() override { engine::Log::SetStderrEnabled(true); }

  // An audio manager with four theme clips, the theme and one sound, and both two-faced
  // buttons hidden.
  AudioManager& Make() {
    GameObject& go = world.CreateObject("Audio");
    // The batch must open before AddComponent and last until Make returns. The clips, sounds and
    // buttons are added after the component, yet the tests find the theme started and the right
    // faces shown as soon as Make returns.
    engine::World::BuildBatch batch(world);
    AudioManager& audio = go.AddComponent<AudioManager>();
    for (int i = 1; i <= 4; ++i) audio.themes.push_back(Clip("theme" + std::to_string(i)));
    // The theme has no clip of its own, because the one to play is picked from themes. It must
    // stay first: a later test reads its source through sounds[0].
    audio.sounds.push_back(Sound{std::string(AudioManager::kTheme), nullptr, 1.0f, 1.0f, true});
    audio.sounds.push_back(Sound{"LevelComplete", Clip("fanfare")});
    for (int i = 0; i < 2; ++i) {
      audio.soundButtons.push_back(&Face("sound " + std::to_string(i)));
      audio.vibrationButtons.push_back(&Face("vibration " + std::to_string(i)));
    }
    return audio;
  }
  GameObject& Face(const std::string& name) {
    GameObject& face = world.CreateObject(name);
    face.SetActive(false);
    return face;
  }

  // Declared ahead of the references below, since members are initialised in order and those
  // systems are added to this world.
  engine::World world{3};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  engine::AudioSystem& sound =
      world.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{engine::AudioSystem::Mode::Headless, {}});
  engine::Haptics& haptics = world.AddSystem<engine::Haptics>(false);
  support::LogCapture log;
};

struct StoredCase {
  int isMute, isVibration;
};

class AudioCreation : public Audio, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(AudioCreation, ReadsTheTogglesAndShowsTheirFaces) {
  const StoredCase& c = GetParam();
  Progress(prefs).SetIsMute(c.isMute);
  Progress(prefs).SetIsVibration(c.isVibration);
  AudioManager& audio = Make();
  EXPECT_EQ(audio.isMute, c.isMute);
  EXPECT_EQ(audio.isVibration, c.isVibration);
  for (int i = 0; i < 2; ++i) {
    // The switch value is the index of the face shown: with isMute 1, soundButtons[1] is active
    // and soundButtons[0] is not. Make hides both, so an active face was turned on by the manager.
    EXPECT_EQ(audio.soundButtons[static_cast<size_t>(i)]->activeSelf(), i == c.isMute);
    EXPECT_EQ(audio.vibrationButtons[static_cast<size_t>(i)]->activeSelf(), i == c.isVibration);
  }
}

// The mixed pairs {1, 0} and {0, 1} would expose a manager that swapped the two switches.
INSTANTIATE_TEST_SUITE_P(AudioManager, AudioCreation,
                         ::testing::Values(StoredCase{0, 0}, StoredCase{1, 0}, StoredCase{0, 1}, StoredCase{1, 1}));

TEST_F(Audio, TheTogglesFlipAndAreStored) {
  AudioManager& audio = Make();
  EXPECT_FALSE(prefs.HasKey(ProgressKeys::kIsMute)) << "creation only reads";
  audio.MuteToggle();
  EXPECT_EQ(audio.isMute, 1);
  EXPECT_EQ(Progress(prefs).IsMute(), 1);
  audio.MuteToggle();
  EXPECT_EQ(Progress(prefs).IsMute(), 0);
  audio.VibrateToggle();
  EXPECT_EQ(audio.isVibration, 1);
  EXPECT_EQ(Progress(prefs).IsVibration(), 1);
  audio.VibrateToggle();
  EXPECT_EQ(Progress(prefs).IsVibration(), 0);
}

TEST_F(Audio, AnUnknownSoundIsReportedUnlessMuted) {
  AudioManager& audio = Make();
  audio.Play("NoSuchSound");
  EXPECT_EQ(log.Count(LogLevel::Warning, "AudioManager: no sound named \"NoSuchSound\""), 1);
  // A known sound must add no warning, so the total checked at the end stays at 1.
  audio.Play("LevelComplete");
  audio.MuteToggle();
  audio.Play("NoSuchSound");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a muted manager looks nothing up";
}

int ThemePlays(const engine::AudioSystem& sound) {
  int plays = 0;
  // theme4 is included so that an unwanted pick of it would still show up in the total.
  for (const char* name : {"theme1", "theme2", "theme3", "theme4"}) plays += sound.PlayCount(name);
  return plays;
}

TEST_F(Audio, TheThemePlaysAtCreationWithOneOfTheFirstThreeClips) {
  AudioManager& audio = Make();
  EXPECT_EQ(ThemePlays(sound), 1);
  // One play at creation plus these 60 gives 61, enough draws for the first three clips to turn
  // up.
  for (int i = 0; i < 60; ++i) audio.Play(std::string(AudioManager::kTheme));
  EXPECT_EQ(ThemePlays(sound), 61) << "each play restarts the music";
  EXPECT_EQ(sound.PlayCount("theme4"), 0);
  for (const char* name : {"theme1", "theme2", "theme3"}) EXPECT_GT(sound.PlayCount(name), 0) << name;
  audio.Play("LevelComplete");
  EXPECT_EQ(sound.PlayCount("fanfare"), 1);
}

TEST_F(Audio, MutedNothingPlaysUntilUnmutedWhenTheThemeComesBack) {
  Progress(prefs).SetIsMute(1);
  AudioManager& audio = Make();
  audio.Play("LevelComplete");
  audio.Play(std::string(AudioManager::kTheme));
  // The whole play list is empty, which covers the theme at creation as well as both requests
  // above.
  EXPECT_TRUE(sound.plays().empty());
  audio.MuteToggle();
  // No Play call comes between, so unmuting itself starts the theme. A count of exactly 1 also
  // shows that the muted request was not kept for later.
  EXPECT_EQ(ThemePlays(sound), 1);
  audio.Play("LevelComplete");
  EXPECT_EQ(sound.PlayCount("fanfare"), 1);
  audio.MuteToggle();
  ASSERT_TRUE(audio.sounds[0].source);
  EXPECT_FALSE(audio.sounds[0].source->IsPlaying()) << "muting stops the theme";
}

TEST_F(Audio, HapticsFollowTheVibrationSwitch) {
  // A stored 1 means vibration is off, just as 1 means muted for the sound.
  Progress(prefs).SetIsVibration(1);
  AudioManager& audio = Make();
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(haptics.enabled());
  for (HapticKind kind : {HapticKind::Selection, HapticKind::Success, HapticKind::Failure, HapticKind::MediumImpact})
    audio.OnVibrate(kind);
  EXPECT_TRUE(haptics.requests().empty()) << "no pulse is felt while switched off";
  audio.VibrateToggle();
  // The toggle reaches the haptics at once, with no frame run in between.
  EXPECT_TRUE(haptics.enabled());
  audio.OnVibrate(HapticKind::Success);
  ASSERT_EQ(haptics.requests().size(), 1u);
  EXPECT_EQ(haptics.requests()[0].kind, HapticKind::Success);
}

TEST_F(Audio, APulseBeforeTheFirstFrameHonoursTheStoredSwitch) {
  Progress(prefs).SetIsVibration(1);
  AudioManager& audio = Make();
  // No frame has run since creation, so the stored switch has to hold back the pulse before any
  // per-frame work.
  audio.OnVibrate(HapticKind::Selection);
  EXPECT_TRUE(haptics.requests().empty());
}

}  // namespace
