#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Template.h"
#include "utilities/ParticleType.h"
#include "utilities/Singleton.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace PELLORA {

// Confetti effects on demand, one template per ParticleType from the asset folder "Confettis".
class ParticleManager : public Singleton<ParticleManager> {
 public:
  static constexpr std::string_view kFolder = "Confettis";

  std::vector<engine::Template> _allConfetti;  // indexed by ParticleType

  // The copy's object, or nullptr (with an error line) when that kind has no template.
  engine::GameObject* SpawnConfetti(ParticleType particleType, const glm::vec3& position, const glm::quat& rotation);

 protected:
  void OnAwake() override;
};

}  // namespace PELLORA
