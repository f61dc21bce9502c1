/*
 * Checks a key-value store first as a plain memory map and then as the owner of an SQLite file.
 * Values set on the store stay in memory until a save, the end of a frame, a scene load, a quit or
 * the store's destruction commits them. What arrived is read back either by a second store or by a
 * separate raw connection, which sees committed data only. Many tests therefore keep the first
 * store in an inner block, so that it has written and closed before the file is looked at. The
 * last group feeds it damaged, foreign or unreachable files and checks that it still ends up
 * usable.
 */
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/engine/platform/prefs_test_db.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;
using prefs_test::RawDb;

class PrefsStoreTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return dir_.File("prefs.db"); }
  // Opens a new connection for each call and so counts committed rows only. The table must already
  // exist, or the query throws.
  long long RowsOnDisk() { return RawDb(DbPath()).QueryInt("SELECT count(*) FROM prefs"); }

  support::ScratchFolder dir_{"prefs"};
  support::LogCapture log_;
};

// ---------------------------------------------------------------- values in memory

TEST_F(PrefsStoreTest, MissingKeysReadAsTheirDefaults) {
  PrefsStore store;
  // No file was opened, so the store works from memory alone, and Save below still reports
  // success.
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.GetInt("n", 7), 7);
  EXPECT_EQ(store.GetInt("n"), 0);
  EXPECT_EQ(store.GetFloat("f", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("s"), "");
  EXPECT_EQ(store.GetString("s", "dflt"), "dflt");
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_TRUE(store.Save());
}

TEST_F(PrefsStoreTest, AKeyStoredUnderAnotherKindReadsAsTheDefault) {
  PrefsStore store;
  store.SetInt("i", 5);
  store.SetFloat("f", 1.5f);
  store.SetString("s", "text");
  // The default of -1 tells a refused read from a converted one: converting the stored 5 would
  // give 5.0.
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f"), "");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);

  // A write of another kind replaces the value and its kind.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAll) {
  PrefsStore store;
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
  store.DeleteAll();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.GetInt("b", -1), -1);
}

// ---------------------------------------------------------------- the file

TEST_F(PrefsStoreTest, ValuesOfEveryKindSurviveAReopen) {
  // None of the folders a, b and c is made by the test, so Open has to cope with a path whose
  // parents are missing.
  const std::string nested = dir_.File("a/b/c/prefs.db");
  // The length is given because construction from a plain literal would stop at the NUL and keep
  // only "x".
  const std::string withNul("x\0y", 3);
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(nested));
    EXPECT_TRUE(store.persistent());
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("third", 1.0f / 3.0f);
    // Negative zero compares equal to zero, so the check after reopening looks at the sign bit
    // instead of the value.
    store.SetFloat("neg", -0.0f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a bound NaN into NULL, so this value needs care on its way through the file.
    // NaN also never equals itself, hence isnan below.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("cjk", "金币 ✓");
    store.SetString("nul", withNul);
    // Quotes and SQL inside a key must be stored as data; pasted into a statement, they would
    // break it.
    store.SetString("it's \"odd\"; DROP TABLE prefs;--", "key from outside");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    EXPECT_TRUE(store.Save());
  }
  PrefsStore again;
  ASSERT_TRUE(again.Open(nested));
  // Eleven keys were set and "gone" was deleted again, which leaves ten.
  EXPECT_EQ(again.size(), 10u);
  EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
  // The default of 1.0f has a clear sign bit, so a missing key would fail here too.
  EXPECT_TRUE(std::signbit(again.GetFloat("neg", 1.0f)));
  EXPECT_EQ(again.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(again.GetFloat("nan", 1.0f)));
  EXPECT_TRUE(again.HasKey("empty"));
  // The default "d" separates a stored empty string from a key that is not there.
  EXPECT_EQ(again.GetString("empty", "d"), "");
  EXPECT_EQ(again.GetString("cjk"), "金币 ✓");
  EXPECT_EQ(again.GetString("nul"), withNul);
  EXPECT_EQ(again.GetString("it's \"odd\"; DROP TABLE prefs;--"), "key from outside");
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, TheFileHasExactlyTheOneTableWithKindsAndNativeTypes) {
  {
    // There is no Save here: the rows checked below got to the file through the store's
    // destruction.
    PrefsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    store.SetInt("i", 3);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "x");
  }
  RawDb raw(DbPath());
  // The second name is the index SQLite makes by itself for a text primary key; anything more
  // would be an extra table or index.
  EXPECT_EQ(raw.QueryText("SELECT group_concat(name) FROM sqlite_master"), "prefs,sqlite_autoindex_prefs_1");
  // SQLite keeps the text of the CREATE statement, so even a change of spacing in the store's
  // schema fails this comparison.
  EXPECT_EQ(raw.QueryText("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
            "('int','float','string')), value)");
  // Write-ahead logging is recorded in the database file, so a fresh connection reports it as
  // well.
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
  // typeof shows the type SQLite really stored, next to the kind the store wrote. The inner ORDER
  // BY gives the joined text a fixed order.
  EXPECT_EQ(raw.QueryText("SELECT group_concat(key || ':' || kind || ':' || typeof(value) || ':' || value, ' ') "
                          "FROM (SELECT * FROM prefs ORDER BY key)"),
            "f:float:real:0.5 i:int:integer:3 s:string:text:x");
}

