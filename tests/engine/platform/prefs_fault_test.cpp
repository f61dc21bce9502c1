// A store whose file reads but cannot be written keeps its progress and saves once it can; two
// stores on one file never share it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "tests/engine/platform/prefs_test_db.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PrefsStore;
using support::ScratchFolder;

// The command goes through the shell with its output discarded, and only exit status 0 counts as
// success. Callers wrap paths in single quotes, so a path may hold spaces but no single quote.
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Looks only at the direct entries of `folder`, which must exist, since directory_iterator throws
// otherwise. The match is on the marker a store puts in the name when it moves a damaged file
// aside.
bool AnyDamagedCopy(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// A cause that stops writes to the store at `path` in `folder`, and its removal. Root writes
// through permission bits, so as root the read-only cases are read-only bind mounts.
struct Fault {
  const char* name;
  // When set, the case is skipped for an ordinary user, because its commands need privileges.
  bool needsRoot;
  // Returns whether the fault is really in place, so that a failed setup cannot pass for a store
  // that copes.
  bool (*apply)(const std::string& folder, const std::string& path);
  void (*remove)(const std::string& folder, const std::string& path);
};

bool IsRoot() { return geteuid() == 0; }

// The order matters: the disk-filling test picks the full-disk case as kFaults[3], so a new case
// belongs after it. The lambdas capture nothing, which lets them convert to the plain function
// pointers of Fault.
const Fault kFaults[] = {
    {"read-only file", false,
     [](const std::string&, const std::string& p) {
       if (!IsRoot()) return Run("chmod 0444 '" + p + "'");
       // Binding the file onto itself makes it a mount point of its own, and the remount then
       // turns just that mount read-only. The rest of the folder stays writable.
       return Run("mount --bind '" + p + "' '" + p + "'") && Run("mount -o remount,bind,ro '" + p + "'");
     },
     [](const std::string&, const std::string& p) {
       if (!IsRoot()) {
         Run("chmod 0644 '" + p + "'");
       } else {
         // The lazy unmount detaches the mount even while the store under test still has the file
         // open, which is the case when the test removes the fault.
         Run("umount -l '" + p + "'");
       }
     }},
    {"read-only folder", false,
     [](const std::string& d, const std::string&) {
       if (!IsRoot()) return Run("chmod 0555 '" + d + "'");
       return Run("mount --bind '" + d + "' '" + d + "'") && Run("mount -o remount,bind,ro '" + d + "'");
     },
     [](const std::string& d, const std::string&) {
       if (!IsRoot()) {
         Run("chmod 0755 '" + d + "'");
       } else {
         Run("umount -l '" + d + "'");
       }
     }},
    {"immutable file", true, [](const std::string&, const std::string& p) { return Run("chattr +i '" + p + "'"); },
     [](const std::string&, const std::string& p) { Run("chattr -i '" + p + "'"); }},
    // The folder is a small tmpfs; a filler takes every free block.
    {"full disk", true,
     [](const std::string& d, const std::string&) {
       // dd ends with an error once the space runs out, which is the aim here, so its result is
       // ignored and the filler's existence is checked instead.
       Run("dd if=/dev/zero of='" + d + "/filler' bs=4096");
       return fs::exists(d + "/filler");
     },
     [](const std::string& d, const std::string&) { fs::remove(d + "/filler"); }},
};

// The store's folder; a small tmpfs when root, so that the full-disk case can fill it.
class StoreFolder {
 public:
  // folder_ is built from scratch_, so scratch_ has to stay declared before it. A failed mount is
  // only recorded in mounted_, and the tests check it.
  StoreFolder() : folder_(scratch_.File("store")) {
    fs::create_directory(folder_);
    if (IsRoot()) mounted_ = Run("mount -t tmpfs -o size=256k tmpfs '" + folder_ + "'");
  }
  // This body runs before scratch_ is destroyed, so the tmpfs is gone by the time the scratch
  // folder goes. The unmount is not lazy, so stores on the folder must be closed by then.
  ~StoreFolder() {
    if (mounted_) Run("umount '" + folder_ + "'");
  }
  const std::string& folder() const { return folder_; }
  bool mounted() const { return mounted_; }

 private:
  ScratchFolder scratch_;
  std::string folder_;
  bool mounted_ = false;
};

class PrefsFaultTest : public ::testing::Test {
 protected:
  void TearDown() override { log_.Stop(); }
  support::LogCapture log_;
};

TEST_F(PrefsFaultTest, AStoreThatCannotBeWrittenKeepsItsProgressAndSavesOnceTheCauseIsGone) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    if (fault.needsRoot && !IsRoot()) {
      std::printf("skipped \"%s\": it needs root (chattr, mount)\n", fault.name);
      continue;
    }
    // Each fault gets a fresh folder. `again` below is declared later and so destroyed first,
    // which closes its file before the folder is unmounted.
    StoreFolder place;
    if (IsRoot()) {
      ASSERT_TRUE(place.mounted()) << "mount -t tmpfs failed";
    }
    const std::string path = place.folder() + "/prefs.db";
    {
      // This store lives in its own block so that its progress is on disk and the file released
      // before the fault is applied.
      PrefsStore store;
      ASSERT_TRUE(store.Open(path));
      store.SetInt("LevelManager", 5);
      store.SetInt("Gold", 300);
      ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(fault.apply(place.folder(), path)) << "could not set up the fault";
    // The capture is shared by all cases of the loop, so lines from an earlier case would spoil
    // the counts below.
    log_.Clear();
    {
      PrefsStore store;
      EXPECT_TRUE(store.Open(path));
      EXPECT_TRUE(store.damagedCopyPath().empty());
      EXPECT_EQ(store.GetInt("LevelManager"), 5) << "the stored progress is played on";
      EXPECT_EQ(store.GetInt("Gold"), 300);
      // An assertion, not an expectation, because the next line takes the last log line and needs
      // one to exist.
      ASSERT_EQ(log_.Count(LogLevel::Error), 1);
      const std::string& line = log_.lines().back().text;
      EXPECT_NE(line.find(path), std::string::npos) << line;
      EXPECT_NE(line.find("cannot be written"), std::string::npos) << line;

      store.SetInt("Gold", 400);
      // Open has already logged the failure, so neither of these two failed saves may add a line,
      // and the count stays at 1.
      EXPECT_FALSE(store.Save());
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "one line for the whole run of failures";
      EXPECT_EQ(store.GetInt("Gold"), 400);

      // The cause goes away while the same store is still open, so the store has to recover
      // without being reopened.
      fault.remove(place.folder(), path);
      EXPECT_TRUE(store.Save());
      EXPECT_FALSE(store.hasUnsavedChanges());
      EXPECT_TRUE(store.writable());
    }
    EXPECT_FALSE(AnyDamagedCopy(place.folder()));
    // A new store shows what reached the file: 5 comes from the first store and 400 from the save
    // after the fault was removed.
    PrefsStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("LevelManager"), 5);
    EXPECT_EQ(again.GetInt("Gold"), 400);
  }
}

