#pragma once

#include <string_view>

#include "engine/core/LogLevel.h"

namespace engine {

// Receives every debug-log message. Sinks are called on the main thread, in the order added.
class LogSink {
 public:
  virtual ~LogSink() = default;
  // `text` is the message without its level prefix.
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace engine
