// The files a run is asked to write: one that cannot be opened is refused before play, one whose
// writes fail (a full device) is an error line and a failing exit status at the end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string err;
};

// Plays a short seeded headless run and returns its exit code and standard error. The error output
// goes through a file in the scratch folder, because std::system hands back only a status.
RunResult RunGame(const support::ScratchFolder& scratch, const std::string& args) {
  const std::string errFile = scratch.File("stderr.txt");
  // A screenshot draws through the GL driver, whose own allocations the sanitizers' leak check
  // reports (as for the render tests); the exit code is what these runs check.
  const std::string env = args.find("--screenshot") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
  // The offscreen video driver lets the screenshot runs draw without a display. Paths are put in
  // single quotes for the shell, so the scratch path must not contain one itself.
  const std::string cmd = env + "SDL_VIDEODRIVER=offscreen " + std::string(MENAGERIE_BINARY) +
                          " --headless --autoplay perfect --seconds 3 --seed 4 --prefs '" +
                          scratch.File("progress.db") + "' " + args + " >/dev/null 2>'" + errFile + "'";
  RunResult r;
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status as well; a run ended by a signal becomes -1, which matches
  // none of the expected codes.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

// /dev/full is a Linux device that opens normally but fails each write with "No space left on
// device". The type check keeps an ordinary file of that name from being taken for it.
bool FullDeviceHere() {
  struct stat st {};
  return ::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
}

// One output option, the path it is given, and the exit code and part of the error text that must
// follow.
struct Case {
  const char* option;
  std::string path;  // %S stands for the scratch folder
  int exitCode;
  const char* message;
};

std::string InScratch(std::string path, const support::ScratchFolder& scratch) {
  // Only the first %S is replaced, which is enough for the paths here; a path without one, such as
  // "/dev/full", comes back unchanged.
  const auto at = path.find("%S");
  if (at != std::string::npos) path.replace(at, 2, scratch.path().string());
  return path;
}

TEST(OutputFault, AnOutputThatCannotBeOpenedIsRefusedBeforePlay) {
  // Covers three reasons for a refusal: a parent that is a plain file, a target that is itself a
  // folder, and a parent that does not exist. All of them end with code 2, the same as a bad
  // option, because the run never begins.
  const Case cases[] = {
      {"--report", "%S/afile/report.jsonl", 2, "--report '"},
      {"--log", "%S/afile/log.txt", 2, "--log '"},
      {"--analytics", "%S/afile/events.jsonl", 2, "--analytics '"},
      {"--screenshot", "%S/afile/shot.png", 2, "--screenshot '"},
      {"--screenshot", "%S", 2, "it is a folder"},
      {"--log", "%S/missing/log.txt", 2, "does not exist"},
  };
  for (const Case& c : cases) {
    const support::ScratchFolder scratch("output_refused");
    // A plain file stands where the path needs a folder, so the output cannot be opened even by
    // code that creates missing folders first.
    std::ofstream(scratch / "afile") << "a file, not a folder";
    const std::string path = InScratch(c.path, scratch);
    SCOPED_TRACE(std::string(c.option) + " " + path);
    const RunResult r = RunGame(scratch, std::string(c.option) + " '" + path + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The missing store shows that the refusal came early enough to leave the player's progress
    // untouched.
    EXPECT_FALSE(std::filesystem::exists(scratch / "progress.db")) << "refused before the store is opened";
  }
}

TEST(OutputFault, AnOutputOnAFullDeviceIsAnErrorLineAndAFailingExit) {
  if (!FullDeviceHere()) GTEST_SKIP() << "no /dev/full here";
  // These paths open without trouble, so the fault shows only when data is written. The exit code
  // is therefore 4, not the 2 of a refused path.
  const Case cases[] = {
      {"--report", "/dev/full", 4, "A report line could not be written to the report file '/dev/full'"},
      {"--log", "/dev/full", 4, "The log file '/dev/full' could not be written (No space left on device)"},
      {"--analytics", "/dev/full", 4, "Analytics: writing the event file /dev/full failed"},
      {"--screenshot", "/dev/full", 4, "The screenshot could not be written to '/dev/full'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const support::ScratchFolder scratch("output_full");
    const RunResult r = RunGame(scratch, std::string(c.option) + " " + c.path);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Guards against a writer that deletes its file after a failure or replaces it with a new one,
    // which would destroy the device when the tests run with enough rights.
    EXPECT_TRUE(FullDeviceHere()) << "a failed write leaves the device where it was";
  }
}

TEST(OutputFault, TheReportOnAFullStandardOutputFailsTheRun) {
  if (!FullDeviceHere()) GTEST_SKIP() << "no /dev/full here";
  const support::ScratchFolder scratch("output_stdout");
  // The command is built here because RunGame sends standard output to /dev/null, while this case
  // needs it to be the full device.
  const std::string cmd = "SDL_VIDEODRIVER=offscreen " + std::string(MENAGERIE_BINARY) +
                          " --headless --autoplay perfect --seconds 3 --seed 4 --prefs '" +
                          scratch.File("progress.db") + "' --report - >/dev/full 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // A report sent to standard output must be checked for write errors just like a report file, so
  // it gives the same code 4.
  EXPECT_EQ(WEXITSTATUS(status), 4);
}

// The counterpart to the faults above: the same three outputs on good paths must give exit code 0,
// so the failing codes cannot come from the options themselves.
TEST(OutputFault, WrittenOutputsEndTheRunWell) {
  const support::ScratchFolder scratch("output_ok");
  // Only the analytics path lies in a folder that does not exist yet. Its folder is created,
  // whereas the refused cases above show that --log does not do this.
  const RunResult r = RunGame(scratch, "--report '" + scratch.File("r.jsonl") + "' --log '" + scratch.File("l.txt") +
                                           "' --analytics '" + scratch.File("sub/a.jsonl") + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_GT(std::filesystem::file_size(scratch / "l.txt"), 0u);
  EXPECT_GT(std::filesystem::file_size(scratch / "sub" / "a.jsonl"), 0u) << "the recorder makes its folder";
}

}  // namespace