TEST_F(PrefsStoreTest, DeleteAllReachesTheFileAndLaterWritesFollowIt) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    // The file already holds a and b, so the deletion must reach it, and the write of c that
    // follows must not be wiped by it.
    store.DeleteAll();
    store.SetInt("c", 3);
  }
  PrefsStore again;
  ASSERT_TRUE(again.Open(DbPath()));
  EXPECT_EQ(again.size(), 1u);
  EXPECT_EQ(again.GetInt("c"), 3);
}

// Writes each frame from Update and looks at the file from there, mid-frame.
class Writer : public engine::Component {
 public:
  Writer(PrefsStore& store, std::string path) : store_(store), path_(std::move(path)) {}
  // Each frame writes its own number, so counting the rows with that value tells this frame's
  // writes from the last one's. The raw connection opens after the writes and should find none of
  // them yet.
  void Update() override {
    // Checked before the counter moves, so an idle frame neither writes nor takes a number.
    if (!writing) return;
    ++frame_;
    for (int k = 0; k < 20; ++k) store_.SetInt("k" + std::to_string(k), frame_);
    prefs_test::RawDb raw(path_);
    rowsOnDiskMidFrame = raw.QueryInt("SELECT count(*) FROM prefs WHERE value = " + std::to_string(frame_));
  }
  bool writing = true;
  // Starts at -1 so that an Update that never ran cannot look like the expected count of 0.
  long long rowsOnDiskMidFrame = -1;

 private:
  PrefsStore& store_;
  std::string path_;
  int frame_ = 0;
};

TEST_F(PrefsStoreTest, TheWritesOfAFrameReachTheFileInOneTransactionAtItsEnd) {
  engine::World world;
  auto& store = world.AddSystem<PrefsStore>();
  ASSERT_TRUE(store.Open(DbPath()));
  auto& writer = world.CreateObject("writer").AddComponent<Writer>(store, DbPath());

  // Starts at 1 because the writer raises its counter before using it, which keeps `frame` equal
  // to the value written.
  for (int frame = 1; frame <= 3; ++frame) {
    const uint64_t commitsBefore = store.commitCount();
    world.Frame(1.0 / 60);
    EXPECT_EQ(writer.rowsOnDiskMidFrame, 0) << "frame " << frame;
    EXPECT_EQ(RawDb(DbPath()).QueryInt("SELECT count(*) FROM prefs WHERE value = " + std::to_string(frame)), 20);
    // Twenty keys were set in the frame, yet the count may rise by one only.
    EXPECT_EQ(store.commitCount(), commitsBefore + 1);
  }
  writer.writing = false;
  const uint64_t commitsBefore = store.commitCount();
  world.Frame(1.0 / 60);
  EXPECT_EQ(store.commitCount(), commitsBefore) << "a frame without writes commits nothing";
}

