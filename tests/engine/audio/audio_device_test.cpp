// Real SDL_mixer output through SDL's dummy and disk drivers, and the fallback chain.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The name is kept as a bare pointer, so it must outlive this object; the tests pass string
  // literals. The value need not, since setenv copies it.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string because the setenv that follows may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty string, so it is removed and not set to "".
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Waits in real time until `done` holds or `limit` seconds pass; returns the seconds waited.
template <class Done>
double WaitFor(Done done, double limit) {
  const auto start = Clock::now();
  // The condition is tested before the first sleep, so one that already holds returns at once.
  // Running into the limit is not reported, so callers check the condition again afterwards.
  while (!done() && std::chrono::duration<double>(Clock::now() - start).count() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Clips of about the lengths of a game's sounds: a short hit, chimes, fanfares and a loop.
ClipRecipe TestClip(const std::string& name) {
  // A name missing from this table makes at() throw, so a new test sound needs an entry here
  // first.
  const std::map<std::string, float> kSeconds = {{"Hit", 0.25f},          {"Combo1", 0.6f},    {"Combo2", 0.68f},
                                                 {"LevelComplete", 1.2f}, {"LevelFail", 1.8f}, {"Theme", 2.0f}};
  const float seconds = kSeconds.at(name);
  // One square-wave note starts at 0 and fills the whole length, so a clip sounds from its
  // beginning to about its end.
  ClipRecipe recipe{name, {{0.0f, seconds, SynthWave::Square, 440.0f, 660.0f, 0.5f, 0.005f, 0.0f, 0.02f}}};
  if (name == "Theme") recipe.loopSeconds = seconds;
  return recipe;
}

// The audio system is added, and its output chosen, while the scene is constructed. A test must
// therefore set SDL_AUDIODRIVER with a ScopedEnv declared before its Scene. The world must stay
// the first data member, because audio and holder are references obtained from it.
struct Scene {
  explicit Scene(AudioSystem::Options options = {}) : audio(world.AddSystem<AudioSystem>(std::move(options))) {}
  AudioSource& Source(const char* sound, bool loop = false) {
    auto& s = holder.AddComponent<AudioSource>();
    // Clips are kept by name, so sources asking for the same sound share one clip and the recipe
    // is only asked for the first time.
    s.SetClip(ClipSynth::Get(sound, [sound] { return TestClip(sound); }));
    s.SetLoop(loop);
    return s;
  }
  World world;
  AudioSystem& audio;
  GameObject& holder = world.CreateObject("Audio");
};

// Sound runs on the driver's clock here: no frame is ever stepped, so the hit can only end because
// the device consumed it.
TEST(AudioDeviceTest, DummyDriverPlaysInRealTime) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  support::LogCapture log;
  Scene scene;
  ASSERT_EQ(scene.audio.output(), AudioOutput::Device);
  EXPECT_EQ(scene.audio.device().driverName(), "dummy");
  EXPECT_GT(scene.audio.device().frequency(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  auto& hit = scene.Source("Hit");
  const double length = hit.clip()->LengthSeconds();
  hit.Play();
  EXPECT_TRUE(hit.IsPlaying());
  const double waited = WaitFor([&] { return !hit.IsPlaying(); }, 5.0);
  EXPECT_FALSE(hit.IsPlaying());
  // Only half the length is required, about 0.125 s for the 0.25 s hit, which leaves room for
  // buffering while still catching a sound that ends at once.
  EXPECT_GT(waited, 0.5 * length) << "ended long before its length";

  auto& theme = scene.Source("Theme", /*loop=*/true);
  theme.Play();
  Sleep(0.1);
  EXPECT_TRUE(theme.IsPlaying());
  theme.Stop();
  EXPECT_FALSE(theme.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// SDL_mixer starts with 8 channels, so 40 simultaneous sounds need more to be allocated. The
// shortest clip lasts about 0.6 s, and all the checks must finish within that time.
TEST(AudioDeviceTest, EverySourceGetsItsOwnChannel) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Scene scene;
  ASSERT_TRUE(scene.audio.hasDevice());
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(&scene.Source(i % 2 ? "Combo1" : "LevelFail"));
  for (auto* s : sources) s->Play();
  for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 40);
  // Were the replay given a new channel while the old one kept running, the count would be 41.
  sources[3]->Play();  // a replay restarts only its own sound
  EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST(AudioDeviceTest, PauseHoldsAndResumeFinishes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Scene scene;
  ASSERT_TRUE(scene.audio.hasDevice());
  auto& hit = scene.Source("Hit");
  hit.Play();
  scene.audio.SetPaused(true);
  // At 1.5 times its length the hit would have ended long ago if the pause had not held it.
  Sleep(1.5 * hit.clip()->LengthSeconds());
  EXPECT_TRUE(hit.IsPlaying()) << "a paused sound must not run out";
  // Mix_Paused(-1) counts the paused channels, so this shows the mixer itself holds the sound and
  // not just the source's own state.
  EXPECT_EQ(Mix_Paused(-1), 1);

  auto& late = scene.Source("Combo2");
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  Sleep(1.5 * late.clip()->LengthSeconds());
  // Two channels are paused now, the hit from before and the late sound, which had to be paused as
  // it started.
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_TRUE(late.IsPlaying()) << "a sound started during the pause waits for the resume";

  scene.audio.SetPaused(false);
  WaitFor([&] { return !hit.IsPlaying() && !late.IsPlaying(); }, 5.0);
  EXPECT_FALSE(hit.IsPlaying());
  EXPECT_FALSE(late.IsPlaying());
}

// Plays clips on the disk driver, all at once, and returns the 16-bit samples it wrote.
std::vector<int16_t> RecordOnDisk(const std::string& tag, bool muted,
                                  const std::vector<const char*>& sounds = {"LevelComplete"}) {
  // The tag and the process id keep recordings apart when several tests or test processes share
  // the temporary directory.
  const auto path =
      std::filesystem::path(::testing::TempDir()) / ("menagerie_disk_" + tag + "_" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(path);
  {
    // Both variables must be set before the scene opens the device. Locals go in reverse order, so
    // the scene closes the device before the old values come back.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.string());
    Scene scene;
    EXPECT_EQ(scene.audio.device().driverName(), "disk");
    // Muting comes before any Play, so not even the first buffer can carry sound into the file.
    scene.audio.SetMuted(muted);
    std::vector<AudioSource*> players;
    for (const char* sound : sounds) players.push_back(&scene.Source(sound));
    // All sources are prepared before the first one plays, which keeps the starts close together
    // so that the sounds overlap.
    for (AudioSource* player : players) player->Play();
    Sleep(0.5);
  }  // closing the device flushes the file
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // The integer division drops an odd trailing byte, so the copy below stays within both buffers.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The peak is an int because the magnitude of -32768 does not fit in int16_t. An empty recording
// gives 0, just like silence, so callers check the size first.
int PeakOf(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(AudioDeviceTest, DiskDriverWritesThePlayedSound) {
  const auto samples = RecordOnDisk("loud", /*muted=*/false);
  ASSERT_GT(samples.size(), 44100u / 10) << "the disk driver wrote almost nothing";
  EXPECT_GT(PeakOf(samples), 8000);
  // A single click could pass the peak check, so at least 8820 samples must also be nonzero.
  const auto nonZero = std::count_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
  EXPECT_GT(nonZero, 44100 / 5);
}

// Three loud sounds together sum to more than twice full scale; what leaves the process never
// sits at the rail.
TEST(AudioDeviceTest, ASumPastFullScaleComesOutUnclipped) {
  // The three sounds overlap only while the shortest one, the 0.25 s hit, is running, which lies
  // within the 0.5 s recorded.
  const auto samples = RecordOnDisk("sum", /*muted=*/false, {"Hit", "Combo1", "Combo2"});
  ASSERT_GT(samples.size(), 44100u / 10);
  const auto clipped =
      std::count_if(samples.begin(), samples.end(), [](int16_t v) { return v >= 32767 || v <= -32767; });
  EXPECT_EQ(clipped, 0);
  // Turning everything far down would also avoid clipping, so the peak must still pass about 79%
  // of full scale.
  EXPECT_GT(PeakOf(samples), 26000) << "the sum is still loud";
}

TEST(AudioDeviceTest, MutedOutputIsSilent) {
  const auto samples = RecordOnDisk("muted", /*muted=*/true);
  // Without this check an empty file would pass as silence.
  ASSERT_GT(samples.size(), 44100u / 10);
  EXPECT_EQ(PeakOf(samples), 0);
}

TEST(AudioDeviceTest, ImpossibleDriverFallsBackWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  // The capture starts before the scene because the warning is logged while the device is being
  // opened.
  support::LogCapture log;
  {
    Scene scene;
    // Either result is accepted, because it depends on whether the fallback driver can be opened
    // where the test runs.
    EXPECT_TRUE(scene.audio.output() == AudioOutput::Fallback || scene.audio.output() == AudioOutput::Silent)
        << AudioOutputName(scene.audio.output());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    if (scene.audio.output() == AudioOutput::Fallback) {
      EXPECT_EQ(scene.audio.device().driverName(), "dummy");
    }
    auto& hit = scene.Source("Hit");
    hit.Play();
    EXPECT_TRUE(hit.IsPlaying());
  }
  // The fallback's override must not outlive the open: later opens honour SDL_AUDIODRIVER again.
  const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_NE(hint, nullptr);
  EXPECT_STREQ(hint, "nonexistent");
  // Counting again after the scene is gone shows that neither playing nor closing adds a warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(AudioDeviceTest, WhenNothingOpensItRunsSilentButKeepsState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  support::LogCapture log;
  AudioSystem::Options options;
  // With the fallback impossible as well, the chain has to reach its last step.
  options.device.fallbackDriver = "also-nonexistent";
  Scene scene(options);
  EXPECT_EQ(scene.audio.output(), AudioOutput::Silent);
  EXPECT_FALSE(scene.audio.hasDevice());
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("running silent"));

  auto& hit = scene.Source("Hit");
  hit.Play();
  EXPECT_TRUE(hit.IsPlaying());
  scene.audio.SetPaused(true);
  // With no device, sounds run on frame time. These 60 frames are a full second, four times the
  // length of the hit, yet the pause must hold it.
  for (int i = 0; i < 60; ++i) scene.world.Frame(1.0 / 60);
  EXPECT_TRUE(hit.IsPlaying());
  scene.audio.SetPaused(false);
  for (int i = 0; i < 60; ++i) scene.world.Frame(1.0 / 60);
  EXPECT_FALSE(hit.IsPlaying());
  EXPECT_EQ(scene.audio.PlayCount("Hit"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// SDL_mixer has one output per process, so a second system finds it taken and must run silent.
TEST(AudioDeviceTest, ASecondSystemDoesNotStealTheMixer) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Scene first;
  ASSERT_TRUE(first.audio.hasDevice());
  auto& theme = first.Source("Theme", /*loop=*/true);
  theme.Play();
  {
    support::LogCapture log;
    Scene second;
    EXPECT_EQ(second.audio.output(), AudioOutput::Silent);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  // Checked after the second scene is destroyed, so its teardown must not close the mixer either.
  // The theme loops and cannot have ended by itself.
  EXPECT_TRUE(theme.IsPlaying()) << "the silent second system must leave the first one's device alone";
}

}  // namespace
}  // namespace engine
