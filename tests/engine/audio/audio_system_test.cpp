/*
 * Plays sounds without a device and checks when they end, how loud they are and what gets
 * recorded. A headless audio system moves its sounds on with the world's frames, so a duration
 * becomes a number of frames and nothing waits in real time. The fixture holds one world, its
 * audio system and one object that carries the sources. A test gives a source a clip, plays it,
 * steps frames, then reads the result from the source or from the system's voices and play list.
 * The last test leaves the system out to check a source on its own.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Half a second is 30 of these frames. Tests look one frame to either side, at 29 and 31, because
// rounding in the summed time could tip the result at exactly 30.
constexpr double kFrame = 1.0 / 60.0;

// A half-second clip of a quiet square wave; exact length makes frame counts easy to reason about.
std::shared_ptr<const AudioClip> HalfSecondClip(std::string name = "half") {
  // 22050 samples are half a second at 44100 Hz.
  std::vector<int16_t> s(22050);
  // The sign flips every 50 samples: 0 to 49 are -3000, 50 to 99 are 3000, and so on.
  for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 3000 : -3000;
  return std::make_shared<const AudioClip>(std::move(name), std::move(s));
}

// The smallest scene: a world with a headless audio system and one object to hang players on.
class HeadlessAudioTest : public ::testing::Test {
 protected:
  // The system is created through the world, so world must be declared before the audio and holder
  // references that are taken from it.
  HeadlessAudioTest() : audio(world.AddSystem<AudioSystem>(AudioSystem::Options{AudioSystem::Mode::Headless})) {}

  // Every source lands on the same holder object, so deactivating or destroying the holder affects
  // all of them.
  AudioSource& NewSource(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    auto& source = holder.AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  World world;
  AudioSystem& audio;
  GameObject& holder = world.CreateObject("Audio");
};

TEST_F(HeadlessAudioTest, NeverOpensADevice) {
  EXPECT_EQ(audio.output(), AudioOutput::Headless);
  EXPECT_FALSE(audio.hasDevice());
  // SDL's audio state is shared by the whole process, so this also relies on earlier tests having
  // shut theirs down.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  NewSource(HalfSecondClip()).Play();
  // Checked again after Play, in case the device were opened only when first needed.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(HeadlessAudioTest, PlaysForTheClipLengthOnTheFrameClock) {
  auto& source = NewSource(HalfSecondClip());
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Frames(29);  // 0.483 s
  EXPECT_TRUE(source.IsPlaying());
  Frames(2);  // 0.517 s
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudioTest, TimeScaleDoesNotSlowSound) {
  // Scaled time stands still at 0, so the sound can only end if it follows unscaled time.
  world.SetTimeScale(0.0f);
  auto& source = NewSource(HalfSecondClip());
  source.Play();
  Frames(31);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudioTest, PitchResamplesSoDurationFollows) {
  auto& fast = NewSource(HalfSecondClip());
  auto& slow = NewSource(HalfSecondClip());
  // The length is divided by the pitch: 0.5 s at pitch 2 lasts 0.25 s or 15 frames, and at 0.5 it
  // lasts 1 s or 60 frames.
  fast.SetPitch(2.0f);
  slow.SetPitch(0.5f);
  fast.Play();
  slow.Play();
  Frames(14);  // 0.233 s
  EXPECT_TRUE(fast.IsPlaying());
  Frames(2);  // 0.267 s
  EXPECT_FALSE(fast.IsPlaying());
  Frames(42);  // 0.967 s
  EXPECT_TRUE(slow.IsPlaying());
  Frames(2);  // 1.0 s + a frame
  EXPECT_FALSE(slow.IsPlaying());
  slow.SetPitch(100.0f);
  // The setter limits the value when it is set, so reading it back gives the maximum and not 100.
  EXPECT_FLOAT_EQ(slow.pitch(), AudioSystem::kMaxPitch);
}

TEST_F(HeadlessAudioTest, LoopPlaysUntilStopped) {
  auto& source = NewSource(HalfSecondClip(), /*loop=*/true);
  source.Play();
  // 120 frames are 2 s, four times round the clip.
  Frames(120);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudioTest, PlayAgainRestartsFromTheBeginning) {
  auto& source = NewSource(HalfSecondClip());
  source.Play();
  Frames(20);
  source.Play();
  Frames(20);  // 0.67 s after the first play, 0.33 s after the second
  // 40 frames have passed since the first play, more than the 30 the clip lasts, so only a restart
  // explains that it still sounds.
  EXPECT_TRUE(source.IsPlaying());
  Frames(11);
  EXPECT_FALSE(source.IsPlaying());
  // A restart counts as a play of its own.
  EXPECT_EQ(source.playCount(), 2);
}

