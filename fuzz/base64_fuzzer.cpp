// Base64 text and the stored integer arrays built on it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Base64.h"
#include "flow/StoredForms.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto block = engine::Base64::Decode(text)) {
    const auto again = engine::Base64::Decode(engine::Base64::Encode(*block));
    if (!again || *again != *block) std::abort();  // encoding what was decoded must round-trip
  }
  if (const auto values = StoredForms::TryDecodeIntArray("key", text)) {
    if (StoredForms::DecodeIntArray("key", StoredForms::EncodeIntArray(*values)) != *values) std::abort();
  }
  return 0;
}
