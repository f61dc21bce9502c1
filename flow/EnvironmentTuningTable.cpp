/*
 * Reads the environment looks from a JSON document into an array with one slot per environment
 * type, and accepts the document only as a whole. Load fetches the document and logs what went
 * wrong; Parse does the checking and stops at the first problem, which it hands back as text. Its
 * callers therefore get a complete table or none.
 */
#include "flow/EnvironmentTuningTable.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "flow/JsonFields.h"

using PELLORA::EnvironmentType;

std::optional<EnvironmentTuningTable> EnvironmentTuningTable::Load(const std::string& path) {
  const auto document = engine::Resources::LoadSharedJson(path);  // logs its own error
  if (!document) return std::nullopt;
  std::string problem;
  std::optional<EnvironmentTuningTable> table = Parse(*document, problem);
  if (!table) engine::Log::Error(JsonFields::TableNotWellFormed(path, problem));
  return table;
}

std::optional<EnvironmentTuningTable> EnvironmentTuningTable::Parse(const nlohmann::json& document,
                                                                    std::string& problem) {
  JsonFields in;
  EnvironmentTuningTable table;
  const auto fail = [&]() -> std::optional<EnvironmentTuningTable> {
    problem = in.problem();
    return std::nullopt;
  };
  const nlohmann::json* list = in.Array(document, "environments", "");
  if (!list) return fail();
  // Marks the types already read, which serves both the duplicate check and the completeness check
  // after the loop.
  std::array<bool, PELLORA::kEnvironmentTypeCount> seen{};
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = JsonFields::Path("environments", i);
    const nlohmann::json& value = (*list)[i];
    const std::optional<std::string> name = in.String(value, "name", where);
    if (!name) return fail();
    const std::optional<EnvironmentType> type = PELLORA::EnvironmentTypeFromName(*name);
    if (!type) {
      in.Fail(JsonFields::Path(where, "name"), "\"" + *name + "\" is not an environment type");
      return fail();
    }
    const std::optional<std::string> decoration = in.String(value, "decoration", where);
    if (!decoration) return fail();
    if (std::find(kDecorations.begin(), kDecorations.end(), *decoration) == kDecorations.end()) {
      std::string known;
      for (std::string_view kind : kDecorations) known += (known.empty() ? "" : ", ") + std::string(kind);
      in.Fail(JsonFields::Path(where, "decoration"), "\"" + *decoration + "\" is not one of " + known);
      return fail();
    }
    const auto track = in.Color(value, "trackColor", where);
    const auto side = in.Color(value, "sideTrackColors", where);
    const auto sky = in.Color(value, "skyColor", where);
    const auto scenery = in.Color(value, "decorationColor", where);
    // One check covers the four colours read above, and it must come before they are dereferenced
    // below.
    if (!in.ok()) return fail();
    // The slot comes from the type, not from the position in the list, so records may stand in any
    // order.
    const auto slot = static_cast<size_t>(PELLORA::EnvironmentTypeIndex(*type));
    if (seen[slot]) {
      in.FailTwice(where, *name);
      return fail();
    }
    seen[slot] = true;
    table.environments_[slot] = EnvironmentTuning{*type, *name, *decoration, *track, *side, *sky, *scenery};
  }
  // Unknown and repeated names have been refused by now, so only gaps remain to be found. An empty
  // list fails here on the first type.
  for (int i = 0; i < PELLORA::kEnvironmentTypeCount; ++i) {
    if (!seen[static_cast<size_t>(i)]) {
      in.FailMissing("environments", PELLORA::kEnvironmentTypeNames[static_cast<size_t>(i)],
                     "every environment type needs a look");
      return fail();
    }
  }
  // Clears any text the caller's string held before, so success leaves no problem behind.
  problem.clear();
  return table;
}
