#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` metres around the center; the object's largest scale axis scales it.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Negative radii count as their absolute values.
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
