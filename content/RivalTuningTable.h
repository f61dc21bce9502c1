#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "racers/FormTuningTable.h"

namespace engine {
class Texture;
}

namespace content {

// The rivals' own tuning of "tuning/forms", section "rivals": the main texture of a rival's animal model at skin level
// 0, 1 and 2 (multiplied into the model's colours, so light patterns), and the crown a rival's animal wears from a
// given level on.
//
// The rivals run the shared form table's speeds; their pace comes from their reaction delays and
// skin levels.
//
// JSON form: "rivals": { "skins": { "levels": [ { "pattern": "plain" |
// "stripes" | "speckles" | "checker", "base": colour, "mark": colour, "count": 1..64 } × 3 ],
// "propsActiveLevel": 0..3, "propsColor": colour } }. "base", "mark" and "count" may be left out
// for "plain".
class RivalTuningTable {
 public:
  static constexpr std::string_view kPath = FormTuningTable::kPath;
  static constexpr int kLevels = 3;

  // Empty, with an error line naming the asset and the problem, when it cannot be used.
  static std::optional<RivalTuningTable> Load(const std::string& path = std::string(kPath));
  // Empty, with the first problem in `problem`, when the section is missing or malformed.
  static std::optional<RivalTuningTable> Parse(const nlohmann::json& document, std::string& problem);

  // The picture of skin `level` (0..2); shared by every model that shows that level.
  const std::shared_ptr<engine::Texture>& Texture(int level) const { return textures_[static_cast<size_t>(level)]; }
  int propsActiveLevel() const { return propsActiveLevel_; }
  const glm::vec4& propsColor() const { return propsColor_; }

  // Used when the table cannot be loaded: plain, stripes, speckles; a crown from level 2.
  static RivalTuningTable Plain();

 private:
  std::array<std::shared_ptr<engine::Texture>, kLevels> textures_{};
  int propsActiveLevel_ = 2;
  glm::vec4 propsColor_{1.0f, 0.84f, 0.1f, 1.0f};
};

}  // namespace content
