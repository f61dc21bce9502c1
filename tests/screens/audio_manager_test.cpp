#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class Audio : public ::testing::Test {
 protected:
  Audio() { engine::Log::SetStderrEnabled(false); }
  ~Audio() override {
    log->Stop();
    engine::Log::SetStderrEnabled(true);
  }

  // An audio manager with the theme and one sound, and both two-faced buttons hidden.
  AudioManager& Make() {
    GameObject& go = world.CreateObject("Audio");
    engine::World::BuildBatch batch(world);
    AudioManager& audio = go.AddComponent<AudioManager>();
    audio.sounds.push_back(Sound{std::string(AudioManager::kTheme)});
    audio.sounds.push_back(Sound{"LevelComplete"});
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

  engine::World world{3};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  std::shared_ptr<engine::CaptureLogSink> log = engine::CaptureLogSink::Start();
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
    EXPECT_EQ(audio.soundButtons[static_cast<size_t>(i)]->activeSelf(), i == c.isMute);
    EXPECT_EQ(audio.vibrationButtons[static_cast<size_t>(i)]->activeSelf(), i == c.isVibration);
  }
}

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
  EXPECT_EQ(log->Count(LogLevel::Warning, "AudioManager: no sound named \"NoSuchSound\""), 1);
  audio.Play("LevelComplete");
  audio.MuteToggle();
  audio.Play("NoSuchSound");
  EXPECT_EQ(log->Count(LogLevel::Warning), 1) << "a muted manager looks nothing up";
}

}  // namespace