TEST_F(HeadlessAudioTest, PauseHoldsEverySoundAndResumeGoesOn) {
  auto& a = NewSource(HalfSecondClip());
  auto& b = NewSource(HalfSecondClip());
  a.Play();
  Frames(15);
  audio.SetPaused(true);
  b.Play();  // started during the pause: waits for the resume too
  // Two seconds of pause are four clip lengths, so any time leaking through would end both sounds.
  Frames(120);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  audio.SetPaused(false);
  Frames(16);  // a has had 31 frames of unpaused time
  EXPECT_FALSE(a.IsPlaying());
  // b has had only the 16 frames since the resume; the 15 that follow bring it to 31.
  EXPECT_TRUE(b.IsPlaying());
  Frames(15);
  EXPECT_FALSE(b.IsPlaying());
}

TEST_F(HeadlessAudioTest, MuteSilencesWithoutForgettingVolumes) {
  auto& source = NewSource(HalfSecondClip());
  source.SetVolume(0.5f);
  source.Play();
  audio.SetMasterVolume(0.8f);
  // The gain is read anew at each call, since it is the product of source volume and master
  // volume: 0.5 * 0.8 = 0.4.
  auto voiceGain = [&] { return audio.VoiceGain(source.voice()); };
  EXPECT_FLOAT_EQ(voiceGain(), 0.4f);
  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(voiceGain(), 0.0f);
  EXPECT_TRUE(source.IsPlaying()) << "muted sounds still run";
  // A volume set while muted must not be heard yet but must be kept: after unmuting the gain is
  // 1.0 * 0.8 = 0.8.
  source.SetVolume(1.0f);
  EXPECT_FLOAT_EQ(voiceGain(), 0.0f);
  audio.SetMuted(false);
  EXPECT_FLOAT_EQ(voiceGain(), 0.8f);
  // Volumes above 1 are cut to 1.
  source.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

// A music bed dips while an effect plays and comes back after it; the effect itself stays whole.
TEST_F(HeadlessAudioTest, MusicDipsUnderEffectsAndComesBack) {
  auto& music = NewSource(HalfSecondClip("Theme"), /*loop=*/true);
  // This flag makes a voice give way to others; the effect leaves it unset, so it triggers the dip
  // and keeps its own gain.
  music.SetDips(true);
  music.SetVolume(0.6f);
  auto& effect = NewSource(HalfSecondClip("Coin"));
  effect.SetVolume(0.5f);
  music.Play();
  Frames(10);
  EXPECT_FLOAT_EQ(audio.VoiceGain(music.voice()), 0.6f) << "nothing else plays: no dip";
  effect.Play();
  Frames(4);  // past kDipDownSeconds
  EXPECT_FLOAT_EQ(audio.dipLevel(), AudioSystem::kDipGain);
  EXPECT_FLOAT_EQ(audio.VoiceGain(music.voice()), 0.6f * AudioSystem::kDipGain);
  EXPECT_FLOAT_EQ(audio.VoiceGain(effect.voice()), 0.5f) << "the effect is not ducked";
  // 34 frames since the effect began are about 4 past its end, enough for the level to start
  // rising but not to arrive.
  Frames(30);  // the effect has ended
  ASSERT_FALSE(effect.IsPlaying());
  EXPECT_GT(audio.dipLevel(), AudioSystem::kDipGain);
  EXPECT_LT(audio.dipLevel(), 1.0f) << "the bed comes back gradually, not in a jump";
  Frames(40);
  EXPECT_FLOAT_EQ(audio.VoiceGain(music.voice()), 0.6f);
  // A second bed is not an effect: two dipping voices never duck each other.
  auto& other = NewSource(HalfSecondClip("Theme2"), /*loop=*/true);
  other.SetDips(true);
  other.Play();
  // Four frames were enough for a full dip above, so a level still at 1 after five means none
  // began.
  Frames(5);
  EXPECT_FLOAT_EQ(audio.dipLevel(), 1.0f);
}

TEST_F(HeadlessAudioTest, ManySoundsOverlap) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(&NewSource(HalfSecondClip(std::to_string(i))));
  for (auto* s : sources) s->Play();
  for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
  // Each playing source holds a voice of its own, with no limit reached at 40.
  EXPECT_EQ(audio.openVoiceCount(), 40);
}

