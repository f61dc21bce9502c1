#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/platform/CameraShakeInstance.h"

namespace engine {

// Sits on a child of the camera rig. Each frame it advances its shakes by the frame time and
// overwrites this object's local position with the sum of their offsets × positionInfluence and
// its local rotation with the sum × rotationInfluence, in degrees (zero and none when idle).
// Faded-out shakes are dropped.
class CameraShaker : public Component {
 public:
  using InstancePtr = std::shared_ptr<CameraShakeInstance>;

  // A one-off shake: fades in, then out, then ends.
  InstancePtr Shake(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
  // A sustained shake: fades in and lasts until faded out (instance->StartFadeOut) or removed.
  InstancePtr StartShake(float magnitude, float roughness, float fadeInSeconds);

  // The running shakes, oldest first; a copy, so it may be walked while removing.
  std::vector<InstancePtr> ShakeInstances() const { return instances_; }
  void RemoveShake(const InstancePtr& instance);
  void RemoveAllShakes();

  // One frame of `seconds`; Update calls it with the frame time.
  void Step(float seconds);
  void Update() override;

  glm::vec3 positionInfluence{0.15f};
  glm::vec3 rotationInfluence{1.0f};

 private:
  glm::vec3 RandomOffset();

  std::vector<InstancePtr> instances_;
};

}  // namespace engine
