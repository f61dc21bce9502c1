/*
 * Appends each log line to a file and counts those that fail.
 */
#include "engine/core/FileLogSink.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
  if (!file_) return;
  std::string line = Log::FormatLine(level, text);
  line += '\n';
  // Cleared so that an old error is not reported as this line's cause.
  errno = 0;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  // Buffered data may fail only at the flush, so both results count.
  if (std::fflush(file_) == 0 && written) return;
  if (failedLines_++ == 0) failure_ = errno ? std::strerror(errno) : "write error";
  std::clearerr(file_);
}

}  // namespace engine
