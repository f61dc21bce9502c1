#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (0 x, 1 y, 2 z): `height` is the whole length, caps included
// (never less than the diameter), `radius` that of the caps. The scale along the axis scales the
// height; the larger of the other two scales the radius.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  // Other values are logged and ignored.
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