TEST_F(PrefsStoreTest, WritesOutsideFramesReachTheFileOnSceneLoadAndQuit) {
  engine::World world;
  auto& store = world.AddSystem<PrefsStore>();
  ASSERT_TRUE(store.Open(DbPath()));
  // The builder runs inside LoadSceneNow, so its write comes after the one made before the load.
  world.RegisterScene(0, [&](engine::World&) { store.SetInt("built", 1); });

  store.SetInt("before load", 1);
  // The table exists since Open, but no frame has run, so the value is still in memory alone.
  EXPECT_EQ(RowsOnDisk(), 0);
  world.LoadSceneNow(0);
  EXPECT_EQ(RowsOnDisk(), 2) << "the old scene's writes and the builder's";

  store.SetInt("before quit", 1);
  EXPECT_EQ(RowsOnDisk(), 2);
  world.Quit();
  EXPECT_EQ(RowsOnDisk(), 3);
}

TEST_F(PrefsStoreTest, AFailedCommitKeepsTheValuesAndIsRetried) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(DbPath()));
  // Opened after the store, so that the store's own setup of the file is not blocked by the lock
  // taken next.
  RawDb blocker(DbPath());
  blocker.Exec("BEGIN IMMEDIATE");  // holds the write lock

  store.SetInt("gold", 600);
  const uint64_t commits = store.commitCount();
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  // commitCount leaves failed tries out, so it stands still through both of them.
  EXPECT_EQ(store.commitCount(), commits);
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_EQ(store.GetInt("gold"), 600);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "one line for a run of the same failure";
  EXPECT_TRUE(log_.Contains(DbPath()));

  // Gives up the write lock, and the next Save carries the kept value to the file.
  blocker.Exec("ROLLBACK");
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(blocker.QueryInt("SELECT value FROM prefs WHERE key = 'gold'"), 600);
}

// ---------------------------------------------------------------- damaged files

struct DamageCase {
  const char* name;
  // Leaves a damaged or foreign file at `path`, and in one case a log file beside it.
  void (*make)(const std::string& path);
};

std::string SmallDatabaseBytes(const std::string& scratchPath) {
  // A real database of several pages, for cutting up.
  {
    // The connection closes at the end of this block, before the bytes are read, so the copy is of
    // a finished file.
    RawDb raw(scratchPath);
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    // Makes 400 rows, each with a 200-character value, as the precision of %c repeats the
    // character in SQLite. That is 80,000 bytes of values alone, or more than 19 pages of 4096
    // bytes.
    raw.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.200c', 'v') FROM n");
  }
  return prefs_test::ReadBytes(scratchPath);
}

const DamageCase kDamageCases[] = {
    {"garbage", [](const std::string& p) { prefs_test::WriteBytes(p, "this is no database at all, just text\n"); }},
    {"bad header",
     [](const std::string& p) {
       // The 16 bytes of the SQLite signature, its NUL included, and 84 of filler make up a full
       // 100-byte header, so the signature alone cannot reveal the damage.
       prefs_test::WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(84, 'x'));
     }},
    {"garbage with a log",
     [](const std::string& p) {
       prefs_test::WriteBytes(p, std::string(4096, '\x5a'));
       prefs_test::WriteBytes(p + "-wal", "stray log");
     }},
    {"another program's database",
     [](const std::string& p) { RawDb(p).Exec("CREATE TABLE scores(name TEXT, points INT)"); }},
    {"prefs table of other columns",
     [](const std::string& p) { RawDb(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
    {"a page overwritten",
     [](const std::string& p) {
       std::string bytes = SmallDatabaseBytes(p + ".source");
       // Overwrites 300 bytes from offset 20,580, far behind the header, so the file still begins
       // like a sound database. The size check keeps the loop inside the buffer.
       for (size_t i = 4096 * 5 + 100; i < 4096 * 5 + 400 && i < bytes.size(); ++i) bytes[i] = 'A';
       prefs_test::WriteBytes(p, bytes);
     }},
    {"cut in half",
     [](const std::string& p) {
       const std::string whole = SmallDatabaseBytes(p + ".source");
       // The header survives in the first half, but it describes a database larger than what is
       // left.
       prefs_test::WriteBytes(p, whole.substr(0, whole.size() / 2));
     }},
};

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideAndAFreshOneTakesItsPlace) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    support::ScratchFolder dir{"prefs"};
    const std::string path = dir.File("prefs.db");
    c.make(path);
    // Read before Open, because Open moves the file away from this path.
    const std::string original = prefs_test::ReadBytes(path);
    const bool hadLog = std::filesystem::exists(path + "-wal");
    const std::string originalLog = hadLog ? prefs_test::ReadBytes(path + "-wal") : "";
    log_.Clear();
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(path));
      const std::string moved = store.damagedCopyPath();
      // A reverse search limited to position 0 is a test for a prefix; the rest of the name is
      // left to the store.
      ASSERT_EQ(moved.rfind(path + ".damaged-", 0), 0u) << moved;
      // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
      EXPECT_TRUE(prefs_test::ReadBytes(moved) == original) << "the damaged file's bytes are kept";
      if (hadLog) {
        EXPECT_TRUE(prefs_test::ReadBytes(moved + "-wal") == originalLog);
      }
      ASSERT_EQ(log_.Count(LogLevel::Error), 1);
      const std::string& line = log_.lines().back().text;
      // The trailing space matters: the moved file's name also begins with `path`, and would
      // satisfy the search without it.
      EXPECT_NE(line.find(path + " "), std::string::npos) << line;
      EXPECT_NE(line.find(moved), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << "one message, one line: " << line;

      EXPECT_EQ(store.size(), 0u);
      store.SetInt("LevelCounter", 2);
    }
    PrefsStore again;
    ASSERT_TRUE(again.Open(path));
    // The replacement must be a proper store, so opening it again finds no damage and the value
    // just written.
    EXPECT_TRUE(again.damagedCopyPath().empty());
    EXPECT_EQ(again.GetInt("LevelCounter"), 2);
  }
}

