#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace content {

// On a racer: when it comes down onto a floor of the course (the ground, a plateau, a gap's
// floor) from the air, a splash decal where it touched down. Running on, stepping from one floor
// piece to the next, leaves none.
class LandingSplash : public engine::Component {
 public:
  // Downward speed at touch-down from which a contact counts as a landing: a drop of about
  // 0.8 m. Less is a racer settling or running over a seam between floor pieces.
  static constexpr float kLandingSpeed = 4.0f;

  engine::Template splash;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  // The course floors touched now: a landing is a touch-down with none of them under the racer.
  std::vector<engine::Ref<engine::Collider>> floors_;
};

}  // namespace content
