/*
 * Writes each message as one line at the end of a file held open for the sink's lifetime.
 */
#include "engine/core/FileLogSink.h"

#include "engine/core/Log.h"

namespace engine {

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
  // If opening failed, messages are dropped silently.
  if (!file_) return;
  std::string line = Log::FormatLine(level, text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

}  // namespace engine
