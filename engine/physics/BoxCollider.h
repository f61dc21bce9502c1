#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (metres, local axes, before the object's scale) around the center.
class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  // Negative sizes count as their absolute values.
  void SetSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
