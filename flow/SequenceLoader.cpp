/*
 * Turns a sequence asset into a SequenceManager. Both Load overloads and LoadStored go through
 * LoadNumber, which tries the asked path and then, if needed, the fallback; LoadPath tries its one
 * path only. Each try is a TryLoad, which fetches the document and has it parsed, directly or
 * through the cache. Parsing stops at the first problem: the shared JsonFields holds its text
 * while empty optionals carry the failure up to Parse.
 */
#include "flow/SequenceLoader.h"

#include <array>
#include <filesystem>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "flow/JsonFields.h"
#include "flow/Progress.h"
#include "flow/SequenceCache.h"
#include "racers/AnimalNames.h"

using PELLORA::EnvironmentType;
using PELLORA::Levels;
using PELLORA::SequenceManager;
using PELLORA::Tracks;

namespace {

std::optional<EnvironmentType> EnvironmentFromJson(const nlohmann::json& value) {
  if (value.is_string()) return PELLORA::EnvironmentTypeFromName(value.get_ref<const std::string&>());
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    // The range is checked in 64 bits before the cast. Without it 4294967296 could narrow to 0 and
    // pass for a real environment type.
    if (number < 0 || number > std::numeric_limits<int>::max()) return std::nullopt;
    return PELLORA::EnvironmentTypeFromValue(static_cast<int>(number));
  }
  return std::nullopt;
}

std::optional<Tracks> ParseTrack(JsonFields& in, const nlohmann::json& value, const std::string& where) {
  const std::optional<Animals> animal = in.Animal(value, "_Animals", where);
  if (!animal) return std::nullopt;
  const std::optional<bool> tutorial = in.Bool(value, "isTutorial", where, false);
  if (!tutorial) return std::nullopt;
  return Tracks{*animal, *tutorial};
}

std::optional<Levels> ParseLevel(JsonFields& in, const nlohmann::json& value, const std::string& where) {
  Levels level;
  const std::optional<std::string> name = in.String(value, "name", where, std::string());
  if (!name) return std::nullopt;
  level.name = *name;

  const nlohmann::json* tracks = in.Array(value, "_Tracks", where);
  if (!tracks) return std::nullopt;
  const std::string tracksPath = JsonFields::Path(where, "_Tracks");
  if (tracks->empty()) {
    in.Fail(tracksPath, "is empty; a level needs at least one stretch");
    return std::nullopt;
  }
  for (size_t i = 0; i < tracks->size(); ++i) {
    const std::optional<Tracks> track = ParseTrack(in, (*tracks)[i], JsonFields::Path(tracksPath, i));
    // One bad stretch rejects the whole level, and through it the whole sequence; no partial level
    // gets out.
    if (!track) return std::nullopt;
    level._Tracks.push_back(*track);
  }

  const nlohmann::json* environment = in.Member(value, "_EnvironmentType", where);
  if (!environment) return std::nullopt;
  const std::optional<EnvironmentType> type = EnvironmentFromJson(*environment);
  if (!type) {
    in.Fail(JsonFields::Path(where, "_EnvironmentType"),
            environment->dump() + " is not an environment type (a name such as \"PlainSnowWhite\" or a value 0 to " +
                std::to_string(PELLORA::kEnvironmentTypeCount - 1) + ")");
    return std::nullopt;
  }
  level._EnvironmentType = *type;

  const std::optional<Animals> unlock = in.Animal(value, "animalToUnlock", where);
  if (!unlock) return std::nullopt;
  level.animalToUnlock = *unlock;
  return level;
}

