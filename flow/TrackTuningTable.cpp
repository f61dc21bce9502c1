/*
 * Builds the table of track pieces from JSON, placing each record by its animal whatever the order
 * in the document. Load fetches the asset and logs the problem that Parse hands back. Parse fills
 * a local table and returns it only when each animal has exactly one record, so callers get a
 * complete table or none.
 */
#include "flow/TrackTuningTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "flow/JsonFields.h"
#include "racers/AnimalNames.h"

namespace {

std::optional<SurfaceType> SurfaceFromJson(const nlohmann::json& value) {
  if (value.is_string()) return SurfaceTypeFromName(value.get_ref<const std::string&>());
  // Both bounds are tested in 64 bits, so the narrower read on the next line cannot wrap.
  if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < kSurfaceTypeCount)
    return SurfaceTypeFromValue(value.get<int>());
  return std::nullopt;
}

}  // namespace

std::optional<TrackTuningTable> TrackTuningTable::Load(const std::string& path) {
  const auto document = engine::Resources::LoadSharedJson(path);  // logs its own error
  if (!document) return std::nullopt;
  std::string problem;
  std::optional<TrackTuningTable> table = Parse(*document, problem);
  if (!table) engine::Log::Error(JsonFields::TableNotWellFormed(path, problem));
  return table;
}

std::optional<TrackTuningTable> TrackTuningTable::Parse(const nlohmann::json& document, std::string& problem) {
  JsonFields in;
  TrackTuningTable table;
  const auto fail = [&]() -> std::optional<TrackTuningTable> {
    problem = in.problem();
    return std::nullopt;
  };
  const nlohmann::json* tracks = in.Array(document, "tracks", "");
  if (!tracks) return fail();
  std::array<bool, kAnimalCount> seen{};
  for (size_t i = 0; i < tracks->size(); ++i) {
    const std::string where = JsonFields::Path("tracks", i);
    const nlohmann::json& value = (*tracks)[i];
    const std::optional<Animals> animal = in.Animal(value, "animal", where);
    const std::optional<float> zPos = in.Number(value, "zPos", where, 0.5f, 1000.0f);
    const nlohmann::json* surfaceValue = in.Member(value, "surface", where);
    // One check covers the three reads above. The dereferences below depend on it: after a failed
    // read `surfaceValue` may be null and the optionals empty.
    if (!in.ok()) return fail();
    const std::optional<SurfaceType> surface = SurfaceFromJson(*surfaceValue);
    if (!surface) {
      in.Fail(JsonFields::Path(where, "surface"), surfaceValue->dump() + " is not a surface (\"ground\" … \"turtle\")");
      return fail();
    }
    const auto slot = static_cast<size_t>(AnimalIndex(*animal));
    if (seen[slot]) {
      in.FailTwice(where, AnimalName(*animal));
      return fail();
    }
    seen[slot] = true;
    table.tracks_[slot] = TrackTuning{*animal, *zPos, *surface};
  }
  // A slot with no record would keep the defaults, a Leopard piece of length 0, so gaps must be
  // refused. The cast relies on animal values running from 0 in index order.
  for (int i = 0; i < kAnimalCount; ++i) {
    if (!seen[static_cast<size_t>(i)]) {
      in.FailMissing("tracks", AnimalName(static_cast<Animals>(i)), "every animal needs a piece");
      return fail();
    }
  }
  problem.clear();
  return table;
}
