/*
 * Loads the confetti templates on waking and spawns copies of them by kind. A kind's number is its
 * index in the loaded list, so the order in which LoadAll returns the assets decides which effect
 * each kind gets.
 */
#include "utilities/ParticleManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TemplateAsset.h"
#include "engine/render/ParticleEffect.h"

namespace PELLORA {

void ParticleManager::OnAwake() {
  // Emptied first, so a second run replaces the list instead of appending to it.
  _allConfetti.clear();
  for (const engine::TemplateAsset* asset : engine::Resources::LoadAll<engine::TemplateAsset>(kFolder))
    _allConfetti.push_back(asset->prefab);
}

engine::GameObject* ParticleManager::SpawnConfetti(ParticleType particleType, const glm::vec3& position,
                                                   const glm::quat& rotation) {
  // A negative kind turns into a huge size_t, so the single upper bound check rejects it too.
  const auto index = static_cast<size_t>(particleType);
  if (index >= _allConfetti.size() || !_allConfetti[index].valid()) {
    engine::Log::Error("The Particle " + std::string(ParticleTypeName(particleType)) +
                       " Prefab is not found. Please import the correct package.");
    return nullptr;
  }
  engine::GameObject& copy = _allConfetti[index].Instantiate(world(), position, rotation);
  // The object of the copy's effect: the copy itself or the first one below it with one.
  if (auto* effect = copy.GetComponentInChildren<engine::ParticleEffect>()) return &effect->gameObject();
  return &copy;
}

}  // namespace PELLORA