// Appends to `order`, so the count at the end is right only if the caller passes an empty vector.
// On failure the animals read so far stay in it; Parse then drops the sequence that holds them.
bool ParseAnimalOrder(JsonFields& in, const nlohmann::json& document, std::vector<Animals>& order) {
  const nlohmann::json* list = in.Array(document, "animalOrder", "");
  if (!list) return false;
  std::array<bool, kAnimalCount> seen{};
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = JsonFields::Path("animalOrder", i);
    const std::optional<Animals> animal = in.Animal((*list)[i], where);
    if (!animal) return false;
    if (seen[static_cast<size_t>(AnimalIndex(*animal))]) {
      in.Fail(where, std::string(AnimalName(*animal)) + " appears twice; every animal must appear once");
      return false;
    }
    seen[static_cast<size_t>(AnimalIndex(*animal))] = true;
    order.push_back(*animal);
  }
  // Repeats were refused above, so the count alone proves that the order is complete. Fourteen
  // different animals fail here, while a sixteenth entry can only be a repeat or no animal and has
  // already failed in the loop.
  if (order.size() != static_cast<size_t>(kAnimalCount)) {
    in.Fail("animalOrder", "has " + std::to_string(order.size()) + " animals; it needs all fifteen, each once");
    return false;
  }
  return true;
}

enum class Outcome { Loaded, Missing, Malformed };

// The result of trying one path. `sequence` is filled only for Loaded, and `problem` explains
// Malformed; for Missing it stays empty, since Report words that case without it.
struct Attempt {
  Outcome outcome = Outcome::Missing;
  std::optional<SequenceManager> sequence;
  std::string problem;
  bool noAsset = false;  // known to name no file at all (only looked at through a cache)
};

Attempt TryLoad(const std::string& path, SequenceCache* cache) {
  Attempt attempt;
  // A number that names no asset is reported once, below, not also by the asset loader.
  if (cache) {
    const std::optional<std::filesystem::path> file = engine::Resources::FileOf(path);
    std::error_code ec;
    // The overload with an error code returns false where the other would throw, so a path that
    // cannot be examined counts as naming no file.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
      attempt.noAsset = true;
      return attempt;
    }
  }
  auto document = engine::Resources::LoadSharedJson(path);  // logs its own error
  // The outcome is still Missing here but noAsset stays false: a file that exists and cannot be
  // loaded does not cause the stored number to be replaced.
  if (!document) return attempt;
  if (cache) {
    const SequenceCache::Parsed& parsed = cache->Parse(path, std::move(document));
    // `parsed` refers to the cache's own entry, so the sequence is copied. LoadNumber later moves
    // from its attempt, which must not empty the cached one.
    attempt.sequence = parsed.sequence;
    attempt.problem = parsed.problem;
  } else {
    attempt.sequence = SequenceLoader::Parse(*document, attempt.problem);
  }
  attempt.outcome = attempt.sequence ? Outcome::Loaded : Outcome::Malformed;
  return attempt;
}

// "Level sequence 'P' could not be loaded<consequence>" or "… is not a well-formed sequence (…)".
// Through a cache, once per scene load: every load asks for its sequence more than once.
void Report(const std::string& path, const Attempt& attempt, const std::string& consequence, SequenceCache* cache) {
  const std::string line =
      attempt.outcome == Outcome::Missing
          ? "Level sequence '" + path + "' could not be loaded" + consequence
          : "Level sequence '" + path + "' is not a well-formed sequence (" + attempt.problem + ")" + consequence;
  // The whole line is the key, so the same path with another consequence is logged again. Without
  // a cache there is no memory of earlier lines and every call logs.
  if (!cache || cache->FirstThisLoad(line)) engine::Log::Error(line);
}

