#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class CameraShaker;
class ParticleEffect;
class World;
}  // namespace engine

class MainCamera;

namespace content {

// The camera rig, the sun light and the sky props of the game scene. The rig carries the follow
// component and the tilt; its first child carries the camera and the shaker, which owns that
// child's local pose (zero when idle), so every tilt of the view belongs to the rig.
class GameSceneRig {
 public:
  // Camera position relative to the player's racer, and the rig's downward tilt (degrees).
  static constexpr glm::vec3 kFollowOffset{0.0f, 7.5f, -11.0f};
  static constexpr float kTiltDegrees = 22.0f;
  static constexpr float kSideFollow = 0.125f;
  static constexpr glm::vec4 kBonusSky{0.42f, 0.78f, 1.0f, 1.0f};

  struct Parts {
    engine::Ref<engine::GameObject> rig;
    engine::Ref<MainCamera> follow;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CameraShaker> shaker;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::GameObject> cloud;    // hidden; the controller shows it or the balloon
    engine::Ref<engine::GameObject> balloon;  // hidden
    engine::Ref<engine::GameObject> sun;
    // Bursts in front of the camera for the HUD's unlock and bonus claim, hidden.
    engine::Ref<engine::ParticleEffect> unlockEffect;
    engine::Ref<engine::ParticleEffect> claimBackEffect;
    engine::Ref<engine::ParticleEffect> claimFrontEffect;
  };

  // The rig starts where it will follow the racer from `racerStart`.
  static Parts Build(engine::World& world, const glm::vec3& racerStart);

 private:
  static void BuildSky(engine::World& world, Parts& parts);
  static void BuildHudEffects(engine::World& world, Parts& parts);
};

}  // namespace content