TEST_F(PrefsStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  // SQLite takes a zero-length file for an empty database, so there is nothing to move aside.
  prefs_test::WriteBytes(DbPath(), "");
  PrefsStore store;
  ASSERT_TRUE(store.Open(DbPath()));
  EXPECT_TRUE(store.damagedCopyPath().empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, RowsWhoseValuesDoNotFitTheirKindAreReportedAndSkipped) {
  {
    RawDb raw(DbPath());
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
        "('int','float','string')), value)");
    // The value column has no declared type, so SQLite keeps each value as given. The first four
    // rows fit their kinds, the integer 2 being accepted as a float. The other six do not:
    // 5000000000, for one, is above the 32-bit maximum of 2147483647.
    raw.Exec(
        "INSERT INTO prefs VALUES ('good', 'int', 5), ('half', 'float', 0.5), ('whole float', 'float', 2), "
        "('word', 'string', 'w'), "
        "('text in int', 'int', 'abc'), ('real in int', 'int', 2.5), ('too big', 'int', 5000000000), "
        "('null int', 'int', NULL), ('blob string', 'string', x'00ff'), ('number string', 'string', 7)");
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(DbPath()));
  // Bad rows cost only themselves; the file stays in place and its good rows are loaded.
  EXPECT_TRUE(store.damagedCopyPath().empty());
  EXPECT_EQ(store.size(), 4u);
  EXPECT_EQ(store.GetInt("good"), 5);
  EXPECT_EQ(store.GetFloat("half"), 0.5f);
  EXPECT_EQ(store.GetFloat("whole float"), 2.0f);
  EXPECT_EQ(store.GetString("word"), "w");
  EXPECT_EQ(log_.Count(LogLevel::Error), 6);
  for (const char* key : {"text in int", "real in int", "too big", "null int", "blob string", "number string"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(log_.Contains("\"" + std::string(key) + "\"")) << key;
  }
  // A skipped row is replaced by the next write of its key.
  store.SetInt("text in int", 9);
  ASSERT_TRUE(store.Save());
  // Type and value are joined, so "integer9" shows that the old text was replaced by a real
  // integer.
  EXPECT_EQ(RawDb(DbPath()).QueryText("SELECT typeof(value) || value FROM prefs WHERE key = 'text in int'"),
            "integer9");
}

TEST_F(PrefsStoreTest, AnUnusablePlaceLeavesAWorkingMemoryStore) {
  // A plain file stands where the path needs a folder. Unlike permission bits, this stops root as
  // well.
  prefs_test::WriteBytes(dir_.File("plain file"), "not a folder");
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir_.File("plain file/prefs.db")));
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  store.SetInt("Gold", 5);
  EXPECT_EQ(store.GetInt("Gold"), 5);
  // With no file to write to, Save has nothing that can fail and returns true.
  EXPECT_TRUE(store.Save());
}

}  // namespace
