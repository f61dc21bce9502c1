/*
 * Turns the JSON form table into a FormTuningTable, or into nothing when a single rule is broken.
 * Load fetches the document and logs the outcome of Parse. Parse walks the forms and then the
 * racers, handing each record to ParseForm or ParseRacer. One JsonFields reader goes through the
 * whole pass and carries the problem text, which Parse copies out on failure. The table is built
 * in a local, so a caller never receives a half-filled one.
 */
#include "racers/FormTuningTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "flow/JsonFields.h"
#include "racers/AnimalNames.h"

namespace {

constexpr float kMaxSpeed = 100.0f;

// The name is settled first because the animal depends on it. The other fields are read in one go,
// and `form` is written after the ok() test, so a failed record leaves it untouched.
bool ParseForm(JsonFields& in, const nlohmann::json& value, const std::string& where, FormTuning& form) {
  const std::optional<std::string> name = in.String(value, "name", where);
  if (!name) return false;
  const std::optional<Animals> animal = AnimalFromName(*name);
  if (!animal) {
    in.Fail(JsonFields::Path(where, "name"), "\"" + *name + "\" is not an animal");
    return false;
  }
  const auto defaultSpeed = in.Number(value, "defaultSpeed", where, 0.0f, kMaxSpeed);
  const auto decreaseSpeed = in.Number(value, "decreaseSpeed", where, 0.0f, kMaxSpeed);
  // The lower bound is above zero, so a form cannot be scaled away to nothing.
  const auto scale = in.Number(value, "scale", where, 0.05f, 20.0f);
  const auto pos = in.Number(value, "pos", where, 0.0f, 50.0f);
  const auto body = in.Color(value, "bodyColor", where);
  const auto accent = in.Color(value, "accentColor", where);
  // Must stay ahead of the next line, which dereferences the optionals without testing them one by
  // one.
  if (!in.ok()) return false;
  form = FormTuning{*animal, *name, *defaultSpeed, *decreaseSpeed, *scale, *pos, *body, *accent};
  return true;
}

bool ParseRacer(JsonFields& in, const nlohmann::json& value, const std::string& where, RacerTuning& racer) {
  const auto name = in.String(value, "name", where);
  const auto typeName = in.String(value, "type", where);
  // Tested here as well as below, because `*typeName` is needed before the remaining fields are
  // read.
  if (!in.ok()) return false;
  const std::optional<CharacterType> type = CharacterTypeFromName(*typeName);
  if (!type) {
    in.Fail(JsonFields::Path(where, "type"), "\"" + *typeName + "\" is neither \"player\" nor \"enemy\"");
    return false;
  }
  const auto enemyIndex = in.Integer(value, "enemyIndex", where, 0, 2);
  const auto startSpeed = in.Number(value, "startSpeed", where, 0.0f, kMaxSpeed);
  const auto tint = in.Color(value, "tint", where);
  if (!in.ok()) return false;
  racer = RacerTuning{*name, *type, *enemyIndex, *startSpeed, *tint};
  return true;
}

}  // namespace

std::optional<FormTuningTable> FormTuningTable::Load(const std::string& path) {
  const auto document = engine::Resources::LoadSharedJson(path);  // logs its own error
  if (!document) return std::nullopt;
  std::string problem;
  std::optional<FormTuningTable> table = Parse(*document, problem);
  if (!table) engine::Log::Error(JsonFields::TableNotWellFormed(path, problem));
  return table;
}

std::optional<FormTuningTable> FormTuningTable::Parse(const nlohmann::json& document, std::string& problem) {
  JsonFields in;
  FormTuningTable table;
  const auto fail = [&]() -> std::optional<FormTuningTable> {
    problem = in.problem();
    return std::nullopt;
  };

  const nlohmann::json* forms = in.Array(document, "forms", "");
  if (!forms) return fail();
  // Indexed by AnimalIndex, like `forms_`. It catches a second record for an animal now and a
  // missing one after the loop.
  std::array<bool, kAnimalCount> seen{};
  for (size_t i = 0; i < forms->size(); ++i) {
    const std::string where = JsonFields::Path("forms", i);
    FormTuning form;
    if (!ParseForm(in, (*forms)[i], where, form)) return fail();
    const auto slot = static_cast<size_t>(AnimalIndex(form.animal));
    if (seen[slot]) {
      in.FailTwice(where, form.name);
      return fail();
    }
    seen[slot] = true;
    table.forms_[slot] = form;
  }
  // Records may come in any order, so gaps show up only once the list has been read. Passing this
  // loop means operator[] finds an authored form in each slot.
  for (int i = 0; i < kAnimalCount; ++i) {
    if (!seen[static_cast<size_t>(i)]) {
      in.FailMissing("forms", AnimalName(static_cast<Animals>(i)), "every animal needs a form");
      return fail();
    }
  }

  const nlohmann::json* racers = in.Array(document, "racers", "");
  if (!racers) return fail();
  int players = 0;
  for (size_t i = 0; i < racers->size(); ++i) {
    RacerTuning racer;
    if (!ParseRacer(in, (*racers)[i], JsonFields::Path("racers", i), racer)) return fail();
    // The comparison adds 1 for a player and 0 for an enemy, so one player and two enemies give 1.
    // A list with no player, or with two, is refused below.
    players += racer.type == CharacterType::player;
    table.racers_.push_back(racer);
  }
  if (players != 1) {
    in.Fail("racers", "has " + std::to_string(players) + " players; there must be exactly one");
    return fail();
  }
  // Drops any text the caller's string held before, so an empty `problem` goes with success.
  problem.clear();
  return table;
}

std::array<float, kAnimalCount> FormTuningTable::MarkerHeights() const {
  std::array<float, kAnimalCount> heights{};
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = forms_[i].pos;
  return heights;
}
