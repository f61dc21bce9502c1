#pragma once

#include <memory>
#include <string_view>

#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"

namespace engine {

// The debug log. Messages go to standard error (unless switched off) and to every added sink.
// The sink list is one of the engine's own registries.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Standard error is on by default; tests and the headless bench switch it off.
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();

  // "[warning] text": the form every sink that writes lines uses.
  static std::string FormatLine(LogLevel level, std::string_view text);
};

}  // namespace engine
