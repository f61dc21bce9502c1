#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "racers/Animals.h"

namespace engine {
class Material;
class Model;
class Transform;
class World;
}  // namespace engine

namespace content {

// The surface a floor strip shows. Ground is the environment's track material.
enum class Look { Ground, WaterBed, Ice, Mud, Sand, Shell, Forest };

// Shared geometry of the course pieces and props: the lane layout, floors that do not snag,
// thin surface gates, coins, hint signs and the looks of the surfaces.
//
// Lanes: the player runs at x = 0, rival 1 at x = −2.5 and rival 2 at x = +2.5; the track
// spans |x| ≤ 3.75 and the side tracks 3.75 ≤ |x| ≤ 5.75. Floors have their top at the piece's
// y = 0 and are tagged "Ground". A floor's leading edge drops kBevelDrop over kBevelLength and
// the floor before it reaches kOverlap into that slope, so a capsule crossing the seam rides on
// the old floor until the new one has nearly risen to its level and never meets an edge.
class CourseKit {
 public:
  static constexpr std::array<float, 3> kLaneX = {0.0f, -2.5f, 2.5f};  // player, rival 1, rival 2
  static constexpr float kLaneWidth = 2.5f;
  // The colours of water and ice, named once so the environments' ground can keep clear of them.
  static constexpr glm::vec4 kWaterBlue{0.15f, 0.55f, 0.95f, 1.0f};
  static constexpr glm::vec4 kWaterFoam{0.75f, 0.92f, 1.0f, 1.0f};
  static constexpr glm::vec4 kWaterBedBlue{0.1f, 0.35f, 0.55f, 1.0f};
  static constexpr glm::vec4 kIceBlue{0.72f, 0.94f, 1.0f, 1.0f};
  static constexpr glm::vec4 kIceShine{0.95f, 1.0f, 1.0f, 1.0f};
  static constexpr float kTrackHalfWidth = 3.75f;
  static constexpr float kHalfWidth = 5.75f;  // track and side tracks
  static constexpr float kFloorDepth = 1.0f;
  static constexpr float kBevelLength = 1.0f;
  static constexpr float kBevelDrop = 0.05f;
  static constexpr float kOverlap = 0.8f;
  static constexpr float kGateDepth = 0.3f;
  static constexpr float kGateBottom = -2.0f;  // gates reach from 2 m below to 22 m above their
  static constexpr float kGateHeight = 24.0f;  // floor: a climbing bird still crosses them
  static constexpr float kCoinHeight = 1.0f;   // coin centres above the floor
  static constexpr float kGapDepth = 8.0f;     // gap floors' tops this far below the track
  static constexpr std::string_view kFloorName = "Floor";  // what JoinFloors looks for

  CourseKit(std::shared_ptr<engine::Material> track, std::shared_ptr<engine::Material> sideTracks,
            std::shared_ptr<engine::Material> trunk);

  const std::shared_ptr<engine::Material>& track() const { return track_; }
  const std::shared_ptr<engine::Material>& sideTracks() const { return sideTracks_; }
  const std::shared_ptr<engine::Material>& trunk() const { return trunk_; }

  // The material of a strip look (shared per world; Ground is the track material).
  std::shared_ptr<engine::Material> LookMaterial(engine::World& world, Look look) const;
  // See-through water drawn over a water bed.
  static std::shared_ptr<engine::Material> Water(engine::World& world);
  // The dark floor far below a gap.
  static std::shared_ptr<engine::Material> Abyss(engine::World& world);

  // A floor from z0 to z1 (piece space) with its top at y: a solid collider tagged "Ground",
  // drawn as the look's strip between the side tracks. `bevel` slopes the leading edge; `reach`
  // extends the collider kOverlap past z1 under the next floor's slope.
  engine::GameObject& Floor(engine::World& world, engine::Transform& parent, float z0, float z1, float y, Look look,
                            bool bevel = false, bool reach = true) const;
  // Makes each run of floors that touch end to end at one height (the laid pieces' floors, the
  // start's and the finish's) one collider: the run's first floor reaches to the run's end and
  // the others' colliders are switched off. A racer then meets no seam between them; only a run's
  // own leading edge is left, bevelled where a racer arrives on it from another walkable surface.
  static void JoinFloors(engine::World& world);
  // A thin trigger across both side tracks, tagged `tag`, at `at` (its floor point).
  static engine::GameObject& Gate(engine::World& world, engine::Transform& parent, std::string_view tag,
                                  const glm::vec3& at);
  // One solid box tagged "Air" per lane, kGapDepth below `y`, from z0 to z1: what a racer that
  // falls into the gap lands on. Each lane has its own so one racer's fall re-arms only its own.
  static void GapFloors(engine::World& world, engine::Transform& parent, float z0, float z1, float y);
  // `count` coins in the player's lane from `from`, `spacing` apart along +z, each a Gold pickup
  // that flies to the HUD's gold icon (without a HUD in the world, a coin has no icon to fly to).
  static void Coins(engine::World& world, engine::Transform& parent, const glm::vec3& from, int count, float spacing);
  // Coins as above, one at each of `at`, in that order.
  static void Coins(engine::World& world, engine::Transform& parent, const std::vector<glm::vec3>& at);
  // The tutorial hint of a piece: an inactive trigger across the track at `at`, with signs
  // showing `animal` on both sides.
  static engine::GameObject& Hint(engine::World& world, engine::Transform& parent, Animals animal, const glm::vec3& at);
  // A visual-only object drawing `model` with `materials` (the Plain material when empty).
  static engine::GameObject& Scenery(engine::World& world, engine::Transform& parent, const std::string& name,
                                     std::shared_ptr<engine::Model> model,
                                     std::vector<std::shared_ptr<engine::Material>> materials = {});

 private:
  std::shared_ptr<engine::Material> track_;
  std::shared_ptr<engine::Material> sideTracks_;
  std::shared_ptr<engine::Material> trunk_;
};

}  // namespace content
