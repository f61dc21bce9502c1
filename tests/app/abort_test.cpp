// The last resort of main(): an exception that escaped the run is logged, reported and ends it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// One JSON value for each line that is not empty. A malformed line makes parse throw, which fails
// the calling test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(LastResort, AnEscapedErrorIsLoggedReportedAsErrorAndEndsTheRunNonZero) {
  // The process id keeps test processes that run side by side apart, and the removal clears what
  // an earlier process with the same id left.
  const fs::path dir = fs::path(::testing::TempDir()) / ("menagerie_abort_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path report = dir / "report.jsonl";
  std::string error;
  auto cl = app::CommandLine::Parse(
      {"--headless", "--seed", "4", "--seconds", "1", "--prefs", (dir / "p.db").string(), "--report", report.string()},
      error);
  ASSERT_TRUE(cl) << error;
  // The error provoked below is expected, so it is kept off the test's own output; the capture
  // still sees it.
  engine::Log::SetStderrEnabled(false);
  support::LogCapture log;
  {
    app::Application application(std::move(*cl));
    ASSERT_EQ(application.Run(), 0);
    // Counted after the normal run, which may have written lines of its own, so the check below
    // shows that Abort adds exactly one.
    const size_t before = ReadLines(report).size();
    const int code = application.Abort(std::make_exception_ptr(std::runtime_error("the scene fell apart")));
    EXPECT_NE(code, 0);
    EXPECT_EQ(code, app::Application::kExitError);
    const auto lines = ReadLines(report);
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back()["result"], "error");
    EXPECT_EQ(lines.back()["attempt"], 1);
  }
  // The application has been destroyed by now, so the count of one below also covers what its
  // teardown logs.
  log.Stop();
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "The game stopped on an error nothing else caught: the scene fell apart"), 1);
  fs::remove_all(dir);
}

}  // namespace