// With `stored`, the number came from there: a number that names no asset is replaced by the
// fallback's there, so that it is reported once rather than at every load. A number whose asset
// is malformed is kept: the asset is at fault, and may be mended.
std::optional<SequenceManager> LoadNumber(std::string_view sequenceNumber, SequenceCache* cache, Progress* stored) {
  const std::string fallbackPath = SequenceLoader::PathOf(SequenceLoader::kFallbackNumber);
  const std::string path = SequenceLoader::PathOf(sequenceNumber);
  // Asking for the fallback itself skips this block, so its asset is tried once and a failure is
  // reported only as leaving no level to build.
  if (path != fallbackPath) {
    Attempt attempt = TryLoad(path, cache);
    if (attempt.outcome == Outcome::Loaded) {
      if (cache) cache->SetNumberInForce(std::string(sequenceNumber));
      // The sequence is a member of a local, which a plain return would copy; the move hands over
      // its vectors.
      return std::move(attempt.sequence);
    }
    // Suppose "9" is stored and has no file: the error is logged, "1" is stored, and the next load
    // goes straight to the fallback. TryLoad sets noAsset only when it has a cache, so repair
    // needs one as well as `stored`.
    const bool repair = stored && attempt.noAsset;
    Report(path, attempt,
           "; using '" + fallbackPath + "'" +
               (repair ? " and storing \"" + std::string(SequenceLoader::kFallbackNumber) + "\"." : "."),
           cache);
    // The store is written before the fallback is tried, so it holds "1" even if that asset then
    // turns out to be unusable.
    if (repair) stored->SetSequenceNumber(SequenceLoader::kFallbackNumber);
  }
  Attempt fallback = TryLoad(fallbackPath, cache);
  if (fallback.outcome == Outcome::Loaded) {
    if (cache) cache->SetNumberInForce(std::string(SequenceLoader::kFallbackNumber));
    return std::move(fallback.sequence);
  }
  Report(fallbackPath, fallback, "; no level can be built.", cache);
  // Clears the number left by an earlier load, which would otherwise still be given as the one in
  // force.
  if (cache) cache->SetNumberInForce("");
  return std::nullopt;
}

}  // namespace

std::string SequenceLoader::PathOf(std::string_view sequenceNumber) {
  return std::string(kPathPrefix) + std::string(sequenceNumber);
}

std::optional<SequenceManager> SequenceLoader::Load(std::string_view sequenceNumber) {
  // With no cache, each call parses anew, leaves the number in force untouched and skips the check
  // for a file, so a missing asset also gets the resource loader's own error.
  return LoadNumber(sequenceNumber, nullptr, nullptr);
}

std::optional<SequenceManager> SequenceLoader::Load(std::string_view sequenceNumber, SequenceCache& cache) {
  return LoadNumber(sequenceNumber, &cache, nullptr);
}

std::optional<SequenceManager> SequenceLoader::LoadStored(Progress progress, SequenceCache& cache) {
  return LoadNumber(progress.SequenceNumber(), &cache, &progress);
}

std::optional<SequenceManager> SequenceLoader::LoadPath(const std::string& path) {
  Attempt attempt = TryLoad(path, nullptr);
  if (attempt.outcome == Outcome::Loaded) return std::move(attempt.sequence);
  Report(path, attempt, ".", nullptr);
  return std::nullopt;
}

std::optional<SequenceManager> SequenceLoader::Parse(const nlohmann::json& document, std::string& problem) {
  JsonFields in;
  SequenceManager sequence;
  // Captures by reference, so it reads the problem that `in` holds at the moment of failure, not
  // when the lambda is made.
  const auto fail = [&]() -> std::optional<SequenceManager> {
    problem = in.ok() ? "unknown problem" : in.problem();
    return std::nullopt;
  };
  if (!document.is_object()) {
    in.Fail("", "the document is not a JSON object");
    return fail();
  }
  const nlohmann::json* levels = in.Array(document, "_Levels", "");
  if (!levels) return fail();
  // Checked before any level is read, so 79 levels fail on the count even if one of them is also
  // malformed. More than 80 are accepted and all are parsed.
  if (levels->size() < static_cast<size_t>(SequenceManager::kMinimumLevels)) {
    in.Fail("_Levels", "has " + std::to_string(levels->size()) + " levels; a sequence needs at least " +
                           std::to_string(SequenceManager::kMinimumLevels));
    return fail();
  }
  for (size_t i = 0; i < levels->size(); ++i) {
    std::optional<Levels> level = ParseLevel(in, (*levels)[i], JsonFields::Path("_Levels", i));
    if (!level) return fail();
    sequence._Levels.push_back(std::move(*level));
  }
  if (!ParseAnimalOrder(in, document, sequence.animalOrder)) return fail();
  // The caller's string may hold text from an earlier parse; after success it is empty.
  problem.clear();
  return sequence;
}
