#include "app/AttemptReporter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

AttemptReporter::AttemptReporter(const std::string& path, Describe describe)
    : path_(path), describe_(std::move(describe)) {
  if (path == "-") {
    out_ = stdout;
  } else if (!path.empty()) {
    out_ = std::fopen(path.c_str(), "a");
    ownsFile_ = out_ != nullptr;
    if (!out_) {
      ok_ = false;
      engine::Log::Error("The report file '" + path + "' could not be opened for writing; no report is written.");
    }
  }
}

AttemptReporter::~AttemptReporter() {
  if (ownsFile_) std::fclose(out_);
}

std::string AttemptReporter::ToJsonLine(const AttemptRecord& r) {
  nlohmann::ordered_json j;
  j["attempt"] = r.attempt;
  j["sequence"] = r.sequence;
  j["levelIndex"] = r.levelIndex;
  j["levelNumber"] = r.levelNumber;
  j["bonus"] = r.bonus;
  j["result"] = r.result;
  j["place"] = r.place;
  j["stars"] = r.stars;
  j["gold"] = r.gold;
  j["raceSeconds"] = std::round(r.raceSeconds * 100.0) / 100.0;
  j["revives"] = r.revives;
  j["skins"] = r.skins;
  if (r.leadSeconds) j["leadSeconds"] = std::round(*r.leadSeconds * 100.0) / 100.0;
  return j.dump();
}

void AttemptReporter::SceneLoaded(engine::World& world) {
  ++started_;
  // Which level this attempt plays is what the store says as it begins; a win moves the counters on
  // before the attempt is reported.
  atStart_ = describe_ ? describe_(world) : AttemptRecord{};
}

AttemptRecord AttemptReporter::Current(engine::World& world) const {
  AttemptRecord record = describe_ ? describe_(world) : AttemptRecord{};
  record.attempt = finished_ + 1;
  record.sequence = atStart_.sequence;
  record.levelIndex = atStart_.levelIndex;
  record.levelNumber = atStart_.levelNumber;
  record.bonus = record.bonus || atStart_.bonus;
  return record;
}

void AttemptReporter::SceneUnloading(engine::World& world) {
  if (started_ == 0) return;  // the first load ends no attempt
  const AttemptRecord record = Current(world);
  // A load left before its race began (the bonus offer taken, a forced sequence) is no attempt.
  if (!record.raced) return;
  ++finished_;
  Write(record);
}

void AttemptReporter::Quit(engine::World& world) {
  if (started_ == 0 || skipAtQuit_) return;
  AttemptRecord record = Current(world);
  if (!record.raced) return;
  record.result = AttemptRecord::kQuitResult;
  Write(record);
}

void AttemptReporter::ReportError(engine::World& world) {
  AttemptRecord record;
  try {
    record = Current(world);
  } catch (...) {
    record.attempt = started_;  // the scene is too broken to describe; the line still goes out
  }
  record.result = AttemptRecord::kErrorResult;
  Write(record);
}

void AttemptReporter::Write(const AttemptRecord& record) {
  if (!out_) return;
  const std::string line = ToJsonLine(record) + "\n";
  errno = 0;
  const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size();
  if (std::fflush(out_) == 0 && written) return;
  if (!writeFailed_) {
    const std::string where = out_ == stdout ? "standard output" : "the report file '" + path_ + "'";
    engine::Log::Error("A report line could not be written to " + where + " (" +
                       (errno ? std::strerror(errno) : "write error") + "); the report is incomplete.");
  }
  writeFailed_ = true;
  std::clearerr(out_);
}

}  // namespace app
