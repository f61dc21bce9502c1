/*
 * Records log messages in memory and answers queries about them. Start registers the capture with
 * Log, which then passes messages to Write until Stop removes it; the entries stay readable
 * afterwards.
 */
#include "engine/core/CaptureLogSink.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<CaptureLogSink> CaptureLogSink::Start() {
  auto sink = std::make_shared<CaptureLogSink>();
  Log::AddSink(sink);
  return sink;
}

// Needs an owning shared_ptr, as Start creates; without one shared_from_this throws.
void CaptureLogSink::Stop() { Log::RemoveSink(shared_from_this()); }

void CaptureLogSink::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

int CaptureLogSink::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.level == level && e.text == text; }));
}

int CaptureLogSink::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

// An empty fragment matches any entry, so it is true once something was recorded.
bool CaptureLogSink::Contains(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