TEST_F(PrefsFaultTest, ADiskThatFillsDuringPlayLosesNothingAndTheFrameLoopBacksOff) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  StoreFolder place;
  ASSERT_TRUE(place.mounted());
  const std::string path = place.folder() + "/prefs.db";
  {
    engine::World world;
    auto& store = world.AddSystem<PrefsStore>();
    ASSERT_TRUE(store.Open(path));
    store.SetInt("LevelCounter", 7);
    ASSERT_TRUE(store.Save());

    // Index 3 is the full-disk case. The store is already open and has saved once, so the space
    // runs out under a working store.
    ASSERT_TRUE(kFaults[3].apply(place.folder(), path));
    // Enough text that the log has to grow.
    store.SetString("FeedAnimals", std::string(64 * 1024, 'f'));
    store.SetInt("LevelCounter", 8);
    // Taken after the first save, so that only attempts made on the full disk are counted.
    const uint64_t before = store.commitAttempts();
    constexpr int kFrames = 300;
    for (int frame = 0; frame < kFrames; ++frame) world.Frame(1.0 / 60);
    const uint64_t attempts = store.commitAttempts() - before;
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_GE(attempts, 5u);
    // With a first try and then the waits in the message, seven waits take 127 frames and two more
    // of 64 reach 255, which makes about ten tries in 300 frames. A try on every frame would give
    // 300.
    EXPECT_LE(attempts, 12u) << "waits of 1, 2, 4 ... 64 frames";
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);

    kFaults[3].remove(place.folder(), path);
    // Runs at most kMaxRetryWaitFrames + 1 frames and stops as soon as the save succeeds, so a
    // store already in its longest wait still gets its next try.
    for (int frame = 0; frame <= PrefsStore::kMaxRetryWaitFrames && store.hasUnsavedChanges(); ++frame)
      world.Frame(1.0 / 60);
    EXPECT_FALSE(store.hasUnsavedChanges()) << "saved within one longest wait of the space coming back";
  }
  PrefsStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.GetInt("LevelCounter"), 8);
  EXPECT_EQ(again.GetString("FeedAnimals").size(), 64u * 1024);
}

