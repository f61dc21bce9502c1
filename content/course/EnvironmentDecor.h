#pragma once

#include "engine/core/GameObject.h"
#include "flow/EnvironmentType.h"

struct EnvironmentTuning;

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// The scenery beside the course of each environment type, chosen by the decoration keyword of
// environments.json ("plain" reads the name for snow, desert or meadow; "pyramids",
// "mountains", "trees", "plants", "hills") and tinted with its decoration colour. Ground
// reaches out to both sides; small props stand near the track and big ones far off. It runs
// from kStartZ to kEndZ in kChunkLength pieces, longer than the longest level; nothing of it
// enters |x| < 6.5 or has a collider.
class EnvironmentDecor {
 public:
  static constexpr float kStartZ = -40.0f;
  static constexpr float kEndZ = 560.0f;
  static constexpr float kChunkLength = 60.0f;

  // The decoration of `type`, named after it, inactive (the level build shows the chosen one).
  static engine::GameObject& Build(engine::World& world, PELLORA::EnvironmentType type,
                                   engine::Transform* parent = nullptr);
  static engine::GameObject& Build(engine::World& world, const EnvironmentTuning& tuning,
                                   engine::Transform* parent = nullptr);
};

}  // namespace content
