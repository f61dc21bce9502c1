/*
 * Checks that analytics calls end up as JSON lines in a file and as entries in memory. A level
 * event goes from PelloraAnalytics to the AnalyticsRecorder that was added to the world, which
 * stamps it with game time; other cases call Record directly on a recorder without a world. The
 * fixture gives each test a log capture to count errors and a scratch folder for the files. The
 * recorder has to be added before the level events, since without one they are dropped.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "services/PelloraAnalytics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::AnalyticsKind;
using engine::AnalyticsRecorder;

// A file that can't be opened gives an empty list, while a line that isn't JSON makes parse throw
// and so fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class Analytics : public ::testing::Test {
 protected:
  // The stderr switch is global to the log, so the destructor has to turn it back on for the tests
  // that follow.
  Analytics() { engine::Log::SetStderrEnabled(false); }
  ~Analytics() override { engine::Log::SetStderrEnabled(true); }
  support::LogCapture log;
  support::ScratchFolder scratch{"analytics"};
};

TEST_F(Analytics, TheLevelEventsAreProgressionsNamedByStatusWithTheLevelNumber) {
  engine::World world;
  auto& recorder = world.AddSystem<AnalyticsRecorder>(scratch.File("events.jsonl"));
  // 90 frames of 1/60 s put the world clock at 1.5 s, the time expected in each line below.
  for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
  PelloraAnalytics* analytics = PelloraAnalytics::Instance();
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(recorder.initialisations(PelloraAnalytics::kService), 1) << "the service starts with the component";
  analytics->LogLevelStartedEvent(7);
  analytics->LogLevelCompleteEvent(7);
  analytics->LogLevelFailedEvent(0);
  analytics->LogLevelStartedEvent(123);

  // The recorder is still alive here, so each line must have reached the file by the end of its
  // Record call.
  const std::vector<nlohmann::json> lines = ReadLines(scratch.File("events.jsonl"));
  ASSERT_EQ(lines.size(), 4u);
  const struct {
    const char* name;
    const char* level;
  } expected[] = {{"start", "7"}, {"complete", "7"}, {"fail", "0"}, {"start", "123"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["kind"], "progression");
    EXPECT_EQ(lines[i]["name"], expected[i].name);
    EXPECT_EQ(lines[i]["params"], (nlohmann::json{{"progression01", expected[i].level}})) << "no padding, text form";
    EXPECT_NEAR(lines[i]["t"].get<double>(), 1.5, 1e-6) << "game seconds";
  }
  ASSERT_EQ(recorder.entries().size(), 4u);
  // The two starts are those of levels 7 and 123.
  EXPECT_EQ(recorder.Count(AnalyticsKind::Progression, "start"), 2);
  EXPECT_EQ(recorder.entries()[2].params["progression01"], "0");
}

TEST_F(Analytics, WithoutARecorderTheEventsGoNowhere) {
  engine::World world;
  // No frame has run and no recorder exists, yet Instance() must already be usable and the lost
  // event must not count as an error.
  PelloraAnalytics::Instance()->LogLevelStartedEvent(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Analytics, EveryKindWritesOneLineInTheOrderGiven) {
  // Neither nested folder exists yet, so the recorder has to create them to be able to write.
  const std::string path = scratch.File("nested/run/events.jsonl");
  {
    // The inner block ends the recorder before the file is read back.
    AnalyticsRecorder recorder(path);
    EXPECT_TRUE(recorder.writing());
    recorder.Record(0.5, AnalyticsKind::Design, "RV_Start:Revive");
    recorder.Record(1.0, AnalyticsKind::Event, "TestLoginEvent", {{"TestParameter", "TestLogin"}});
    // The keys are given as b, a. The raw text is compared further down because parsing into
    // nlohmann::json would sort them and hide a changed order.
    recorder.Record(2.0, AnalyticsKind::Attribution, "abc123", {{"b", 1}, {"a", 2}});
    // An array is refused as parameters: the event is still written, with an empty object in its
    // place, and one error is logged.
    recorder.Record(3.0, AnalyticsKind::Event, "bad", nlohmann::ordered_json::array({1, 2}));
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"t":0.5,"kind":"design","name":"RV_Start:Revive","params":{}})");
  EXPECT_EQ(lines[1], R"({"t":1.0,"kind":"event","name":"TestLoginEvent","params":{"TestParameter":"TestLogin"}})");
  EXPECT_EQ(lines[2], R"({"t":2.0,"kind":"attribution","name":"abc123","params":{"b":1,"a":2}})");
  EXPECT_EQ(lines[3], R"({"t":3.0,"kind":"event","name":"bad","params":{}})") << "parameters must be an object";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Analytics, AFreshRecorderStartsTheFileAfresh) {
  const std::string path = scratch.File("events.jsonl");
  // The temporary stream closes at the end of this statement, so the old line is on disk before
  // the recorder opens the file.
  std::ofstream(path) << "old line\n";
  AnalyticsRecorder recorder(path);
  recorder.Record(0.0, AnalyticsKind::Design, "x");
  EXPECT_EQ(ReadLines(path).size(), 1u);
}

TEST_F(Analytics, AnUnwritablePathIsReportedAndMemoryStillRecords) {
  AnalyticsRecorder recorder(scratch.path().string());  // a folder, not a file
  EXPECT_FALSE(recorder.writing());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  recorder.Record(0.0, AnalyticsKind::Design, "x");
  EXPECT_EQ(recorder.Count(AnalyticsKind::Design, "x"), 1);

  AnalyticsRecorder memoryOnly;
  memoryOnly.Record(0.0, AnalyticsKind::Design, "y");
  EXPECT_FALSE(memoryOnly.writing());
  EXPECT_EQ(memoryOnly.entries().size(), 1u);
}

TEST_F(Analytics, MemoryKeepsTheNewestEntries) {
  AnalyticsRecorder recorder;
  // Three entries too many push out "0", "1" and "2", which leaves "3" at the front.
  for (size_t i = 0; i < AnalyticsRecorder::kEntryLimit + 3; ++i)
    recorder.Record(static_cast<double>(i), AnalyticsKind::Design, std::to_string(i));
  ASSERT_EQ(recorder.entries().size(), AnalyticsRecorder::kEntryLimit);
  EXPECT_EQ(recorder.entries().front().name, "3");
}

}  // namespace
