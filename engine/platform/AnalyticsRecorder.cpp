/*
 * Keeps analytics events in a bounded in-memory queue and, while a file is open, writes each one
 * there as a JSON line. Static callers go through RecordIn, which finds the world's recorder and
 * passes the event to Record. Record writes the line first and then moves the entry into the
 * queue, so a failing file never costs the in-memory copy. Service start-ups are tallied apart
 * from the events and reach neither the queue nor the file.
 */
#include "engine/platform/AnalyticsRecorder.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::string_view AnalyticsKindName(AnalyticsKind kind) {
  switch (kind) {
    case AnalyticsKind::Progression: return "progression";
    case AnalyticsKind::Design: return "design";
    case AnalyticsKind::Event: return "event";
    case AnalyticsKind::Attribution: return "attribution";
    case AnalyticsKind::Service: return "service";
  }
  return "event";
}

AnalyticsRecorder::AnalyticsRecorder() = default;

AnalyticsRecorder::AnalyticsRecorder(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  std::error_code ec;
  const std::filesystem::path file(path_);
  // The error code keeps a failed directory creation from throwing; a directory that is still
  // missing makes the open below fail, and that is what gets reported.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_.open(path_, std::ios::out | std::ios::trunc);
  fileFailed_ = !file_.is_open();
  if (fileFailed_) Log::Error("Analytics: cannot write the event file " + path_ + "; events are kept in memory only");
}

AnalyticsRecorder::~AnalyticsRecorder() = default;

void AnalyticsRecorder::Record(double gameSeconds, AnalyticsKind kind, std::string name,
                               nlohmann::ordered_json params) {
  // A default-constructed json is null, not an object, so it takes this path too.
  if (!params.is_object()) {
    Log::Error("Analytics: the parameters of \"" + name + "\" are not an object; recorded without them");
    params = nlohmann::ordered_json::object();
  }
  Entry entry{gameSeconds, kind, std::move(name), std::move(params)};
  if (file_.is_open()) {
    file_ << FormatLine(entry) << '\n';
    file_.flush();
    // Checked after the flush, because a buffered write may only fail there. Closing the file
    // makes later calls skip this block, so the error is logged once.
    if (!file_) {
      Log::Error("Analytics: writing the event file " + path_ + " failed; events are kept in memory only");
      file_.close();
      fileFailed_ = true;
    }
  }
  entries_.push_back(std::move(entry));
  // Each call adds one entry, so one pop is enough: the 4097th entry pushes out the first.
  if (entries_.size() > kEntryLimit) entries_.pop_front();
}

void AnalyticsRecorder::RecordIn(World& world, AnalyticsKind kind, std::string name, nlohmann::ordered_json params) {
  if (auto* recorder = world.GetSystem<AnalyticsRecorder>())
    recorder->Record(world.time().time, kind, std::move(name), std::move(params));
}

void AnalyticsRecorder::NoteInitialised(std::string_view service) {
  const std::string key(service);
  // An unknown service reads as 0, so its first call stores 1.
  initialisations_[key] = initialisations_.value(key, 0) + 1;
}

int AnalyticsRecorder::initialisations(std::string_view service) const {
  return initialisations_.value(std::string(service), 0);
}

int AnalyticsRecorder::Count(AnalyticsKind kind, std::string_view name) const {
  // Sees only what is still queued: entries dropped by the limit or by Clear no longer count.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.kind == kind && e.name == name; }));
}

std::string AnalyticsRecorder::FormatLine(const Entry& entry) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = entry.t;
  line["kind"] = AnalyticsKindName(entry.kind);
  line["name"] = entry.name;
  line["params"] = entry.params;
  // Invalid UTF-8 in a name or parameter is replaced rather than losing the line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsRecorder::Quit(World& /*world*/) {
  if (!file_.is_open()) return;
  file_.flush();
  if (!file_) {
    Log::Error("Analytics: writing the event file " + path_ + " failed at quit");
    fileFailed_ = true;
  }
}

}  // namespace engine
