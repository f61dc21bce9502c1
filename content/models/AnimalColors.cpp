/*
 * Copies each form's body colour into an array indexed by animal, filled with the fallback first
 * so a missing table still gives every entry.
 */
#include "content/models/AnimalColors.h"

namespace content {

std::array<glm::vec4, kAnimalCount> AnimalColors::Of(const std::optional<FormTuningTable>& forms) {
  std::array<glm::vec4, kAnimalCount> colors;
  colors.fill(kFallback);
  if (forms)
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = forms->forms()[i].bodyColor;
  return colors;
}

std::array<glm::vec4, kAnimalCount> AnimalColors::Load() { return Of(FormTuningTable::Load()); }

}  // namespace content
