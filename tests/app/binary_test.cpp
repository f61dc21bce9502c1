// Runs the built program as a user would and checks what it prints and stores.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the program could not be started or did not exit by itself, for
// example because a signal ended it.
struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs the game with `args` (a shell fragment of our own making) and captures standard output.
RunResult RunGame(const std::string& args, const std::string& env = "") {
  // `env` goes in front so that the shell takes NAME=value pairs as settings for this one command.
  // Standard error is dropped, which leaves only standard output in `out`.
  const std::string cmd = env + " " + std::string(MENAGERIE_BINARY) + " " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose returns a wait status, not the exit code, so it has to be unpacked before it can be
  // compared.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Binary, HelpExitsCleanly) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--autoplay perfect|idle|random|late"), std::string::npos);
}

TEST(Binary, BadOptionExitsWithUsageError) { EXPECT_EQ(RunGame("--frobnicate").exitCode, 2); }

TEST(Binary, HeadlessRunStopsAfterItsGameTimeAndCreatesTheStore) {
  const support::ScratchFolder dir("headless");
  // The folder "sub" does not exist yet, so the program has to create it before it can open the
  // store.
  fs::path prefs = dir / "sub" / "progress.db";
  fs::path log = dir / "log.txt";
  // With "--report -" the report goes to standard output, which is why r.out can be parsed as JSON
  // lines below.
  RunResult r = RunGame("--headless --autoplay perfect --seconds 2 --seed 5 --prefs '" + prefs.string() + "' --log '" +
                        log.string() + "' --report -");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(fs::exists(prefs));
  // The running race is reported as quit when the time runs out.
  std::istringstream lines(r.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line)) << r.out;
  auto j = nlohmann::json::parse(line);
  for (const char* key : {"attempt", "sequence", "levelIndex", "levelNumber", "bonus", "result", "place", "stars",
                          "gold", "raceSeconds", "revives", "skins"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["attempt"], 1);
  EXPECT_EQ(j["result"], "quit");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
  // count(*) gives one row even for an empty table, so this shows that the store is a database
  // with a prefs table, not that anything is saved in it.
  EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(Binary, WithoutADisplayFallsBackToTheHeadlessDemo) {
  const support::ScratchFolder dir("nodisplay");
  // All three variables are removed, so a display on the test machine cannot change the result.
  // The order of the redirections matters: standard error is first pointed at the pipe, then
  // standard output alone is discarded, so `err` holds just the messages.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(MENAGERIE_BINARY) +
                    " --prefs '" + (dir / "p.db").string() + "' --seconds 1 2>&1 >/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string err;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) err.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(err.find("no display found"), std::string::npos) << err;
  EXPECT_NE(err.find("headless autoplay demo of three levels"), std::string::npos) << err;
}

}  // namespace
