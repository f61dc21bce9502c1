/*
 * Collects log messages through a sink that the capture shares with the engine log. Write appends
 * a copy of each message to the sink's list, and the queries scan that list from the front. Stop
 * takes the sink out of the log but keeps the object, so the list outlives the membership.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogSink.h"

namespace support {

class LogCapture::Sink final : public engine::LogSink {
 public:
  // The text arrives as a view, so it is copied to stay valid after the call.
  void Write(engine::LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
  std::vector<Line> lines;
  bool joined = true;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { engine::Log::AddSink(sink_); }

LogCapture::~LogCapture() { Stop(); }

void LogCapture::Stop() {
  // The destructor calls Stop too; the flag makes a second call do nothing, so the sink is removed
  // once.
  if (!sink_->joined) return;
  sink_->joined = false;
  engine::Log::RemoveSink(sink_);
}

const std::vector<LogCapture::Line>& LogCapture::lines() const { return sink_->lines; }

void LogCapture::Clear() { sink_->lines.clear(); }

int LogCapture::Count(engine::LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines().begin(), lines().end(), [&](const Line& l) { return l.level == level; }));
}

int LogCapture::Count(engine::LogLevel level, std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines().begin(), lines().end(), [&](const Line& l) { return l.level == level && l.text == text; }));
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view fragment) const {
  return std::any_of(lines().begin(), lines().end(),
                     [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines().begin(), lines().end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::string LogCapture::Text() const {
  std::string text;
  for (const Line& l : lines()) text += l.text + "\n";
  return text;
}

}  // namespace support
