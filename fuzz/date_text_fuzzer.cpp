// The stored date text of the feeding screen.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "care/DateText.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto ticks = DateText::Read(text)) {
    // What reads must be a moment that writes back to a text reading the same moment.
    if (*ticks < 0) std::abort();
    if (DateText::Read(DateText::Write(*ticks)) != ticks) std::abort();
  }
  return 0;
}
