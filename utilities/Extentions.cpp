/*
 * Holds the non-template parts of the array and scene helpers: the shared index check, activation
 * of one entry and the direction between two transforms.
 */
#include "utilities/Extentions.h"

#include "engine/core/Log.h"

namespace PELLORA {

bool Extentions::IndexInRange(const char* operation, int index, size_t limit) {
  if (index >= 0 && static_cast<size_t>(index) < limit) return true;
  // Made signed before subtracting, so an empty array reports 0..-1 and not a huge number.
  engine::Log::Error(std::string("Extentions.") + operation + ": index " + std::to_string(index) + " is outside 0.." +
                     std::to_string(static_cast<long long>(limit) - 1) + "; the array is returned unchanged.");
  return false;
}

void Extentions::SetActiveAt(engine::Component* component, size_t position, bool value) {
  if (!component || !component->alive()) {
    engine::Log::Error("Extentions.SetActive: entry " + std::to_string(position) + " is empty; skipped.");
    return;
  }
  component->gameObject().SetActive(value);
}

glm::vec3 Extentions::DirectionTo(const engine::Transform& source, const engine::Transform& destination) {
  const glm::vec3 delta = destination.position() - source.position();
  const float length = glm::length(delta);
  // Avoids dividing by a zero or tiny length.
  if (length < 1e-5f) return glm::vec3(0.0f);
  return delta / length;
}

}  // namespace PELLORA
