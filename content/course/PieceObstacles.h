#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// The look of a breakable branch obstacle.
enum class BranchStyle { Jungle, Fence, Thorns };

// Obstacles and slots inside the course pieces.
class PieceObstacles {
 public:
  static constexpr int kBranchPieces = 4;

  // A branch across one lane at (x, 0, z): a solid box tagged "Branch" from 0.4 to 2 m up that
  // stops any racer, whose children are its pieces; each piece has a disabled MeshCollider (its
  // hull) and a Rigidbody held by freezing every axis, so it stays put until the branch breaks.
  static engine::GameObject& Branch(engine::World& world, engine::Transform& parent, float x, float z,
                                    BranchStyle style);
  // One branch per lane at z.
  static engine::GameObject& BranchRow(engine::World& world, engine::Transform& parent, float z, BranchStyle style);
  // The obstacle slot of the Elephant and Bull pieces at z: an ElephantObstacles component with
  // four variants (a row of branches, a staggered row, a row of thorns, and the hunters' place),
  // variant 0 shown.
  static engine::GameObject& ObstacleSlot(engine::World& world, engine::Transform& parent, float z, BranchStyle style);
  // One hunter per racer at z, facing the oncoming racers, each on its place (children named
  // "HunterPlace Player", "HunterPlace Enemy1" and "HunterPlace Enemy2", in their racers' lanes):
  // javelin hunters, or sword hunters with `swords`.
  static engine::GameObject& HunterPlaces(engine::World& world, engine::Transform& parent, const std::string& name,
                                          float z, bool swords = false);
  // The shark's dive ramp in the player's lane at z: a trigger tagged "DiveShark" at the top of
  // a low ramp drawn under the water.
  static engine::GameObject& DiveRamp(engine::World& world, engine::Transform& parent, float z);
};

}  // namespace content
