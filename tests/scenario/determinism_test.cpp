// Same seed, same taps: the same race, frame by frame, and the same report.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "racers/Character.h"
#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A level of many forms (Snake, Squirrel, Monkey, Bird, Turtle, Duck, Gorilla): every kind of
// surface and zone gets its turn in one race.
constexpr int kLevelIndex = 41;

// FNV-1a over every racer's position and shown form.
uint64_t HashRacers(engine::World& world) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (Character* c : world.FindObjectsOfType<Character>()) {
    const glm::vec3 p = c->transform().position();
    mix(&p, sizeof p);
    mix(&c->activeCreatureIndex, sizeof c->activeCreatureIndex);
  }
  return h;
}

struct Played {
  std::vector<uint64_t> hashes;
  int formChanges = 0;
};

// Plays the level with the perfect bot until the scene reloads, hashing every frame.
Played PlayOneLevel(const std::string& name, uint64_t seed) {
  const support::ScratchFolder scratch(name);
  const auto db = scratch / "progress.db";
  engine::World world(seed);
  game_run::StartPerfectBotAt(world, db, kLevelIndex);
  Played played;
  int lastForm = -1;
  const int loads = world.sceneLoadCount();
  for (int frame = 0; frame < 60 * 240 && world.sceneLoadCount() == loads; ++frame) {
    world.Frame(1.0 / 60.0);
    played.hashes.push_back(HashRacers(world));
    for (Character* c : world.FindObjectsOfType<Character>())
      if (c->CompareTag("Player") && c->activeCreatureIndex != lastForm) {
        lastForm = c->activeCreatureIndex;
        ++played.formChanges;
      }
  }
  return played;
}

TEST(Determinism, SameSeedSameRaceFrameByFrame) {
  engine::Log::SetStderrEnabled(false);
  const Played first = PlayOneLevel("det_a", 42);
  const Played second = PlayOneLevel("det_b", 42);
  engine::Log::SetStderrEnabled(true);
  ASSERT_GT(first.hashes.size(), 600u) << "the level should take more than ten seconds";
  ASSERT_LT(first.hashes.size(), static_cast<size_t>(60 * 240)) << "the level should end";
  EXPECT_GE(first.formChanges, 8) << "the race should switch through the level's forms";
  ASSERT_EQ(first.hashes.size(), second.hashes.size());
  for (size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(first.hashes[i], second.hashes[i]) << "frame " << i;
}

TEST(Determinism, SameSeedSameReport) {
  std::vector<std::vector<nlohmann::json>> runs;
  for (const char* name : {"rep_a", "rep_b"}) {
    const support::ScratchFolder scratch(name);
    const auto db = scratch / "progress.db";
    ASSERT_TRUE(game_run::SeedInt(db, "LevelManager", kLevelIndex));
    auto r = game_run::Run("--headless --autoplay random --levels 3 --seed 7 --prefs '" + db.string() + "'");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.reports.size(), 3u);
    runs.push_back(r.reports);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
