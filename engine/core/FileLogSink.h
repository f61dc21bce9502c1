#pragma once

#include <cstdio>
#include <string>

#include "engine/core/LogSink.h"

namespace engine {

// Appends formatted log lines to a file, flushed line by line so a crash loses nothing.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view text) override;
  // Lines that did not reach the file (a full disk), and why the first of them did not. The
  // sink cannot log its own failure: it is part of the log.
  int failedLines() const { return failedLines_; }
  const std::string& failure() const { return failure_; }

 private:
  std::FILE* file_ = nullptr;
  int failedLines_ = 0;
  std::string failure_;
};

}  // namespace engine
