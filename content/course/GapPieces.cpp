/*
 * Builds the pieces with a gap or a wall in them, with one function for each kind of layout,
 * chosen by Build from the animal. Each function derives the gap's end from the piece length, then
 * sets floors, gates and trigger volumes relative to it, so the length must exceed the fixed
 * stretches at both ends. Lane and Trunk are shared helpers: Lane turns a lane index into widths,
 * and Trunk uses them for the trigger, ropes and logs of one bridge. Child order under the gates
 * and trunks is part of the contract, so objects must be created in the order shown.
 */
#include "content/course/GapPieces.h"

#include <string>

#include "content/course/CourseKit.h"
#include "content/course/PieceScenery.h"
#include "content/models/Shapes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

constexpr float kTrunkDepth = 1.0f;  // the trunk trigger's length along z, ending at the gap's lip
constexpr float kLogGap = 0.2f;      // between the colliders of neighbouring logs

bool IsAir(Animals animal) { return animal == Animals::Bird || animal == Animals::Snake || animal == Animals::Spider; }

// At length 60 the gap runs from z 6 to 51. The gap floors below start 1 m before it and end 1 m
// after it, so their ends lie under the track floors.
void Air(engine::World& world, const CourseKit& kit, engine::Transform& root, Animals animal, float length) {
  const float gapEnd = length - GapPieces::kAirGapEndFromEnd;
  CourseKit::Gate(world, root, racer_tags::kRespawn, {0.0f, 0.0f, 0.3f});
  engine::GameObject& gate = CourseKit::Gate(world, root, racer_tags::kAir, {0.0f, 0.0f, 1.3f});
  const char* names[3] = {"SnakePath Player", "SnakePath Enemy1", "SnakePath Enemy2"};
  // The pivots are the first children made under the gate, which gives them indices 0 to 2 in the
  // order of kLaneX. Anything added to the gate must come after them.
  for (size_t lane = 0; lane < 3; ++lane) {
    engine::GameObject& pivot = world.CreateObject(names[lane], &gate.transform());
    pivot.transform().SetLocalPosition({CourseKit::kLaneX[lane], GapPieces::kSnakePathHeight, 0.0f});
  }
  kit.Floor(world, root, 0.0f, GapPieces::kAirGapStart, 0.0f, Look::Ground, false, false);
  CourseKit::GapFloors(world, root, GapPieces::kAirGapStart - 1.0f, gapEnd + 1.0f, 0.0f);
  kit.Floor(world, root, gapEnd, length, 0.0f, Look::Ground);
  CourseKit::Gate(world, root, racer_tags::kGround, {0.0f, 0.0f, gapEnd + 0.6f});
  if (animal == Animals::Snake)
    PieceScenery::Vines(world, root, GapPieces::kAirGapStart, gapEnd, GapPieces::kSnakePathHeight);
  // At length 60 the gap ends at 51, so twelve single coins hang from z 14 to 47. The first is
  // about 3.46 m above the usual coin height and the last 6 m above it. The loop stops 2 m short
  // of the gap's end.
  if (animal == Animals::Bird) {
    // Along the climb of a bird at its speed: up 3 m in the first 6 m, then 1 m for every 13 m.
    for (float z = 14.0f; z < gapEnd - 2.0f; z += 3.0f)
      CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight + 3.0f + (z - 8.0f) / 13.0f, z}, 1, 0.0f);
  }
  CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, gapEnd + 3.0f}, 3, 2.0f);
  PieceScenery::Dress(world, root, animal, length);
}

// At length 60 the span is 60 - 12 - 1.2 = 46.8, so the gap ends at z 48.
void Squirrel(engine::World& world, const CourseKit& kit, engine::Transform& root, float length) {
  const float span = GapPieces::BridgeSpan(length);
  const float gapEnd = GapPieces::kBridgeStart + span;
  kit.Floor(world, root, 0.0f, GapPieces::kBridgeStart, 0.0f, Look::Ground);
  // One bridge per lane: a racer that breaks its own drops only itself.
  for (size_t lane = 0; lane < CourseKit::kLaneX.size(); ++lane) {
    const GapPieces::LaneSpan across = GapPieces::Lane(lane);
    engine::GameObject& bridge = world.CreateObject("TrunkBridge " + std::to_string(lane), &root);
    bridge.transform().SetLocalPosition({across.centre, 0.0f, GapPieces::kBridgeStart});
    // Path is made before Trunk so that it becomes child 0 of the bridge and Trunk child 1.
    engine::GameObject& path = world.CreateObject("Path", &bridge.transform());
    path.SetTag(std::string(racer_tags::kGround));
    auto& top = path.AddComponent<engine::BoxCollider>();
    // The path reaches past the gap by the overlap, so there is no open seam where the next floor
    // begins.
    const float reach = span + CourseKit::kOverlap;
    top.SetSize({across.width, 0.4f, reach});
    // Half of the 0.4 m thickness is taken off, which puts the upper face exactly at kBridgeTop.
    top.SetCenter({0.0f, GapPieces::kBridgeTop - 0.2f, 0.5f * reach});
    GapPieces::Trunk(world, kit, &bridge.transform(), span, lane);
  }
  CourseKit::GapFloors(world, root, GapPieces::kBridgeStart - 0.5f, gapEnd + 1.0f, 0.0f);
  // A racer comes onto it off the bridge's path: its leading edge is bevelled under the path.
  kit.Floor(world, root, gapEnd, length, 0.0f, Look::Ground, true);
  CourseKit::Gate(world, root, racer_tags::kGround, {0.0f, 0.0f, gapEnd + 0.6f});
  CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, gapEnd + 3.0f}, 4, 2.0f);
  PieceScenery::Dress(world, root, Animals::Squirrel, length);
}

