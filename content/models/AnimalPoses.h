#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/AnimalRig.h"

namespace engine {
class Transform;
}

namespace content {

// What an animal model is doing; one animator state each.
enum class AnimalState : uint8_t { Idle, Run, Slide, Swim, Swing, Climb, Dive, Hide, Dead };
inline constexpr int kAnimalStateCount = 9;

// The clip of a state: its name, length in seconds and whether it repeats.
struct AnimalClipInfo {
  std::string_view name;
  float length;
  bool loop;
};

// A joint object's pose relative to its parent object.
struct JointPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// The pose of a whole rig: the "Rig" object within the model (falling over, sliding on the
// belly), Body within it, every other joint and every wave piece within Body.
struct RigPose {
  JointPose whole;
  JointPose body;
  std::array<JointPose, kBoneCount> limbs;  // by Bone value; Body's entry is unused
  std::vector<glm::vec3> wave;              // positions, in the rig's wavePieces order
};

// Procedural poses of a rig: the joints' transforms for a state at a point of its clip. The
// motion is a few sines per joint, chosen by the rig's gait; the rest pose is Pose(Idle, 0).
//
// A model built from a rig has a "Rig" object whose child 0 is Body; Body's children are the
// rig's limbs in order, then its wave pieces. Each joint object sits at the joint's pivot.
class AnimalPoses {
 public:
  static const AnimalClipInfo& Clip(AnimalState state);
  // t is the clip's normalized time (0..1).
  static void Pose(const Rig& rig, AnimalState state, float t, RigPose& out);
  // Poses the joint objects under `rigObject`; false (nothing moved) when they are not laid out
  // as the rig's.
  static bool Apply(const Rig& rig, AnimalState state, float t, engine::Transform& rigObject);
};

}  // namespace content
