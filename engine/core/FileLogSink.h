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

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine
