#include "engine/platform/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The explicit length keeps the closing zero byte, which belongs to the 16-byte header.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

// Idempotent: another connection may create it between our look and our create.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','string')), "
    "value)";

// The columns the table must have, as PRAGMA table_info reports them.
struct ColumnSpec {
  std::string_view name;
  std::string_view type;
  bool notNull;
  int primaryKeyIndex;
};
// Must agree with kCreateTable in names, types and order, or CheckSchema would reject the store's
// own files.
constexpr std::array<ColumnSpec, 3> kColumns{{
    {"key", "TEXT", true, 1},
    {"kind", "TEXT", true, 0},
    {"value", "", false, 0},
}};

// The kind column's text for each alternative of the value variant, in variant order.
constexpr std::array<std::string_view, 3> kKindNames{"int", "float", "string"};

// Opening may wait for another connection's recovery or checkpoint; a frame's commit may not
// wait long (it retries at the next one instead).
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kCommitBusyTimeoutMs = 5;

std::string SqlTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a float";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
  }
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // The byte count is asked after the text, since fetching the text may convert the column. Using
  // it keeps zero bytes inside a string; a NULL column gives an empty string.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// A log message is one line: SQLite's reports (an integrity check's) may span several.
std::string OneLine(std::string_view text) {
  std::string out;
  bool breakPending = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      breakPending = !out.empty();
      continue;
    }
    if (breakPending) out += "; ";
    breakPending = false;
    out += c;
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, hence the casts to unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Owns a statement for the span of one opening step.
class Statement {
 public:
  // After a failed prepare stmt_ is null, which finalize accepts; callers check prepareResult
  // before they step.
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// The text must outlive the statement's next step; every use here steps at once.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// An SQLite URI for a file path: the characters that mean something in a URI are escaped.
std::string FileUri(const std::string& path, std::string_view query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

// Looks at the link itself, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  Commit();
  CloseDatabase();
  Unlock();
}

// ---------------------------------------------------------------- reads and writes

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string_view PrefsStore::KindOf(std::string_view key) const {
  const Value* v = Find(key);
  return v ? kKindNames[v->index()] : std::string_view();
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  // A key stored with another type gives the default, as a missing key does; nothing is converted.
  // The float and string getters work the same way.
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::SetInt(std::string_view key, int32_t value) { Store(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// Replaces value and type together, so SetFloat over an int key turns it into a float. Storing an
// equal value still marks the key for the next commit.
void PrefsStore::Store(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  MarkDirty(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty(key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  if (persistent()) deleteAllPending_ = true;
}

void PrefsStore::MarkDirty(std::string_view key) {
  // A memory-only store has nothing to save to.
  if (persistent() && dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// ---------------------------------------------------------------- commits

bool PrefsStore::Save() { return Commit(); }

void PrefsStore::EndFrame(World& /*world*/) {
  // After a failure the frame loop backs off; a cause that lasts (a full disk) costs little.
  if (retryWaitFrames_ > 0 && hasUnsavedChanges() && --framesUntilRetry_ > 0) return;
  Commit();
}
void PrefsStore::SceneUnloading(World& /*world*/) { Commit(); }
// Creation hooks of the new scene write outside any frame; do not leave them to the next one.
void PrefsStore::SceneLoaded(World& /*world*/) { Commit(); }
void PrefsStore::Quit(World& /*world*/) { Commit(); }

void PrefsStore::CommitFailed(const std::string& error) {
  // One line per run of failures; the frame loop retries.
  if (lastCommitError_.empty())
    Log::Error("Could not save stored progress to " + path_ + ": " + error +
               "; the values are kept and saving is tried again");
  lastCommitError_ = error;
  retryWaitFrames_ = std::clamp(retryWaitFrames_ * 2, 1, kMaxRetryWaitFrames);
  framesUntilRetry_ = retryWaitFrames_;
}

bool PrefsStore::Commit() {
  if (!persistent() || !hasUnsavedChanges()) return true;
  ++commitAttempts_;
  if (!db_) {
    if (const Problem p = Reattach()) {
      CommitFailed(p.text);
      return false;
    }
  }

  std::string error;
  bool busy = false;
  auto run = [&](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && error.empty()) {
      error = sqlite3_errmsg(db_);
      busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    }
    sqlite3_reset(s);
    return error.empty();
  };

  bool ok = run(begin_);
  if (ok && deleteAllPending_) ok = run(deleteAll_);
  for (auto d = dirty_.begin(); ok && d != dirty_.end(); ++d) {
    const std::string& key = *d;
    const Value* v = Find(key);
    if (!v) {
      BindText(delete_, 1, key);
      ok = run(delete_);
      continue;
    }
    const std::string_view kind = kKindNames[v->index()];
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, kind);
    if (const int32_t* i = std::get_if<int32_t>(v))
      sqlite3_bind_int(upsert_, 3, *i);
    else if (const float* f = std::get_if<float>(v))
      sqlite3_bind_double(upsert_, 3, *f);
    else {
      BindText(upsert_, 3, std::get<std::string>(*v));
    }
    ok = run(upsert_);
  }
  if (ok) ok = run(commit_);

  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    // Anything but a lock may be the connection itself (opened read-only, its log on a full
    // disk): the next try opens a new one.
    if (!busy) CloseConnection();
    CommitFailed(error);
    return false;
  }
  dirty_.clear();
  deleteAllPending_ = false;
  ++commitCount_;
  retryWaitFrames_ = 0;
  if (!lastCommitError_.empty()) {
    Log::Info("Stored progress saved to " + path_ + " again");
    lastCommitError_.clear();
  }
  return true;
}

// ---------------------------------------------------------------- opening

bool PrefsStore::Open(const std::string& path) {
  if (persistent()) {
    Commit();
    CloseDatabase();
    Unlock();
  }
  values_.clear();
  dirty_.clear();
  deleteAllPending_ = false;
  damagedCopyPath_.clear();
  path_.clear();
  lastCommitError_.clear();
  retryWaitFrames_ = 0;
  inUseElsewhere_ = false;

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    Log::Error("Could not create the folder " + parent.string() + " for stored progress (" + ec.message() +
               "); progress is kept in memory only");
    return false;
  }

  path_ = path;
  auto memoryOnly = [this] {
    CloseDatabase();
    Unlock();
    values_.clear();
    path_.clear();
    return false;
  };
  if (!Lock()) {
    inUseElsewhere_ = true;
    Log::Error("Stored progress file " + path + " is in use by another running game; progress is kept in memory only");
    return memoryOnly();
  }
  Problem problem = TryOpen();
  if (!problem) return true;
  CloseDatabase();
  values_.clear();

  if (problem.busy) {
    Log::Error("Stored progress file " + path + " is in use (" + problem.text + "); progress is kept in memory only");
    return memoryOnly();
  }
  if (!problem.damaged) {
    // It may still read: then its progress is played on and saving waits for the cause to go.
    const Problem read = LoadReadOnly();
    if (!read) {
      EnterReadOnly(problem.text);
      return true;
    }
    if (!read.damaged) {
      Log::Error("Could not open stored progress file " + path + " (" + problem.text + "; reading it: " + read.text +
                 "); progress is kept in memory only");
      return memoryOnly();
    }
    problem = read;
  }
  if (!fs::is_regular_file(fs::status(path, ec))) {
    Log::Error("Could not open stored progress file " + path + " (" + problem.text +
               "); progress is kept in memory only");
    return memoryOnly();
  }
  std::string moveError;
  const std::string moved = MoveAside(moveError);
  if (moved.empty()) {
    Log::Error("Stored progress file " + path + " is damaged (" + problem.text + ") and could not be moved aside (" +
               moveError + "); progress is kept in memory only");
    return memoryOnly();
  }
  damagedCopyPath_ = moved;
  Log::Error("Stored progress file " + path + " is damaged (" + problem.text + "); kept it as " + moved +
             " and started a fresh one");
  // The lock went with the moved file.
  Unlock();
  if (!Lock()) {
    inUseElsewhere_ = true;
    Log::Error("Stored progress file " + path + " is in use by another running game; progress is kept in memory only");
    return memoryOnly();
  }

  const Problem again = TryOpen();
  if (!again) return true;
  Log::Error("Could not start a fresh stored progress file " + path + " (" + again.text +
             "); progress is kept in memory only");
  return memoryOnly();
}

void PrefsStore::EnterReadOnly(const std::string& why) {
  lastCommitError_ = why;
  retryWaitFrames_ = 1;
  framesUntilRetry_ = 1;
  Log::Error("Stored progress file " + path_ + " cannot be written (" + why +
             "); playing on with its progress, saving is tried again until it works");
}

bool PrefsStore::Lock() {
  // An advisory lock of the file itself, which a read-only folder or file still allows; it goes
  // with the process, so a killed game never leaves it behind.
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing to hold; opening says what is wrong
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  lockFd_ = fd;
  return true;
}

void PrefsStore::Unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

PrefsStore::Problem PrefsStore::Damage(std::string text) {
  Problem p;
  p.text = std::move(text);
  p.damaged = true;
  return p;
}

PrefsStore::Problem PrefsStore::DatabaseProblem(int rc) const {
  Problem p;
  p.text = OneLine(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (p.text.empty()) p.text = sqlite3_errstr(rc);
  const int primary = rc & 0xFF;
  p.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  p.damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  return p;
}

PrefsStore::Problem PrefsStore::TryOpen() {
  // Everything up to the switch to WAL only reads, so a damaged file is moved aside as it was.
  if (Problem p = CheckHeader()) return p;
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return DatabaseProblem(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  if (Problem p = CheckIntegrity()) return p;
  bool hasTable = false;
  if (Problem p = CheckSchema(hasTable)) return p;
  if (Problem p = PrepareForWriting(hasTable)) return p;
  if (Problem p = LoadRows()) return p;
  sqlite3_busy_timeout(db_, kCommitBusyTimeoutMs);
  return {};
}

PrefsStore::Problem PrefsStore::PrepareForWriting(bool hasTable) {
  // SQLite falls back to reading a file it may not write; that is no connection to save through.
  if (sqlite3_db_readonly(db_, "main") == 1) return {"the file cannot be opened for writing"};
  if (Problem p = Configure()) return p;
  if (!hasTable)
    if (Problem p = CreateTable()) return p;
  return PrepareStatements();
}

PrefsStore::Problem PrefsStore::Reattach() {
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Problem p;
  if (rc != SQLITE_OK) {
    p = DatabaseProblem(rc);
  } else {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kCommitBusyTimeoutMs);
    bool hasTable = false;
    p = CheckSchema(hasTable);
    if (!p) p = PrepareForWriting(hasTable);
  }
  if (p) CloseConnection();
  return p;
}

PrefsStore::Problem PrefsStore::LoadReadOnly() {
  // mode=ro still needs the -shm beside a WAL file; immutable reads the file alone (a full disk,
  // a read-only folder).
  Problem last;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    last = LoadReadOnlyWith(FileUri(path_, query));
    if (!last || last.damaged) break;
  }
  return last;
}

PrefsStore::Problem PrefsStore::LoadReadOnlyWith(const std::string& uri) {
  Problem p;
  const int rc =
      sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    p = DatabaseProblem(rc);
  } else {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    bool hasTable = false;
    p = CheckIntegrity();
    if (!p) p = CheckSchema(hasTable);
    if (!p && hasTable) p = LoadRows();
  }
  CloseConnection();
  if (p) values_.clear();
  return p;
}

PrefsStore::Problem PrefsStore::CheckHeader() const {
  // SQLite would answer "not a database" too, but only after touching a -wal file beside it.
  std::ifstream in(path_, std::ios::binary);
  if (!in) return {};  // absent: a fresh store
  char header[kSqliteMagic.size()] = {};
  in.read(header, sizeof header);
  const auto got = static_cast<size_t>(in.gcount());
  if (got == 0) return {};  // empty: a fresh store
  if (got < sizeof header || std::string_view(header, sizeof header) != kSqliteMagic)
    return Damage("it is not an SQLite database");
  return {};
}

PrefsStore::Problem PrefsStore::CheckIntegrity() {
  Statement check(db_, "PRAGMA integrity_check");
  if (check.prepareResult() != SQLITE_OK) return DatabaseProblem(check.prepareResult());
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return DatabaseProblem(rc);
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") return Damage("integrity check: " + OneLine(verdict));
  return {};
}

PrefsStore::Problem PrefsStore::Configure() {
  // WAL: a commit is one append to the log, and a process killed mid-write leaves the last
  // committed state. synchronous=NORMAL skips the fsync per commit; that keeps every commit
  // through a process kill (the OS has the data) and, on power loss, the file stays consistent
  // but may lose the last commits.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.prepareResult() != SQLITE_OK) return DatabaseProblem(wal.prepareResult());
    const int rc = sqlite3_step(wal.get());
    if (rc != SQLITE_ROW) return DatabaseProblem(rc);
    // SQLite can refuse the switch without an error and answer with the mode still in use, so the
    // answer itself is checked.
    const std::string mode = ColumnText(wal.get(), 0);
    if (!EqualsIgnoreCase(mode, "wal")) return {"the journal could not be switched to WAL (it is " + mode + ")"};
  }
  Statement sync(db_, "PRAGMA synchronous=NORMAL");
  if (sync.prepareResult() != SQLITE_OK) return DatabaseProblem(sync.prepareResult());
  const int rc = sqlite3_step(sync.get());
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) return DatabaseProblem(rc);
  return {};
}

PrefsStore::Problem PrefsStore::CreateTable() {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  Problem p = DatabaseProblem(rc);
  if (message) p.text = message;
  // sqlite3_exec allocates the message, so it is released here after the copy; null is accepted.
  sqlite3_free(message);
  return p;
}

PrefsStore::Problem PrefsStore::CheckSchema(bool& hasTable) {
  bool hasPrefs = false;
  bool hasOtherTables = false;
  {
    Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (tables.prepareResult() != SQLITE_OK) return DatabaseProblem(tables.prepareResult());
    int rc;
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
      if (ColumnText(tables.get(), 0) == "prefs")
        hasPrefs = true;
      else
        hasOtherTables = true;
    }
    if (rc != SQLITE_DONE) return DatabaseProblem(rc);
  }
  hasTable = hasPrefs;
  if (!hasPrefs) {
    // A database of something else is not ours to write into.
    if (hasOtherTables) return Damage("it has no prefs table");
    return {};
  }