TEST_F(PrefsFaultTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  ScratchFolder dir;
  const std::string path = dir.File("prefs.db");
  auto first = std::make_unique<PrefsStore>();
  ASSERT_TRUE(first->Open(path));
  first->SetInt("Gold", 10);
  {
    PrefsStore second;
    EXPECT_FALSE(second.Open(path));
    EXPECT_TRUE(second.inUseElsewhere());
    EXPECT_TRUE(log_.Contains("in use by another running game"));
    // The refused store still takes values, but the 99 must never reach the file: the third store
    // reads 10.
    second.SetInt("Gold", 99);  // memory only
  }
  ASSERT_TRUE(first->Save());
  // Destroying the first store gives up its hold on the file, and only then can the third one open
  // it.
  first.reset();
  PrefsStore third;
  ASSERT_TRUE(third.Open(path));
  EXPECT_FALSE(third.inUseElsewhere());
  EXPECT_EQ(third.GetInt("Gold"), 10);
}

// Two processes open a new store at the same moment: one holds it, the other is refused, and the
// file is never taken for damaged.
TEST(PrefsTwoProcesses, TwoGamesStartedAtOnceOnANewStore) {
  constexpr int kTries = 10;
  for (int t = 0; t < kTries; ++t) {
    SCOPED_TRACE("try " + std::to_string(t));
    ScratchFolder dir;
    // The test itself creates neither the folder nor the file, so both processes race through the
    // whole creation.
    const std::string path = dir.File("new/prefs.db");
    // The pipe is a starting gate: both children block in read until the parent writes, so they
    // open the store at nearly the same moment.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = fork();
      ASSERT_GE(children[c], 0);
      if (children[c] == 0) {
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1) _exit(9);
        PrefsStore store;
        const bool opened = store.Open(path);
        if (opened) {
          store.SetInt("writer" + std::to_string(c), 1);
          // The save has to be explicit, because _exit ends the child without running the store's
          // destructor.
          if (!store.Save()) _exit(4);
          // Held while the other starts.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        // Exit codes carry the result to the parent: 0 opened, 3 refused as in use, 5 failed
        // otherwise; 4 and 9 above mean a failed save or gate. _exit also keeps the child from
        // running the test program's own cleanup.
        _exit(opened ? 0 : store.inUseElsewhere() ? 3 : 5);
      }
    }
    close(go[0]);
    // One byte for each child, as each reads exactly one.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[1]);
    int codes[2];
    for (int c = 0; c < 2; ++c) {
      int status = 0;
      ASSERT_EQ(waitpid(children[c], &status, 0), children[c]);
      ASSERT_TRUE(WIFEXITED(status));
      codes[c] = WEXITSTATUS(status);
    }
    // Of the codes 0, 3, 4, 5 and 9, only 0 with 3 adds up to 3, so the sum accepts either child
    // as the winner and no other outcome.
    EXPECT_EQ(codes[0] + codes[1], 3) << codes[0] << " " << codes[1] << ": one opens (0), one is refused (3)";
    EXPECT_FALSE(AnyDamagedCopy(dir.path() / "new"));
    const int winner = codes[0] == 0 ? 0 : 1;
    PrefsStore after;
    ASSERT_TRUE(after.Open(path));
    EXPECT_EQ(after.GetInt("writer" + std::to_string(winner)), 1);
  }
}

}  // namespace