// The plateau is the piece's y 0 and the approach lies kRise below it, so the piece's origin is at
// the height of its far end, not of its start.
void Monkey(engine::World& world, const CourseKit& kit, engine::Transform& root, float length) {
  const float low = -GapPieces::kRise;
  kit.Floor(world, root, 0.0f, GapPieces::kWallZ, low, Look::Ground, false, false);
  CourseKit::Gate(world, root, racer_tags::kGround, {0.0f, low, 0.6f});
  engine::GameObject& wall = world.CreateObject("ClimbWall", &root);
  wall.SetTag(std::string(racer_tags::kClimb));
  wall.transform().SetLocalPosition({0.0f, low, GapPieces::kWallZ});
  auto& face = wall.AddComponent<engine::BoxCollider>();
  // The wall stops where the plateau's slab begins, so the two solids meet without overlapping in
  // height.
  const float wallHeight = GapPieces::kRise - CourseKit::kFloorDepth;  // up to the plateau's underside
  face.SetSize({2.0f * CourseKit::kHalfWidth, wallHeight, 1.0f});
  // The box is shifted by half its size so that it stands on the low ground and its front face
  // lies at kWallZ.
  face.SetCenter({0.0f, 0.5f * wallHeight, 0.5f});
  engine::GameObject& climbTop = world.CreateObject("ClimbTop", &root);
  climbTop.SetTag(std::string(racer_tags::kClimb));
  climbTop.transform().SetLocalPosition({0.0f, 0.0f, GapPieces::kWallZ});
  auto& reach = climbTop.AddComponent<engine::BoxCollider>();
  reach.SetTrigger(true);
  reach.SetSize({2.0f * CourseKit::kHalfWidth, 5.7f, 3.2f});
  // Half of the 5.7 m height is added to the lowest point, so the trigger covers y 2.3 to 8.0.
  // Along z it runs from 1.7 m before the wall's face to 1.5 m behind it, or 0.8 to 4.0 in the
  // piece.
  reach.SetCenter({0.0f, GapPieces::kClimbTopBottom + 2.85f, -0.1f});
  kit.Floor(world, root, GapPieces::kWallZ, length, 0.0f, Look::Ground, false, true);
  PieceScenery::Cliff(world, root, GapPieces::kWallZ, GapPieces::kRise);
  CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 9.0f}, 5, 2.0f);
  CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 22.0f}, 4, 2.0f);
  PieceScenery::Dress(world, root, Animals::Monkey, length);
}

}  // namespace

bool GapPieces::Builds(Animals animal) {
  return IsAir(animal) || animal == Animals::Squirrel || animal == Animals::Monkey;
}

// An animal outside the three groups falls through and adds nothing.
void GapPieces::Build(engine::World& world, const CourseKit& kit, engine::GameObject& piece, Animals animal,
                      float length) {
  if (IsAir(animal)) return Air(world, kit, piece.transform(), animal, length);
  if (animal == Animals::Squirrel) return Squirrel(world, kit, piece.transform(), length);
  if (animal == Animals::Monkey) return Monkey(world, kit, piece.transform(), length);
}

GapPieces::LaneSpan GapPieces::Lane(size_t lane) {
  // Lane bounds across the whole width, as the gap floors have them: the outer lanes take the
  // side tracks too.
  const float inner = 0.5f * CourseKit::kLaneWidth;
  const float side = lane == 1 ? -1.0f : lane == 2 ? 1.0f : 0.0f;  // rival 1 left, rival 2 right
  // The middle lane is symmetric about x 0 and has no side track, so its whole width is track and
  // the offset is zero.
  if (side == 0.0f) return LaneSpan{0.0f, 2.0f * inner, 2.0f * inner, 0.0f};
  const float outer = CourseKit::kHalfWidth;
  const float track = CourseKit::kTrackHalfWidth;
  const float centre = side * 0.5f * (inner + outer);
  // Suppose inner were 1, track 3 and outer 5. Lane 2 would get centre 3, width 4, track width 2
  // and offset -1, so its logs would cover x 1 to 3 while the trigger covers 1 to 5. Lane 1
  // mirrors this with the sign of side.
  return LaneSpan{centre, outer - inner, track - inner, side * 0.5f * (inner + track) - centre};
}

