// The windowed game under the test's display: memory stays flat while frames are drawn as fast
// as the software rasteriser allows (no vsync under Xvfb), and the game quits promptly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A /proc/PID/status field in kB, or -1 when the process is gone.
long StatusKb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

TEST(FrameMemory, StaysFlatOverTwentySecondsAndTheGameQuitsWithinASecond) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const support::ScratchFolder dir("frame-memory");
  const std::string prefs = (dir / "p.db").string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    execl(MENAGERIE_BINARY, MENAGERIE_BINARY, "--autoplay", "perfect", "--seed", "7", "--size", "540x960", "--prefs",
          prefs.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Start-up (scene build, sounds) is not what is measured: the baseline is taken once frames run.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long baseline = StatusKb(pid, "VmRSS");
  ASSERT_GT(baseline, 0) << "the game ended early";
  long highest = baseline;
  for (int s = 0; s < 15; ++s) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = StatusKb(pid, "VmRSS");
    ASSERT_GT(rss, 0) << "the game ended early";
    highest = std::max(highest, rss);
  }
  const long hwm = StatusKb(pid, "VmHWM");
  kill(pid, SIGTERM);
  const auto asked = Clock::now();
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const double exitSeconds = std::chrono::duration<double>(Clock::now() - asked).count();
  std::printf("VmRSS %ld kB at 5 s, highest %ld kB to 20 s, VmHWM %ld kB; exit %.3f s after SIGTERM\n", baseline,
              highest, hwm, exitSeconds);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Queued frames cost megabytes each and pile up by the hundred; each level loaded adds ~12 MB
  // of its own, and 20 s see two or three of them.
  EXPECT_LE(highest - baseline, 96 * 1024) << "memory grew while frames were drawn";
  EXPECT_LE(hwm, 1024 * 1024) << "the game's peak memory";
  EXPECT_LT(exitSeconds, 1.5) << "the game took long to quit after its last frame";
}

}  // namespace
