/*
 * Reads the rivals' skin pictures and crown settings from the shared tuning asset. Load fetches
 * the document, Parse checks it step by step and stops at the first step that fails, and Plain
 * supplies a built-in table for callers whose load failed. Both Parse and Plain get their pictures
 * from one helper, which sets up the painting but leaves the work until a picture is needed.
 */
#include "content/RivalTuningTable.h"

#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "flow/JsonFields.h"

namespace content {

namespace {

// Used both for the declared size and by the painters; the two must agree, as the painted pixels
// fill the declared texture.
constexpr int kTextureSize = 64;
constexpr std::string_view kSection = "rivals";
constexpr uint32_t kSpeckleSeed = 29;
constexpr float kSpeckleRadius = 0.07f;  // of the picture's side

// A pattern of kTextureSize with `options` (those ProceduralTextures gives it), painted on first
// draw, which a headless run never does.
std::shared_ptr<engine::Texture> Pattern(engine::Texture::Options options,
                                         std::function<std::shared_ptr<engine::Texture>()> paint) {
  return engine::Texture::Deferred(kTextureSize, kTextureSize, options,
                                   [paint = std::move(paint)] { return paint()->pixels(); });
}

// Chooses the painter by pattern name. The lambdas capture by value because they run after this
// function has returned. `base` and `mark` have no effect on "plain".
std::shared_ptr<engine::Texture> Picture(std::string_view pattern, const glm::vec4& base, const glm::vec4& mark,
                                         int count) {
  using engine::ProceduralTextures;
  if (pattern == "stripes")
    return Pattern({}, [=] { return ProceduralTextures::Stripes(kTextureSize, base, mark, count); });
  if (pattern == "speckles")
    return Pattern({}, [=] {
      return ProceduralTextures::Speckles(kTextureSize, base, mark, count, kSpeckleRadius, kSpeckleSeed);
    });
  if (pattern == "checker")
    return Pattern(engine::ProceduralTextures::kCheckerOptions,
                   [=] { return ProceduralTextures::Checker(kTextureSize, base, mark, count); });
  // Reached by "plain" and by any unknown name alike, which is why Parse rejects unknown names
  // beforehand.
  return engine::Texture::Solid(glm::vec4(1.0f));
}

}  // namespace

std::optional<RivalTuningTable> RivalTuningTable::Load(const std::string& path) {
  const auto document = engine::Resources::LoadSharedJson(path);  // logs its own error
  if (!document) return std::nullopt;
  std::string problem;
  // `problem` is filled only on failure, and is read only in that case.
  std::optional<RivalTuningTable> table = Parse(*document, problem);
  if (!table) engine::Log::Error("Rival tuning \"" + path + "\": " + problem + "; the rivals take the plain tuning");
  return table;
}

std::optional<RivalTuningTable> RivalTuningTable::Parse(const nlohmann::json& document, std::string& problem) {
  JsonFields in;
  // Hands the reader's recorded problem to the caller and gives the empty result, so each check
  // can end in one return.
  auto fail = [&]() -> std::optional<RivalTuningTable> {
    problem = in.problem();
    return std::nullopt;
  };
  const nlohmann::json* rivals = in.Member(document, kSection, "");
  if (!rivals) return fail();
  RivalTuningTable table;
  const std::string where = JsonFields::Path(kSection, "skins");
  const nlohmann::json* section = in.Member(*rivals, "skins", kSection);
  if (!section) return fail();
  const nlohmann::json* levels = in.Array(*section, "levels", where);
  if (!levels) return fail();
  const std::string levelsAt = JsonFields::Path(where, "levels");
  // Exactly three looks are required; this also keeps the index into the three-element array below
  // in range.
  if (levels->size() != static_cast<size_t>(kLevels)) {
    in.Fail(levelsAt, "has " + std::to_string(levels->size()) + " looks; there must be one per skin level 0, 1, 2");
    return fail();
  }

  for (size_t i = 0; i < levels->size(); ++i) {
    const nlohmann::json& look = (*levels)[i];
    const std::string at = JsonFields::Path(levelsAt, i);
    const auto pattern = in.String(look, "pattern", at);
    if (!pattern) return fail();
    if (*pattern != "plain" && *pattern != "stripes" && *pattern != "speckles" && *pattern != "checker") {
      in.Fail(JsonFields::Path(at, "pattern"), "\"" + *pattern + "\" is not a pattern");
      return fail();
    }
    glm::vec4 base{1.0f};
    glm::vec4 mark{1.0f};
    int count = 1;
    if (*pattern != "plain") {
      const auto b = in.Color(look, "base", at);
      const auto m = in.Color(look, "mark", at);
      const auto c = in.Integer(look, "count", at, 1, 64);
      // One check covers the three reads above, and must come before the optionals are
      // dereferenced.
      if (!in.ok()) return fail();
      base = *b;
      mark = *m;
      count = *c;
    }
    table.textures_[i] = Picture(*pattern, base, mark, count);
    table.textures_[i]->name = "rival skin " + std::to_string(i);
  }
  // The upper bound is 3, one above the last skin level, so a table can name a level that no skin
  // reaches.
  const auto active = in.Integer(*section, "propsActiveLevel", where, 0, kLevels);
  const auto color = in.Color(*section, "propsColor", where);
  if (!in.ok()) return fail();
  table.propsActiveLevel_ = *active;
  table.propsColor_ = *color;
  return table;
}

// Sets only the pictures; the crown's level and colour stay at the defaults of their fields. The
// marks are greys on white, so they darken the model's colours without changing the hue.
RivalTuningTable RivalTuningTable::Plain() {
  RivalTuningTable table;
  table.textures_[0] = Picture("plain", glm::vec4(1.0f), glm::vec4(1.0f), 1);
  table.textures_[1] = Picture("stripes", glm::vec4(1.0f), glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 4);
  table.textures_[2] = Picture("speckles", glm::vec4(1.0f), glm::vec4(0.35f, 0.35f, 0.35f, 1.0f), 14);
  return table;
}

}  // namespace content
