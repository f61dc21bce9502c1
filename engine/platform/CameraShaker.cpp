/*
 * Keeps a list of running shakes and turns the sum of their offsets into this object's local pose.
 * Shake and StartShake add an instance and hand the same pointer to the caller, so changes made
 * through it show at the next Step. Update feeds Step the frame time.
 */
#include "engine/platform/CameraShaker.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

glm::vec3 CameraShaker::RandomOffset() {
  Random& random = world().random();
  return {random.Range(0.0f, 1000.0f), random.Range(0.0f, 1000.0f), random.Range(0.0f, 1000.0f)};
}

CameraShaker::InstancePtr CameraShaker::Shake(float magnitude, float roughness, float fadeInSeconds,
                                              float fadeOutSeconds) {
  // The instance's constructor is private, so make_shared gets a finished one from the factory.
  auto instance = std::make_shared<CameraShakeInstance>(
      CameraShakeInstance::OneOff(magnitude, roughness, fadeInSeconds, fadeOutSeconds, RandomOffset()));
  instances_.push_back(instance);
  return instance;
}

CameraShaker::InstancePtr CameraShaker::StartShake(float magnitude, float roughness, float fadeInSeconds) {
  auto instance = std::make_shared<CameraShakeInstance>(
      CameraShakeInstance::Sustained(magnitude, roughness, fadeInSeconds, RandomOffset()));
  instances_.push_back(instance);
  return instance;
}

void CameraShaker::RemoveShake(const InstancePtr& instance) { std::erase(instances_, instance); }

void CameraShaker::RemoveAllShakes() { instances_.clear(); }

void CameraShaker::Step(float seconds) {
  glm::vec3 sum(0.0f);
  for (const InstancePtr& instance : instances_) sum += instance->Update(seconds);
  // Erased after the sum, so a shake that ends in this frame still gives its last offset.
  std::erase_if(instances_, [](const InstancePtr& i) { return i->finished(); });
  transform().SetLocalPosition(sum * positionInfluence);
  transform().SetLocalEulerAngles(sum * rotationInfluence);
}

void CameraShaker::Update() { Step(world().time().deltaTime); }

}  // namespace engine
