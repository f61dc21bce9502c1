// The program's --screenshot, in a real window under the test's display and from a headless run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

bool IsPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  // A missing file, or one shorter than the eight signature bytes, puts the stream in a failed
  // state, so the result is false.
  in.read(sig, 8);
  return in && std::string(sig, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

int RunCommand(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code; a command ended by a signal gives -1 and
  // so fails the checks for 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotCli, WrittenFromAHeadlessRunAndFromAWindow) {
  const support::ScratchFolder dir("shot");
  const std::string bin = MENAGERIE_BINARY;
  const fs::path headless = dir / "headless.png";
  ASSERT_EQ(RunCommand(bin + " --headless --seconds 0.5 --size 270x480 --prefs '" + (dir / "a.db").string() +
                       "' --screenshot '" + headless.string() + "' 2>/dev/null"),
            0);
  EXPECT_TRUE(IsPng(headless));

  // Skipping comes after the headless half, so that half is checked even without a display.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the windowed half (run under xvfb-run)";
  const fs::path windowed = dir / "window.png";
  // A second database keeps this run independent of what the headless one stored.
  ASSERT_EQ(RunCommand("SDL_AUDIODRIVER=dummy " + bin + " --seconds 0.5 --size 270x480 --prefs '" +
                       (dir / "b.db").string() + "' --screenshot '" + windowed.string() + "' 2>/dev/null"),
            0);
  EXPECT_TRUE(IsPng(windowed));
}

}  // namespace
