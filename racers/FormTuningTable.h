#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "racers/Animals.h"
#include "racers/CharacterType.h"

// The authored tuning of one animal form, the same for every racer.
struct FormTuning {
  Animals animal = Animals::Leopard;
  std::string name;            // spelled as the Animals member
  float defaultSpeed = 0.0f;   // m/s on the surfaces that suit the form
  float decreaseSpeed = 0.0f;  // m/s on every other surface
  float scale = 1.0f;          // uniform model scale the form grows to
  float pos = 0.0f;            // the player's marker height above the racer (m)
  glm::vec4 bodyColor{1.0f};
  glm::vec4 accentColor{1.0f};
};

// One of the three racers.
struct RacerTuning {
  std::string name;
  CharacterType type = CharacterType::player;
  int enemyIndex = 0;       // 1 or 2 for a rival, 0 for the player
  float startSpeed = 0.0f;  // m/s before the first surface rule runs
  glm::vec4 tint{1.0f};     // tells the racers apart whatever their form
};

// The form table of "tuning/forms": one record per animal, and the racers.
//
// JSON form: { "forms": [ { "name", "defaultSpeed", "decreaseSpeed", "scale", "pos",
// "bodyColor", "accentColor" } … one per animal, any order ], "racers": [ { "name", "type"
// ("player" or "enemy"), "enemyIndex", "startSpeed", "tint" } … ] }. Colours are [r, g, b] or
// [r, g, b, a] in 0..1.
class FormTuningTable {
 public:
  static constexpr std::string_view kPath = "tuning/forms";

  // Empty, with an error line naming the asset and the problem, when it cannot be used.
  static std::optional<FormTuningTable> Load(const std::string& path = std::string(kPath));
  // Empty, with the first problem in `problem`, when the document is not a well-formed table.
  static std::optional<FormTuningTable> Parse(const nlohmann::json& document, std::string& problem);

  const FormTuning& operator[](Animals animal) const { return forms_[static_cast<size_t>(AnimalIndex(animal))]; }
  // Indexed by Animals value.
  const std::array<FormTuning, kAnimalCount>& forms() const { return forms_; }
  // The player's marker heights by Animals value (the player's `pos` array).
  std::array<float, kAnimalCount> MarkerHeights() const;
  // In file order; exactly one player.
  const std::vector<RacerTuning>& racers() const { return racers_; }

 private:
  std::array<FormTuning, kAnimalCount> forms_{};
  std::vector<RacerTuning> racers_;
};
