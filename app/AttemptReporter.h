#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/System.h"
#include "flow/AttemptRecord.h"

namespace app {

// Writes one JSON line per finished level attempt (a scene load ends it) and, at quit, one for the
// attempt still running; a load whose race never started is no attempt and writes nothing. The
// game describes the running attempt through `describe`.
class AttemptReporter final : public engine::System {
 public:
  using Describe = std::function<AttemptRecord(engine::World&)>;

  // `path` "-" is standard output; empty writes nothing but still counts attempts.
  AttemptReporter(const std::string& path, Describe describe);
  ~AttemptReporter() override;
  AttemptReporter(const AttemptReporter&) = delete;
  AttemptReporter& operator=(const AttemptReporter&) = delete;

  bool ok() const { return ok_; }
  // A report line could not be written (a full disk); the first failure was logged.
  bool writeFailed() const { return writeFailed_; }
  int finishedAttempts() const { return finished_; }  // those reported
  // When set, quitting writes no line for the attempt that just began (the run stopped on a count).
  void SetSkipRunningAttemptAtQuit(bool skip) { skipAtQuit_ = skip; }

  static std::string ToJsonLine(const AttemptRecord& record);

  void SceneUnloading(engine::World& world) override;
  void SceneLoaded(engine::World& world) override;
  void Quit(engine::World& world) override;
  // The run stops on an error nothing else caught: the running attempt's line, result "error".
  void ReportError(engine::World& world);

 private:
  void Write(const AttemptRecord& record);
  // The running attempt: its level as it began, its outcome as it stands.
  AttemptRecord Current(engine::World& world) const;

  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  bool ok_ = true;
  bool writeFailed_ = false;
  std::string path_;
  Describe describe_;
  int started_ = 0;
  int finished_ = 0;
  bool skipAtQuit_ = false;
  AttemptRecord atStart_;
};

}  // namespace app
