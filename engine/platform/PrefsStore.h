#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/System.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of stored progress: 32-bit integers, 32-bit floats and strings
// under string keys, in one SQLite file with the single table
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)
// Reads come from memory and never fail: a missing key, or one stored under another kind, reads
// as the default. Writes are seen by reads at once and reach the file in one transaction at the
// end of the frame they were made in (also on Save(), around scene loads, on quit and on
// destruction), so a killed process loses at most its last frame's writes.
// A store that was never opened, or whose file could not be used, keeps everything in memory.
// One store holds its file for as long as it is open: a second store on the same file, in this
// process or another, is refused (see inUseElsewhere()).
// Main thread only.
class PrefsStore : public System {
 public:
  PrefsStore();
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Backs the store by the file at `path` (folders are created as needed) and loads its rows in
  // place of what memory held; writes pending for a previous file are committed first.
  // Only a file that does not read as a store is damaged (not a database, corrupt pages, another
  // table, a failed integrity check): it is moved aside with its -wal and -shm (see
  // damagedCopyPath()), reported, and replaced by a fresh one. A file that reads but cannot be
  // written (read-only file or folder, immutable file, full disk) keeps its progress: it is read
  // into memory, one error line says why saving fails, and saving is retried with a back-off
  // until it succeeds. A file another store holds, or another program has locked, is left alone
  // and memory is used. Rows whose value does not fit their kind are reported and skipped.
  // Returns true when the store is backed by `path` afterwards (saving now or once it can), false
  // when it runs on memory only.
  bool Open(const std::string& path);
  bool persistent() const { return !path_.empty(); }
  // Backed by a file and able to write it at the last attempt.
  bool writable() const { return db_ != nullptr; }
  // The last Open() found its file held by another store (another running game).
  bool inUseElsewhere() const { return inUseElsewhere_; }
  // Empty for a memory-only store.
  const std::string& path() const { return path_; }
  // Where the last Open() moved a damaged file; empty when it did not.
  const std::string& damagedCopyPath() const { return damagedCopyPath_; }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key) const { return GetString(key, {}); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool HasKey(std::string_view key) const;
  // The kind a key is stored under, as the file names it ("int", "float", "string"); empty when
  // the key is missing.
  std::string_view KindOf(std::string_view key) const;
  size_t size() const { return values_.size(); }

  void SetInt(std::string_view key, int32_t value);
  // A NaN reaches the file as NULL (SQLite's way) and loads as NaN again.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits the pending writes now. True when nothing is left unsaved (always for a memory-only
  // store); false when the commit failed, in which case the values stay and the next commit
  // tries again.
  bool Save();
  bool hasUnsavedChanges() const { return deleteAllPending_ || !dirty_.empty(); }
  // Successful transactions since construction; a frame without writes adds none.
  uint64_t commitCount() const { return commitCount_; }
  // Commits the frame loop has tried; after a failure it waits 1, 2, 4 ... up to
  // kMaxRetryWaitFrames frames before the next try (Save() always tries).
  uint64_t commitAttempts() const { return commitAttempts_; }
  static constexpr int kMaxRetryWaitFrames = 64;

  void EndFrame(World& world) override;
  void SceneUnloading(World& world) override;
  void SceneLoaded(World& world) override;
  void Quit(World& world) override;

 private:
  // Keys come from outside and are looked up by view: no allocation on read.
  struct KeyHash {
    using is_transparent = void;
    // Not noexcept, so that the table keeps each key's hash and a probe compares hashes first.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Value = std::variant<int32_t, float, std::string>;
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  const Value* Find(std::string_view key) const;
  void Store(std::string_view key, Value value);
  void MarkDirty(std::string_view key);

  // What went wrong while opening. Only `damaged` means the file does not read as a store; `busy`
  // is another connection holding it; anything else is a file that cannot be written.
  struct Problem {
    std::string text;
    bool busy = false;
    bool damaged = false;
    explicit operator bool() const { return !text.empty(); }
  };
  static Problem Damage(std::string text);
  // Opens path_ for writing and loads it into memory, or says what is wrong with it.
  Problem TryOpen();
  // Reads path_ into memory through a connection that writes nothing, then closes it.
  Problem LoadReadOnly();
  Problem LoadReadOnlyWith(const std::string& uri);
  // Opens path_ for writing again after a failure, keeping what memory holds.
  Problem Reattach();
  Problem OpenForWriting();
  // Holds path_ against other stores (creating an empty file when there is none); false when
  // another store holds it.
  bool Lock();
  void Unlock();
  // Opened, but only for reading: leaves the connection and reports why saving fails.
  void EnterReadOnly(const std::string& why);
  Problem CheckHeader() const;
  Problem CheckIntegrity();
  Problem CheckSchema(bool& hasTable);
  Problem Configure();
  Problem CreateTable();
  Problem PrepareStatements();
  Problem LoadRows();
  Problem DatabaseProblem(int rc) const;
  Problem PrepareForWriting(bool hasTable);
  // Closes the connection and forgets pending writes; CloseConnection() keeps them.
  void CloseDatabase();
  void CloseConnection();
  void CommitFailed(const std::string& error);
  // Moves the file at path_ and its -wal/-shm aside; returns the new path, or empty with `error`.
  std::string MoveAside(std::string& error) const;
  bool Commit();

  KeyMap<Value> values_;
  KeySet dirty_;  // written or deleted since the last commit
  bool deleteAllPending_ = false;

  std::string path_;
  std::string damagedCopyPath_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  uint64_t commitCount_ = 0;
  uint64_t commitAttempts_ = 0;
  std::string lastCommitError_;  // of the current run of failures; empty after a success
  int retryWaitFrames_ = 0;      // 0 while commits succeed
  int framesUntilRetry_ = 0;
  int lockFd_ = -1;
  bool inUseElsewhere_ = false;
};

}  // namespace engine
