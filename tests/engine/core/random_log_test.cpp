/*
 * Checks the seeded generator and then the log's path to its sinks. The random tests compare draws
 * with a standard mt19937 or with a second generator, and use fixed seeds so each run sees the
 * same numbers. The log test sends three texts through the static Log to a capture and a file sink
 * at once, then checks both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(Random, EverySeedingGivesTheStandardStreamForThatSeedFromItsStart) {
  for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{7}, (uint64_t{1} << 40) + 3}) {
    // The seed goes in as its low and high 32-bit words. (1 << 40) + 3 gives 3 and 256, so a
    // seeding that dropped the high word would be caught.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    std::mt19937 reference(seq);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(static_cast<uint32_t>(reference()));
    // A fresh stream, one seeded again after drawing, and another seeded later.
    Random a(seed);
    Random b(seed + 100);
    // Moves b off its start, so Seed has to reset the state as well as store the number.
    for (int i = 0; i < 3; ++i) (void)b.NextU32();
    b.Seed(seed);
    Random c(seed);
    for (Random* r : {&a, &b, &c}) {
      std::vector<uint32_t> got;
      for (int i = 0; i < 5; ++i) got.push_back(r->NextU32());
      EXPECT_EQ(got, expected) << seed;
      EXPECT_EQ(r->seed(), seed);
    }
  }
}

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One draw in a thousand may agree by chance, so a single difference over the run is enough.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndInclusiveReachesBothEnds) {
  Random r(1);
  std::set<int> seen, seenInclusive;
  for (int i = 0; i < 2000; ++i) {
    seen.insert(r.Range(-2, 3));
    seenInclusive.insert(r.RangeInclusive(-2, 3));
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(seenInclusive, (std::set<int>{-2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives its lower argument back.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Next(0), 0);
  // Full-width ranges do not overflow.
  for (int i = 0; i < 100; ++i) (void)r.RangeInclusive(INT32_MIN, INT32_MAX);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  Random r(3);
  // Starts outside the range, so the first draw replaces both. About 40 of 5000 draws fall within
  // 0.01 of each end.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(0.75f, 2.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.75f);
  EXPECT_LE(hi, 2.0f);
  EXPECT_LT(lo, 0.76f);
  EXPECT_GT(hi, 1.99f);
}

TEST(Log, SinksSeeEveryLevelWithExactTexts) {
  Log::SetStderrEnabled(false);
  support::LogCapture capture;
  const std::string path = ::testing::TempDir() + "/menagerie_log_test.txt";
  // Removes what an earlier run left, so the first three lines read are this run's.
  std::remove(path.c_str());
  auto file = std::make_shared<FileLogSink>(path);
  ASSERT_TRUE(file->IsOpen());
  Log::AddSink(file);
  Log::Info("GameStarted");
  Log::Warning("careful");
  Log::Error("金币不够");
  Log::RemoveSink(file);
  capture.Stop();
  Log::Info("after stop");
  Log::SetStderrEnabled(true);

  EXPECT_EQ(capture.Count(LogLevel::Log, "GameStarted"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "careful"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "金币不够"), 1);
  EXPECT_FALSE(capture.Contains("after stop"));
  // The sink is still held here, so its lines must reach the file before it is destroyed.
  std::ifstream in(path);
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  EXPECT_EQ(l1, "[log] GameStarted");
  EXPECT_EQ(l2, "[warning] careful");
  EXPECT_EQ(l3, "[error] 金币不够");
}

}  // namespace
}  // namespace engine
