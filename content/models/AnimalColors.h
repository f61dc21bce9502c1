#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "racers/Animals.h"
#include "racers/FormTuningTable.h"

namespace content {

// The animals' main colours, as the form table ("tuning/forms", bodyColor) gives them: the one
// source the models, the icons and the signs all take them from.
class AnimalColors {
 public:
  // Every animal's colour when the table cannot be loaded (its loader has logged why).
  static constexpr glm::vec4 kFallback{0.75f, 0.75f, 0.75f, 1.0f};

  // By Animals value, from `forms`, or kFallback throughout when there is none.
  static std::array<glm::vec4, kAnimalCount> Of(const std::optional<FormTuningTable>& forms);
  // Of the form table loaded now.
  static std::array<glm::vec4, kAnimalCount> Load();
};

}  // namespace content
