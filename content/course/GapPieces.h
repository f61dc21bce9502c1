#pragma once

#include <cstddef>

#include "flow/CourseMeasures.h"
#include "racers/Animals.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

class CourseKit;

// The pieces that leave the ground: the three air gaps (Bird, Snake, Spider), the trunk bridge
// (Squirrel) and the climbing wall (Monkey).
//
// Air piece of length L: a "Respawn" gate at z 0.3 (where a fallen racer comes back), the
// "Air" gate at z 1.3 whose children 0, 1, 2 are the snake-path pivots of the player's lane
// (x 0), rival 1's (x −2.5) and rival 2's (x +2.5) at the height the snakes wind about, ground
// to z 6, the gap to L − 9 with a gap floor tagged "Air" per lane 8 m below, then ground again
// with a "Ground" gate 0.6 m after the gap.
// Squirrel piece: one bridge per lane starts at z 1.2 over a gap to L − 12. Each object
// "TrunkBridge <lane>" (lanes as kLaneX numbers them) holds child 0 "Path" (the BoxCollider of
// the lane's walkable top) and child 1 "Trunk" (see Trunk); ground resumes after the gap with a
// "Ground" gate.
// Monkey piece (placed kRise higher than the level before it): ground at y −kRise to z 2.5
// with a "Ground" gate at z 0.6, the solid wall tagged "Climb" from z 2.5 to 3.5 up to the
// plateau, a trigger tagged "Climb" above the wall's top that a climber's head meets once its
// feet are clear of the edge, and the plateau at y 0 to the end.
class GapPieces {
 public:
  static constexpr float kRise = course_measures::kMonkeyLift;
  static constexpr float kAirGapStart = 6.0f;
  static constexpr float kAirGapEndFromEnd = 9.0f;
  static constexpr float kSnakePathHeight = 0.35f;  // pivots' height above the track
  static constexpr float kBridgeStart = 1.2f;
  static constexpr float kBridgeEndFromEnd = 12.0f;
  static constexpr float kBridgeTop = -0.01f;  // level with the next floor where the bridge ends over its slope
  static constexpr float kWallZ = 2.5f;
  static constexpr float kClimbTopBottom = 2.3f;  // the top trigger's lowest point above the plateau
  static constexpr int kLogsPerLane = 2;

  // A lane across a bridge: its centre and width (side track included for the outer lanes) and
  // the width and offset from that centre of its part of the track, where the logs lie.
  struct LaneSpan {
    float centre, width, trackWidth, trackOffset;
  };
  static LaneSpan Lane(size_t lane);

  static bool Builds(Animals animal);
  static void Build(engine::World& world, const CourseKit& kit, engine::GameObject& piece, Animals animal,
                    float length);
  // The trunk-bridge trigger of lane `lane` spanning `span` metres along +z from its origin (the
  // lane's centre): tagged "Trunk", the volume a racer of that lane enters at the start of the
  // bridge (from 1 m before the gap to the gap's lip); child 0 is the respawn point 0.6 m before
  // the trigger, children 1 to 3 its stumps and ropes, children 4 on the kLogsPerLane logs, each
  // a solid box with a kinematic Rigidbody drawn with `kit`'s trunk material.
  static engine::GameObject& Trunk(engine::World& world, const CourseKit& kit, engine::Transform* parent, float span,
                                   size_t lane);
  static float BridgeSpan(float length) { return length - kBridgeEndFromEnd - kBridgeStart; }
};

}  // namespace content
