#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/System.h"

namespace engine {

// What kind of outside service an analytics entry was meant for.
enum class AnalyticsKind {
  Progression,  // game analytics: level start, complete, fail
  Design,       // game analytics: a design event text
  Event,        // general analytics: a named event with parameters
  Attribution,  // attribution: an event token
  Service,      // a call to one of the other outside SDKs (kit, mediation, consent, attribution start)
};

// "progression", "design", "event", "attribution" or "service".
std::string_view AnalyticsKindName(AnalyticsKind kind);

// Our stand-in for the analytics and attribution SDKs: it keeps every event it is given, for
// tests, and when given a path also writes one JSON object a line per event:
//   {"t":12.5,"kind":"progression","name":"start","params":{"progression01":"7"}}
// where t is the game time in seconds. The file is started afresh when the recorder is made and
// each line is flushed as it is written, so a killed run keeps every event but the one being
// written. A path that cannot be written is reported once and the recorder runs on memory only.
// Main thread only; it outlives scene loads like every system.
class AnalyticsRecorder final : public System {
 public:
  struct Entry {
    double t = 0.0;  // game seconds
    AnalyticsKind kind = AnalyticsKind::Event;
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();  // members in the order given
  };

  // The oldest entries drop first beyond this many; the file keeps them all.
  static constexpr size_t kEntryLimit = 4096;

  // Memory only.
  AnalyticsRecorder();
  // Memory and the file at `path`; an empty path means memory only.
  explicit AnalyticsRecorder(std::string path);
  ~AnalyticsRecorder() override;
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // `params` must be a JSON object (anything else is reported and recorded as an empty one).
  void Record(double gameSeconds, AnalyticsKind kind, std::string name,
              nlohmann::ordered_json params = nlohmann::ordered_json::object());

  // Records into `world`'s recorder at the world's game time; nothing when the world has none.
  static void RecordIn(World& world, AnalyticsKind kind, std::string name,
                       nlohmann::ordered_json params = nlohmann::ordered_json::object());

  // A service start-up that the stand-in has nothing to do for; counted by service name.
  void NoteInitialised(std::string_view service);
  int initialisations(std::string_view service) const;

  const std::deque<Entry>& entries() const { return entries_; }
  // Entries of that kind whose name is exactly `name`.
  int Count(AnalyticsKind kind, std::string_view name) const;
  void Clear() { entries_.clear(); }

  const std::string& path() const { return path_; }
  // The event file was asked for and could not be opened or written; the error was logged.
  bool fileFailed() const { return fileFailed_; }
  // The file is open and takes the lines.
  bool writing() const { return file_.is_open(); }

  // The line written for an entry, without the line break.
  static std::string FormatLine(const Entry& entry);

  void Quit(World& world) override;

 private:
  std::string path_;
  std::ofstream file_;
  bool fileFailed_ = false;
  std::deque<Entry> entries_;
  nlohmann::ordered_json initialisations_ = nlohmann::ordered_json::object();  // service → count
};

}  // namespace engine
