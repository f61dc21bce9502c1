#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogSink.h"

namespace engine {

// Keeps every message in memory so tests can assert on the exact texts. While a capture exists it
// is registered with the log; it unregisters itself when it goes away.
class CaptureLogSink final : public LogSink, public std::enable_shared_from_this<CaptureLogSink> {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  // Creates a capture and adds it to the log.
  static std::shared_ptr<CaptureLogSink> Start();
  void Stop();

  void Write(LogLevel level, std::string_view text) override;

  const std::vector<Entry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Number of messages of `level` whose text is exactly `text`.
  int Count(LogLevel level, std::string_view text) const;
  // Number of messages of `level`, any text.
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
