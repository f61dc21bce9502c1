// A process killed while it streams writes frame by frame leaves a sound file that holds the
// state of its last committed frame, whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/prefs_test_db.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::PrefsStore;

// Each frame sets every key to the frame's number: integers, floats, and long strings that
// start with it (long, so that one commit spans several pages of the log).
constexpr int kIntKeys = 8;
constexpr int kFloatKeys = 2;
constexpr int kStringKeys = 2;
constexpr size_t kStringPadding = 3000;

std::string IntKey(int i) { return "int" + std::to_string(i); }
std::string FloatKey(int i) { return "float" + std::to_string(i); }
std::string StringKey(int i) { return "text" + std::to_string(i); }

class FrameWriter : public engine::Component {
 public:
  FrameWriter(PrefsStore& store, int firstFrame) : store_(store), frame_(firstFrame) {}
  void Update() override {
    ++frame_;
    for (int i = 0; i < kIntKeys; ++i) store_.SetInt(IntKey(i), frame_);
    for (int i = 0; i < kFloatKeys; ++i) store_.SetFloat(FloatKey(i), static_cast<float>(frame_));
    for (int i = 0; i < kStringKeys; ++i)
      store_.SetString(StringKey(i), std::to_string(frame_) + " " + std::string(kStringPadding, 'a' + frame_ % 26));
  }
  int frame() const { return frame_; }

 private:
  PrefsStore& store_;
  int frame_;
};

// The child's whole life: plays frames until killed, reporting each committed frame's number.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  engine::Log::SetStderrEnabled(false);
  engine::World world;
  auto& store = world.AddSystem<PrefsStore>();
  if (!store.Open(path) || !store.damagedCopyPath().empty()) _exit(3);
  auto& writer = world.CreateObject("writer").AddComponent<FrameWriter>(store, store.GetInt(IntKey(0), 0));
  for (int n = 0; n < 10'000'000; ++n) {
    world.Frame(1.0 / 60);
    if (store.hasUnsavedChanges()) _exit(4);
    const int committed = writer.frame();
    if (write(reportFd, &committed, sizeof committed) != sizeof committed) _exit(5);
  }
  _exit(6);
}

struct Survivor {
  std::vector<long long> values;  // every key's frame number, in key order
  std::string integrity;
};

Survivor ReadBack(const std::string& path) {
  prefs_test::RawDb raw(path);
  Survivor s;
  s.integrity = raw.QueryText("PRAGMA integrity_check");
  for (int i = 0; i < kIntKeys; ++i)
    s.values.push_back(raw.QueryInt("SELECT value FROM prefs WHERE key = '" + IntKey(i) + "'"));
  for (int i = 0; i < kFloatKeys; ++i)
    s.values.push_back(raw.QueryInt("SELECT CAST(value AS INTEGER) FROM prefs WHERE key = '" + FloatKey(i) + "'"));
  for (int i = 0; i < kStringKeys; ++i) {
    const std::string text = raw.QueryText("SELECT value FROM prefs WHERE key = '" + StringKey(i) + "'");
    const long long frame = std::stoll(text);
    EXPECT_EQ(text, std::to_string(frame) + " " + std::string(kStringPadding, static_cast<char>('a' + frame % 26)));
    s.values.push_back(frame);
  }
  return s;
}

TEST(PrefsStoreCrash, AKilledWriterLeavesTheLastCommittedFrameWhole) {
  support::ScratchFolder dir{"prefs"};
  const std::string path = dir.File("prefs.db");
  long long previous = 0;
  for (const int delayMs : {0, 2, 7, 20, 50, 120}) {
    SCOPED_TRACE("kill after " + std::to_string(delayMs) + " ms");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);

    // Wait for the first committed frame, let it stream for a while, then kill it mid-stream.
    int reported = 0;
    ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int frame = 0;
    while (read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) reported = frame;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;

    const Survivor s = ReadBack(path);
    EXPECT_EQ(s.integrity, "ok");
    // One transaction per frame: every key holds the same frame, the last one reported or the one
    // the writer committed before it could report it.
    for (const long long v : s.values) EXPECT_EQ(v, s.values.front());
    EXPECT_GE(s.values.front(), reported);
    EXPECT_LE(s.values.front(), reported + 1);
    EXPECT_GT(s.values.front(), previous) << "each run goes on from the last";
    previous = s.values.front();

    // The store itself opens the file as sound.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(store.damagedCopyPath().empty());
    EXPECT_EQ(store.GetInt(IntKey(kIntKeys - 1)), previous);
  }
}

}  // namespace
