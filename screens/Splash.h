#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class ProjectorDecal;
class Texture;
}  // namespace engine

// A ground decal that takes a random picture and size of its own and throws a particle effect.
class Splash : public engine::Component {
 public:
  static constexpr float kMinSize = 1.5f;
  static constexpr float kMaxSize = 3.0f;
  static constexpr float kParticleHeight = 2.0f;
  static constexpr float kParticleJitter = 0.25f;  // either way along z

  engine::Ref<engine::ProjectorDecal> Effect;
  std::vector<std::shared_ptr<engine::Texture>> m_Texture;
  engine::Template Particle;

  void Start() override { GetStart(); }
  void GetStart();
};
