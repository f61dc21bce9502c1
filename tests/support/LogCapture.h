#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogLevel.h"

namespace support {

// Keeps every debug-log message while it exists, so a test can assert on the exact texts; it
// joins the log when made and leaves it when it goes away (or at Stop).
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Leaves the log early; the lines kept so far stay readable.
  void Stop();

  const std::vector<Line>& lines() const;
  void Clear();
  // Messages of `level`, any text.
  int Count(engine::LogLevel level) const;
  // Messages of `level` whose text is exactly `text`.
  int Count(engine::LogLevel level, std::string_view text) const;
  // Whether a message of `level` contains `fragment`.
  bool Contains(engine::LogLevel level, std::string_view fragment) const;
  // Whether a message of any level contains `fragment`.
  bool Contains(std::string_view fragment) const;
  // Every text, one a line, for a failure message.
  std::string Text() const;

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace support
