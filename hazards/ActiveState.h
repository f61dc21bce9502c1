#pragma once

#include <cstdint>

// Where an active ragdoll stands between animation and physics.
enum class ActiveState : int32_t {
  BlendToAnimation = 0,       // getting up: the stored ragdoll pose blends into the animation
  WaitForStablePosition = 1,  // told to get up; the next frame starts the blend
  IsActivated = 2,            // ragdoll: physics moves the limbs
  IsAnimated = 3,             // the animator moves the character; the limb bodies are kinematic
};
