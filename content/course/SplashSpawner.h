#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
}  // namespace engine

namespace content {

// On a water gate: every racer that runs into the water leaves a splash decal where it crossed,
// on the water's surface, with its particle thrown up.
class SplashSpawner : public engine::Component {
 public:
  // A splash is placed this far above the surface it marks; its decal lays itself on the first
  // surface below.
  static constexpr float kAboveSurface = 1.0f;

  engine::Template splash;

  void OnTriggerEnter(engine::Collider& other) override;

  // The splash decal: a Splash with three painted splat pictures and a burst of droplets. The
  // pictures are made once per template and shared by its copies.
  static engine::Template MakeSplash();
};

}  // namespace content
