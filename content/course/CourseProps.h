#pragma once

#include <memory>

#include "engine/core/GameObject.h"

namespace engine {
class Material;
class Transform;
class World;
}  // namespace engine

namespace content {

// The course's fixed props: the finish line, the ground before the first piece and the three
// bonus courses. Each is built at its parent's origin (or at the root) facing +z.
class CourseProps {
 public:
  static constexpr float kFinishLength = 30.0f;  // ground after the line, where racers stop
  static constexpr float kStartLength = 30.0f;   // ground before z = 0
  static constexpr float kBonusLength = 180.0f;  // from a course's start to its finish line
  static constexpr int kBonusCourseCount = 3;
  static constexpr float kBonusHalfWidth = 8.0f;  // the steerable width of a bonus course

  // The finish line, object "FinishLine": a thin trigger across the track tagged "FinishLine"
  // 0.6 m past its origin, carrying the LevelFinishManager; an arch over it; ground (tagged
  // "Ground") from the origin to kFinishLength, sloped at its leading edge like a piece's, and a
  // fence at its end.
  static engine::GameObject& BuildFinishLine(engine::World& world, engine::Transform* parent,
                                             std::shared_ptr<engine::Material> track,
                                             std::shared_ptr<engine::Material> sideTracks);
  // Ground from z −kStartLength to 0, reaching under the first piece's leading slope.
  static engine::GameObject& BuildStart(engine::World& world, engine::Transform* parent,
                                        std::shared_ptr<engine::Material> track,
                                        std::shared_ptr<engine::Material> sideTracks);
  // "BonusLevels" with children 0 to 2, each a bonus course, all inactive (the level build shows
  // one): a straight run walled on both sides, gold along a winding line that the joystick
  // follows from x = −2.5, and a trigger tagged "BonusFinishLine" at kBonusLength. Course 0 is
  // water, 1 a meadow, 2 clouds.
  static engine::GameObject& BuildBonusLevels(engine::World& world, engine::Transform* parent);
};

}  // namespace content
