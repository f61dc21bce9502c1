/*
 * Formats debug messages and hands them to standard error and to the registered sinks. Info,
 * Warning and Error all go through Write, which reads the one shared registry that the other calls
 * modify. There is no locking.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Registry {
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
};

// Built on first use, so logging also works during static initialisation in other source files.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum.
  return "log";
}

std::string Log::FormatLine(LogLevel level, std::string_view text) {
  std::string line = "[";
  line += LogLevelName(level);
  line += "] ";
  line += text;
  return line;
}

void Log::Info(std::string_view text) { Write(LogLevel::Log, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  Registry& r = registry();
  if (r.stderrEnabled) {
    std::string line = FormatLine(level, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // A sink may remove itself while writing (a capture that stops); iterate over a copy.
  auto sinks = r.sinks;
  // The copy also keeps each sink alive through the loop; one removed by an earlier sink still
  // gets this message.
  for (auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  // Null is ignored, but a sink added twice receives each message twice until RemoveSink erases
  // both entries.
  if (sink) registry().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& sinks = registry().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrEnabled(bool enabled) { registry().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return registry().stderrEnabled; }

}  // namespace engine