engine::GameObject& GapPieces::Trunk(engine::World& world, const CourseKit& kit, engine::Transform* parent,
                                     float span, size_t lane) {
  Shapes& shapes = Shapes::Of(world);
  const LaneSpan across = Lane(lane);
  const float halfWidth = 0.5f * across.width;
  engine::GameObject& trunk = world.CreateObject(std::string(racer_tags::kTrunk), parent);
  trunk.SetTag(std::string(racer_tags::kTrunk));
  auto& volume = trunk.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize({across.width, CourseKit::kGateHeight, kTrunkDepth});
  // Centred half its depth back, the trigger ends at the trunk's origin, the near lip. In the
  // Squirrel piece, where that origin is at z 1.2, it covers z 0.2 to 1.2.
  volume.SetCenter({0.0f, CourseKit::kGateBottom + 0.5f * CourseKit::kGateHeight, -0.5f * kTrunkDepth});
  // The respawn point must be the first child made. It ends up 1.6 m behind the lip, which in the
  // Squirrel piece is z -0.4, just before the piece's own start.
  engine::GameObject& respawn = world.CreateObject(std::string(racer_tags::kRespawn), &trunk.transform());
  respawn.transform().SetLocalPosition({0.0f, 0.0f, -kTrunkDepth - 0.6f});
  // Children 1 to 3: the stumps the logs rest on at both lips and the ropes along the sides.
  for (float z : {0.0f, span}) {
    auto model = std::make_shared<engine::Model>("Stumps");
    for (float x : {-halfWidth - 0.3f, halfWidth + 0.3f})
      model->AddPart(shapes.Cylinder(), {x, -0.3f, z}, {0.45f, 0.3f, 0.15f, 1}, vec3(0.0f), {0.7f, 1.6f, 0.7f});
    CourseKit::Scenery(world, trunk.transform(), z == 0.0f ? "Stumps Near" : "Stumps Far", std::move(model));
  }
  // A quarter turn about x lays the cylinder's length along z, which is why the span is the y
  // scale here and for the logs below.
  auto ropes = std::make_shared<engine::Model>("Ropes");
  for (float x : {-halfWidth - 0.3f, halfWidth + 0.3f})
    ropes->AddPart(shapes.Cylinder(), {x, 0.45f, 0.5f * span}, {0.85f, 0.75f, 0.5f, 1}, {90, 0, 0},
                   {0.06f, span, 0.06f});
  CourseKit::Scenery(world, trunk.transform(), "Ropes", std::move(ropes));
  const float reach = span + CourseKit::kOverlap;
  const float width = across.trackWidth / kLogsPerLane;
  // The key holds both measures that the builder uses, so bridges of a different span or track
  // width do not end up with one another's log model.
  const auto logModel = shapes.SharedModel("trunk/log/" + std::to_string(reach) + "/" + std::to_string(width), [&] {
    auto m = std::make_shared<engine::Model>("Log");
    m->AddPart(shapes.Cylinder(), {0.0f, -0.3f, 0.5f * reach}, vec4(1.0f), {90, 0, 0}, {width - 0.04f, reach, 0.6f});
    return m;
  });
  for (int i = 0; i < kLogsPerLane; ++i) {
    engine::GameObject& log = world.CreateObject("Log " + std::to_string(i), &trunk.transform());
    log.SetTag(std::string(racer_tags::kGround));
    // With two logs the centres fall a quarter of the track width to either side of the track's
    // middle. The offset is needed because the trunk's origin is the centre of the whole lane,
    // side track included.
    log.transform().SetLocalPosition(
        {across.trackOffset - 0.5f * across.trackWidth + width * (static_cast<float>(i) + 0.5f), kBridgeTop, 0.0f});
    auto& box = log.AddComponent<engine::BoxCollider>();
    // Apart from their neighbours, those of the next lane's bridge too: a blown log must not
    // rest against one that stays.
    box.SetSize({width - kLogGap, 0.5f, reach});
    // The box hangs below the log's origin by half its height, so its upper face is at kBridgeTop,
    // level with the bridge's Path collider.
    box.SetCenter({0.0f, -0.25f, 0.5f * reach});
    auto& body = log.AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity or contacts, so the logs stay in place over the
    // gap.
    body.SetKinematic(true);
    auto& renderer = log.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(logModel);
    renderer.SetSharedMaterial(kit.trunk());
  }
  return trunk;
}

}  // namespace content