  Statement info(db_, "PRAGMA table_info(prefs)");
  if (info.prepareResult() != SQLITE_OK) return DatabaseProblem(info.prepareResult());
  size_t count = 0;
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
    const bool matches = count < kColumns.size() && ColumnText(info.get(), 1) == kColumns[count].name &&
                         EqualsIgnoreCase(ColumnText(info.get(), 2), kColumns[count].type) &&
                         (sqlite3_column_int(info.get(), 3) != 0) == kColumns[count].notNull &&
                         sqlite3_column_int(info.get(), 5) == kColumns[count].primaryKeyIndex;
    if (!matches) return Damage("its prefs table has other columns");
    ++count;
  }
  if (rc != SQLITE_DONE) return DatabaseProblem(rc);
  if (count != kColumns.size()) return Damage("its prefs table has other columns");
  return {};
}

PrefsStore::Problem PrefsStore::PrepareStatements() {
  const std::array<std::pair<sqlite3_stmt**, const char*>, 6> statements{{
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  }};
  // If one fails, those already prepared stay in their members, where CloseDatabase finalizes
  // them.
  for (const auto& [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return DatabaseProblem(rc);
  }
  return {};
}

// A row that does not fit its kind is logged and skipped without failing the load, while an SQLite
// error fails it. Rows gather in a local map, so values_ never holds a partial load.
PrefsStore::Problem PrefsStore::LoadRows() {
  Statement select(db_, "SELECT key, kind, value FROM prefs");
  if (select.prepareResult() != SQLITE_OK) return DatabaseProblem(select.prepareResult());
  sqlite3_stmt* s = select.get();
  KeyMap<Value> loaded;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      Log::Error("Stored progress file " + path_ + " has a row whose key is " + SqlTypeName(sqlite3_column_type(s, 0)) +
                 " value, not a text; skipped it");
      continue;
    }
    const std::string key = ColumnText(s, 0);
    const std::string kind = ColumnText(s, 1);
    const int type = sqlite3_column_type(s, 2);
    // Stays false for an unknown kind or a mismatched type, which leads to the log line below.
    bool fits = false;
    if (kind == kKindNames[0] && type == SQLITE_INTEGER) {
      const sqlite3_int64 i = sqlite3_column_int64(s, 2);
      // SQLite integers have 64 bits: 2147483648 is one past the int32_t range and is skipped
      // rather than wrapped.
      fits = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
      if (fits) loaded.insert_or_assign(key, static_cast<int32_t>(i));
    } else if (kind == kKindNames[1] && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL.
      const float f = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                          : static_cast<float>(sqlite3_column_double(s, 2));
      loaded.insert_or_assign(key, f);
      fits = true;
    } else if (kind == kKindNames[2] && type == SQLITE_TEXT) {
      loaded.insert_or_assign(key, ColumnText(s, 2));
      fits = true;
    }
    if (!fits)
      Log::Error("Stored progress file " + path_ + ": key \"" + key + "\" of kind '" + kind + "' holds " +
                 SqlTypeName(type) + " value that does not fit; skipped it");
  }
  if (rc != SQLITE_DONE) return DatabaseProblem(rc);
  values_ = std::move(loaded);
  return {};
}

void PrefsStore::CloseConnection() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::CloseDatabase() {
  CloseConnection();
  dirty_.clear();
  deleteAllPending_ = false;
}

// Renames the file and its -wal and -shm companions to a time-stamped name and returns that name,
// or an empty string with the reason in error.
std::string PrefsStore::MoveAside(std::string& error) const {
  const std::string base = path_ + ".damaged-" + UtcStamp();
  std::string target = base;
  // A second damaged file within the same second gets "-2", the next "-3". The companion names
  // must be free too, as a rename could replace an older copy.
  for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
    target = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path_ + suffix;
    if (!Exists(from)) continue;
    // SQLite finds a log by the database's name plus the suffix, so the moved log keeps matching
    // the moved file.
    fs::rename(from, target + suffix, ec);
    // A log left behind would be replayed into the fresh file; it must go one way or the other.
    if (ec) fs::remove(from, ec);
    if (Exists(from)) {
      error = "its " + std::string(suffix + 1) + " file stays at " + from;
      return {};
    }
  }
  return target;
}

}  // namespace engine
