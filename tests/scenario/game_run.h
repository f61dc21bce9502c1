#pragma once
// Running the built game as a user would, and reading its report lines and stored progress.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameWorld.h"
#include "engine/core/World.h"

namespace game_run {

struct Result {
  int exitCode = -1;
  std::vector<nlohmann::json> reports;
};

// Runs the game with `args` (our own fixed text) and parses its report lines from standard output.
inline Result Run(const std::string& args) {
  Result r;
  // Standard error is dropped, so only standard output reaches the parser.
  const std::string cmd = std::string(MENAGERIE_BINARY) + " " + args + " --report - 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // Comes after reading to the end of the output; pclose waits for the process and returns its
  // wait status.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  std::string line;
  // Lines that do not start with a brace are skipped; one that does but is not valid JSON makes
  // parse throw.
  while (std::getline(lines, line))
    if (!line.empty() && line[0] == '{') r.reports.push_back(nlohmann::json::parse(line));
  return r;
}

// The stored integer or text of `key`, or nothing when absent.
inline std::optional<std::string> Stored(const std::filesystem::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  // Read-only mode does not create a missing file, so that case ends as nothing. SQLite can hand
  // back a handle even when opening fails, hence the close.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return std::nullopt;
  }
  std::optional<std::string> value;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // SQLite converts an integer to text here, so a stored 5 reads as "5". The string copies it
    // before finalize frees the buffer.
    if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  // Finalize accepts null, so a failed prepare needs no branch, and it must precede the close.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return value;
}

// Seeds a store with one value (e.g. "sequenceNumber" as text, "LevelManager" as int) before the
// game first opens it.
inline bool Seed(const std::filesystem::path& db, const std::string& key, const std::string& kind,
                 const std::string& value) {
  sqlite3* h = nullptr;
  if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return false;
  const char* schema =
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
      "('int','float','string')), value)";
  bool ok = sqlite3_exec(h, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  // Seeding the same key again replaces its earlier value.
  ok = ok && sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st,
                                nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
    // The value column has no declared type, so the bind call decides whether an integer or text
    // is stored. A kind outside the schema's three fails its CHECK, and the function returns
    // false.
    if (kind == "int")
      sqlite3_bind_int64(st, 3, std::stoll(value));
    else
      sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return ok;
}

inline bool SeedString(const std::filesystem::path& db, const std::string& key, const std::string& value) {
  return Seed(db, key, "string", value);
}

inline bool SeedInt(const std::filesystem::path& db, const std::string& key, int value) {
  return Seed(db, key, "int", std::to_string(value));
}

// Starts the game in `world` at level `levelIndex` of a store at `db`, the perfect bot playing.
inline void StartPerfectBotAt(engine::World& world, const std::filesystem::path& db, int levelIndex) {
  EXPECT_TRUE(SeedInt(db, "LevelManager", levelIndex));
  EXPECT_TRUE(SeedInt(db, "LevelCounter", levelIndex + 1));
  app::GameWorldOptions options;
  options.autoplay = app::AutoplayMode::Perfect;
  options.prefsPath = db.string();
  app::GameWorld::Start(world, options);
}

}  // namespace game_run
