// The authored assets read from text: a level sequence and the tuning tables. The first byte
// picks the reader, the rest is the document.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/EnvironmentTuningTable.h"
#include "flow/SequenceLoader.h"
#include "flow/TrackTuningTable.h"
#include "fuzz/Quiet.h"
#include "racers/FormTuningTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuiet();
  if (size < 1) return 0;
  const nlohmann::json document = nlohmann::json::parse(data + 1, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  std::string problem;
  switch (data[0] % 4) {
    case 0: (void)SequenceLoader::Parse(document, problem); break;
    case 1: (void)TrackTuningTable::Parse(document, problem); break;
    case 2: (void)EnvironmentTuningTable::Parse(document, problem); break;
    default: (void)FormTuningTable::Parse(document, problem); break;
  }
  return 0;
}
