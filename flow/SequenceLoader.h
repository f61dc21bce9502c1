#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "flow/SequenceManager.h"

class Progress;
class SequenceCache;

// Reads level-sequence assets.
//
// JSON form: an object with "_Levels" (array of { "name", "_Tracks": [{ "_Animals",
// "isTutorial" }], "_EnvironmentType", "animalToUnlock" }) and "animalOrder" (array of animals).
// Animals are names ("Leopard") or values (0); environment types names ("PlainSnowWhite") or
// values (0). "name" defaults to "" and "isTutorial" to false; every other member is required.
class SequenceLoader {
 public:
  // The asset path is this prefix followed by the stored sequence number.
  static constexpr std::string_view kPathPrefix = "Sequence/Sequence ";
  // The sequence used when the asked one cannot be used.
  static constexpr std::string_view kFallbackNumber = "1";

  static std::string PathOf(std::string_view sequenceNumber);

  // The sequence `sequenceNumber` (normally "1" to "4"). A number that names no asset, or an
  // asset that is not a well-formed sequence, is reported and sequence "1" is used instead.
  // Empty only when sequence "1" cannot be used either.
  static std::optional<PELLORA::SequenceManager> Load(std::string_view sequenceNumber);
  // Load, with the parses shared through `cache` (the same result and the same error lines).
  static std::optional<PELLORA::SequenceManager> Load(std::string_view sequenceNumber, SequenceCache& cache);

  // Load of the stored "sequenceNumber"; a stored number that names no asset is replaced by "1"
  // in the store, so that it is reported at one load only.
  static std::optional<PELLORA::SequenceManager> LoadStored(Progress progress, SequenceCache& cache);

  // The asset at `path` with no fallback; empty, with an error line, when it cannot be used.
  static std::optional<PELLORA::SequenceManager> LoadPath(const std::string& path);

  // A document as a sequence; empty, with the first problem in `problem`, when it is not a
  // well-formed one.
  static std::optional<PELLORA::SequenceManager> Parse(const nlohmann::json& document, std::string& problem);
};
