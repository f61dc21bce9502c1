// A scripted race against a hash written down here: any change of how the race plays out, on
// purpose or not, shows up as a new hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/GameWorld.h"
#include "content/audio/GameSounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "racers/Character.h"
#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A level of many forms (Camel, Turtle, Penguin, Bull, Bird, Duck, Gorilla, Squirrel), won by the
// perfect bot with the seed below.
constexpr int kLevelIndex = 41;
constexpr uint64_t kSeed = 2024;
constexpr int kFramesPerSample = 60;
constexpr int kMaxFrames = 60 * 240;

// The hash of the race below. Update it only when the race is meant to play differently.
constexpr uint64_t kGoldenHash = 0x92280ce8984395ca;

class PoseHash {
 public:
  void Mix(int64_t v) {
    for (int i = 0; i < 8; ++i) h_ = (h_ ^ static_cast<uint8_t>(v >> (8 * i))) * 1099511628211ull;
  }
  // Rounded to 1 mm and about 0.01°, so float noise of another optimisation level or a
  // sanitizer cannot move a value, while any real change of pose does.
  void MixPose(const glm::vec3& position, glm::quat rotation) {
    for (int i = 0; i < 3; ++i) Mix(std::llround(position[i] * 1000.0f));
    if (rotation.w < 0) rotation = -rotation;  // q and -q are the same rotation
    for (int i = 0; i < 4; ++i) Mix(std::llround(rotation[i] * 10000.0f));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;  // FNV-1a
};

struct Race {
  uint64_t hash = 0;
  int frames = 0;
  bool ended = false;
  int samples = 0;
};

// The perfect bot taps to start and plays the level until the scene reloads; every 60 frames
// each racer's position, rotation and shown form go into the hash.
Race PlayScriptedRace() {
  const support::ScratchFolder scratch("golden");
  const auto db = scratch / "progress.db";
  engine::World world(kSeed);
  game_run::StartPerfectBotAt(world, db, kLevelIndex);
  PoseHash hash;
  Race race;
  const int loads = world.sceneLoadCount();
  while (race.frames < kMaxFrames) {
    world.Frame(1.0 / 60.0);
    ++race.frames;
    if (world.sceneLoadCount() != loads) {
      race.ended = true;
      break;
    }
    if (race.frames % kFramesPerSample != 0) continue;
    ++race.samples;
    for (Character* c : world.FindObjectsOfType<Character>()) {
      hash.Mix(c->CompareTag("Player"));
      hash.MixPose(c->transform().position(), c->transform().rotation());
      hash.Mix(c->activeCreatureIndex);
    }
  }
  hash.Mix(race.frames);
  race.hash = hash.value();
  return race;
}

TEST(GoldenHash, ScriptedRaceHasTheRecordedPoses) {
  engine::Log::SetStderrEnabled(false);
  const Race race = PlayScriptedRace();
  engine::Log::SetStderrEnabled(true);
  ASSERT_TRUE(race.ended) << "the level should end within " << kMaxFrames << " frames";
  ASSERT_GT(race.samples, 10) << "the race should last more than ten seconds";
  char now[32];
  std::snprintf(now, sizeof now, "0x%016llx", static_cast<unsigned long long>(race.hash));
  EXPECT_EQ(race.hash, kGoldenHash)
      << "The racers' poses in the scripted race changed (now " << now << ", " << race.frames
      << " frames). If the race is meant to play differently now (a tuning value, the bot, the "
         "physics or the level build changed on purpose), set kGoldenHash in "
         "tests/scenario/golden_hash_test.cpp to "
      << now << ". Otherwise the change is a fault: the same seed and taps must give the same race.";
  // Headless, nothing is heard: a whole race must not have paid for synthesizing any sound.
  for (std::string_view name : content::GameSounds::Names())
    EXPECT_FALSE(content::GameSounds::Get(name)->made()) << name << " was synthesized in a headless race";
}

}  // namespace