TEST_F(HeadlessAudioTest, RecordsEveryPlayInOrder) {
  auto& hit = NewSource(HalfSecondClip("Hit"));
  auto& coin = NewSource(HalfSecondClip("Coin1"));
  hit.Play();
  Frames(3);
  coin.Play();
  coin.Play();
  ASSERT_EQ(audio.plays().size(), 3u);
  EXPECT_EQ(audio.plays()[0].clip, "Hit");
  EXPECT_EQ(audio.plays()[1].clip, "Coin1");
  // The time of a play is the world's unscaled clock at the moment of the call. It is compared
  // tightly with that clock, and more loosely with 3/60 s to allow for rounding.
  EXPECT_NEAR(audio.plays()[1].at, world.time().unscaledTime, 1e-12);
  EXPECT_NEAR(audio.plays()[1].at, 3 * kFrame, 1e-6);
  // Both plays fall in the same frame and are still recorded separately.
  EXPECT_EQ(audio.PlayCount("Coin1"), 2);
  EXPECT_EQ(audio.PlayCount("Theme"), 0);
  audio.ClearPlays();
  EXPECT_TRUE(audio.plays().empty());
}

TEST_F(HeadlessAudioTest, ChangingTheClipStopsTheOldSound) {
  auto& source = NewSource(HalfSecondClip("first"), /*loop=*/true);
  source.Play();
  source.SetClip(HalfSecondClip("second"));
  // The old sound loops, so only the clip change can have stopped it, and the new clip waits for
  // its own Play.
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(audio.plays().back().clip, "second");
}

TEST_F(HeadlessAudioTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
  auto& source = NewSource(HalfSecondClip(), /*loop=*/true);
  Frames(1);
  source.Play();
  holder.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // The capture begins here so that only the refused play is counted.
  support::LogCapture log;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "playing an inactive source is refused with a warning";
  holder.SetActive(true);
  source.Play();
  // One open voice shows that the deactivation left no earlier voice behind.
  EXPECT_EQ(audio.openVoiceCount(), 1);
  world.Destroy(holder);
  // A frame passes before the count is read, which leaves room for the destruction to be carried
  // out during it.
  Frames(1);
  EXPECT_EQ(audio.openVoiceCount(), 0);
}

TEST_F(HeadlessAudioTest, StaleVoiceIdsAreIgnored) {
  const auto first = audio.OpenVoice();
  audio.CloseVoice(first);
  const auto second = audio.OpenVoice();
  // The rest proves nothing unless the slot is reused, so the test stops here if it is not. Both
  // ids then name the same slot, and the old one must still be told apart.
  ASSERT_EQ(second.slot, first.slot);
  audio.PlayVoice(first, HalfSecondClip(), 1.0f, 1.0f, false);
  EXPECT_FALSE(audio.VoicePlaying(second));
  // A refused play must not reach the record either.
  EXPECT_TRUE(audio.plays().empty());
  audio.PlayVoice(second, HalfSecondClip(), 1.0f, 1.0f, false);
  // Stopping through the old id must not silence the new owner of the slot.
  audio.StopVoice(first);
  EXPECT_TRUE(audio.VoicePlaying(second));
}

TEST_F(HeadlessAudioTest, PlayWithoutAClipWarnsAndPlaysNothing) {
  support::LogCapture log;
  auto& source = NewSource(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Settings live in the source itself, so they hold without a system. Two plays give a single
// warning, which keeps a sound played over and over from flooding the log.
TEST(AudioSourceWithoutSystemTest, KeepsSettingsAndWarnsOnce) {
  World world;
  auto& source = world.CreateObject("Audio").AddComponent<AudioSource>();
  source.SetClip(HalfSecondClip());
  source.SetVolume(0.25f);
  support::LogCapture log;
  source.Play();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume(), 0.25f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
