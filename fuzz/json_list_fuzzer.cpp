// The stored JSON lists: JsonHelper::FromJson of records with every kind of field.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/Quiet.h"
#include "utilities/JsonHelper.h"
#include "utilities/JsonRecord.h"

namespace fuzz_record {

struct Record {
  std::string name;
  int level = 0;
  float ratio = 0.0f;
  bool unlocked = false;
  int64_t date = 0;
  uint8_t small = 0;
  std::vector<int> list;
};
PELLORA_JSON_RECORD(Record, name, level, ratio, unlocked, date, small, list)

}  // namespace fuzz_record

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto records = PELLORA::JsonHelper::TryFromJson<fuzz_record::Record>(text)) {
    // What was read is written and read again to the same records.
    const auto again = PELLORA::JsonHelper::TryFromJson<fuzz_record::Record>(PELLORA::JsonHelper::ToJson(*records));
    if (!again || again->size() != records->size()) std::abort();
  }
  return 0;
}
