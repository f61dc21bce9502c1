/*
 * Assembles the obstacles that other piece builders place on a course: breakable branches, hunters
 * and the dive ramp. Branch is the basic unit, BranchRow repeats it over the lanes, and
 * ObstacleSlot combines rows, a staggered set and hunters as variants, of which one starts active.
 * Each function makes a parent object at the given z and places its contents relative to that, so
 * a whole obstacle moves with one transform. Models are requested by key from the world's Shapes,
 * so equal parts can share one.
 */
#include "content/course/PieceObstacles.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/course/CourseKit.h"
#include "content/models/HunterModels.h"
#include "content/models/Shapes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "hazards/ElephantObstacles.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

constexpr float kBranchWidth = 2.2f;  // leaves 0.3 m between lanes: no racer slips through
constexpr float kBranchBottom = 0.4f;
constexpr float kBranchTop = 2.0f;
constexpr float kBranchDepth = 0.5f;
constexpr float kStagger = 3.0f;  // the player's branch of the staggered variant lies this far on

// The key is chosen by style alone, because the piece width is a constant. If the width ever
// varied between calls, it would have to become part of the key. Bars and thorn bodies are made
// slightly wider than w so that neighbouring pieces overlap and the branch shows no seams.
std::shared_ptr<engine::Model> PieceModel(Shapes& shapes, BranchStyle style) {
  const float w = kBranchWidth / PieceObstacles::kBranchPieces;
  const char* key = style == BranchStyle::Jungle  ? "branch/jungle"
                    : style == BranchStyle::Fence ? "branch/fence"
                                                  : "branch/thorns";
  return shapes.SharedModel(key, [&] {
    auto m = std::make_shared<engine::Model>(key);
    switch (style) {
      case BranchStyle::Jungle:
        for (float y : {-0.38f, 0.32f})
          m->AddPart(shapes.Cylinder(), {0, y, 0}, {0.45f, 0.28f, 0.12f, 1}, {0, 0, 90}, {0.36f, w + 0.02f, 0.36f});
        m->AddPart(shapes.Sphere(), {0.05f, 0.72f, 0.02f}, {0.2f, 0.62f, 0.18f, 1}, vec3(0.0f), {w, 0.42f, 0.5f});
        m->AddPart(shapes.Sphere(), {-0.1f, -0.02f, 0.12f}, {0.26f, 0.7f, 0.22f, 1}, vec3(0.0f), {0.3f, 0.26f, 0.28f});
        break;
      case BranchStyle::Fence:
        for (float y : {-0.4f, 0.15f, 0.62f})
          m->AddPart(shapes.Box(), {0, y, 0}, {0.92f, 0.92f, 0.88f, 1}, vec3(0.0f), {w + 0.02f, 0.2f, 0.1f});
        m->AddPart(shapes.Box(), {0, 0.05f, -0.08f}, {0.75f, 0.15f, 0.1f, 1}, vec3(0.0f), {0.12f, 1.55f, 0.12f});
        break;
      case BranchStyle::Thorns:
        for (float y : {-0.45f, 0.0f, 0.45f})
          m->AddPart(shapes.Sphere(), {0, y, 0}, {0.3f, 0.2f, 0.32f, 1}, vec3(0.0f), {w + 0.05f, 0.5f, 0.45f});
        for (float y : {-0.2f, 0.3f})
          m->AddPart(shapes.Cone(), {0.1f, y, -0.25f}, {0.85f, 0.8f, 0.6f, 1}, {-90, 0, 0}, {0.08f, 0.25f, 0.08f});
        break;
    }
    return m;
  });
}

}  // namespace

engine::GameObject& PieceObstacles::Branch(engine::World& world, engine::Transform& parent, float x, float z,
                                           BranchStyle style) {
  Shapes& shapes = Shapes::Of(world);
  engine::GameObject& branch = world.CreateObject(std::string(racer_tags::kBranch), &parent);
  branch.SetTag(std::string(racer_tags::kBranch));
  branch.transform().SetLocalPosition({x, 0.0f, z});
  // The box is 1.6 m high around y 1.2, so it spans y 0.4 to 2.0 and leaves the lowest 0.4 m open.
  const float height = kBranchTop - kBranchBottom;
  const float middle = 0.5f * (kBranchTop + kBranchBottom);
  auto& box = branch.AddComponent<engine::BoxCollider>();
  box.SetSize({kBranchWidth, height, kBranchDepth});
  box.SetCenter({0.0f, middle, 0.0f});
  const float w = kBranchWidth / kBranchPieces;
  const auto model = PieceModel(shapes, style);
  // Pieces fill the branch's width from left to right, each centred in its own share. The half
  // step puts the first one's left edge at -1.1 and the last one's right edge at 1.1.
  for (int i = 0; i < kBranchPieces; ++i) {
    engine::GameObject& piece = world.CreateObject("Piece " + std::to_string(i), &branch.transform());
    piece.transform().SetLocalPosition({-0.5f * kBranchWidth + w * (static_cast<float>(i) + 0.5f), middle, 0.0f});
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(model);
    renderer.SetSharedMaterial(shapes.Plain());
    auto& hull = piece.AddComponent<engine::MeshCollider>();
    // The eight corners of the piece's share of the branch, taken about the piece's own origin.
    // Together the hulls fill the same volume as the branch's box.
    std::vector<vec3> corners;
    for (float cx : {-0.5f * w, 0.5f * w})
      for (float cy : {-0.5f * height, 0.5f * height})
        for (float cz : {-0.5f * kBranchDepth, 0.5f * kBranchDepth}) corners.push_back({cx, cy, cz});
    hull.SetPoints(std::move(corners));
    // While the branch is whole, its single box takes the contacts. Enabled hulls would fill the
    // same space as that box.
    hull.SetEnabled(false);
    auto& body = piece.AddComponent<engine::Rigidbody>();
    // Frozen on all axes, the piece stays in its place in the branch instead of falling at once.
    // Whatever breaks the branch has to lift this and enable the hull.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  return branch;
}

engine::GameObject& PieceObstacles::BranchRow(engine::World& world, engine::Transform& parent, float z,
                                              BranchStyle style) {
  engine::GameObject& row = world.CreateObject("Branches", &parent);
  row.transform().SetLocalPosition({0.0f, 0.0f, z});
  // The row already carries the z, so its branches sit at local z 0.
  for (float x : CourseKit::kLaneX) Branch(world, row.transform(), x, 0.0f, style);
  return row;
}

engine::GameObject& PieceObstacles::ObstacleSlot(engine::World& world, engine::Transform& parent, float z,
                                                 BranchStyle style) {
  engine::GameObject& slot = world.CreateObject("ObstacleSlot", &parent);
  slot.transform().SetLocalPosition({0.0f, 0.0f, z});
  auto& obstacles = slot.AddComponent<ElephantObstacles>();
  // Creates the variant's object and records it in the component in one step, so the list order
  // matches the numbers in the names. The calls below must therefore run in index order.
  const auto variant = [&](int index) -> engine::GameObject& {
    engine::GameObject& v = world.CreateObject("Variant " + std::to_string(index), &slot.transform());
    obstacles.obstacles.emplace_back(v);
    return v;
  };
  BranchRow(world, variant(0).transform(), 0.0f, style);
  // No branch of a variant lies nearer the piece's fixed row than the slot itself: a giant that
  // broke a branch cannot break another for a second, and one met sooner would stop it for good.
  engine::GameObject& staggered = variant(1);
  // Lane 0, the player's, is set 3 m further on while both rivals' branches stand at the slot. For
  // a slot at z 39 that means 42 against 39.
  Branch(world, staggered.transform(), CourseKit::kLaneX[0], kStagger, style);
  Branch(world, staggered.transform(), CourseKit::kLaneX[1], 0.0f, style);
  Branch(world, staggered.transform(), CourseKit::kLaneX[2], 0.0f, style);
  // This variant is always thorns, whatever style the caller passed for the others.
  BranchRow(world, variant(2).transform(), 0.0f, BranchStyle::Thorns);
  HunterPlaces(world, variant(3).transform(), "HunterPlaces", 0.0f);
  // Counting starts at 1 so that variant 0 stays active: the slot shows a plain row until another
  // variant is chosen.
  for (size_t i = 1; i < obstacles.obstacles.size(); ++i) obstacles.obstacles[i]->SetActive(false);
  return slot;
}

// Places one hunter with a ground mark in each of the three lanes. The loop index picks the name,
// the lane position and the hunter's racer number together, so the names must keep the order of
// kLaneX.
engine::GameObject& PieceObstacles::HunterPlaces(engine::World& world, engine::Transform& parent,
                                                 const std::string& name, float z, bool swords) {
  Shapes& shapes = Shapes::Of(world);
  engine::GameObject& places = world.CreateObject(name, &parent);
  places.transform().SetLocalPosition({0.0f, 0.0f, z});
  const char* names[3] = {"HunterPlace Player", "HunterPlace Enemy1", "HunterPlace Enemy2"};
  const auto mark = shapes.SharedModel("hunter/mark", [&] {
    auto m = std::make_shared<engine::Model>("Hunter mark");
    m->AddPart(shapes.Cylinder(), {0, 0.01f, 0}, {0.55f, 0.4f, 0.25f, 1}, vec3(0.0f), {1.4f, 0.02f, 1.4f});
    return m;
  });
  for (int racer = 0; racer < 3; ++racer) {
    engine::GameObject& place = world.CreateObject(names[racer], &places.transform());
    place.transform().SetLocalPosition({CourseKit::kLaneX[static_cast<size_t>(racer)], 0.0f, 0.0f});
    CourseKit::Scenery(world, place.transform(), "Mark", mark);
    engine::GameObject& hunter = swords ? HunterModels::SwordHunter(world, &place.transform(), racer)
                                        : HunterModels::JavelinHunter(world, &place.transform(), racer);
    // Half a turn about y points the hunter's own +z back along the course, toward racers coming
    // from the piece's start.
    hunter.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), vec3(0.0f, 1.0f, 0.0f)));
  }
  return places;
}

// Stands in the player's lane alone. The trigger is 1 m deep and centred on the object's origin,
// so it covers half a metre on either side of the given z.
engine::GameObject& PieceObstacles::DiveRamp(engine::World& world, engine::Transform& parent, float z) {
  Shapes& shapes = Shapes::Of(world);
  engine::GameObject& dive = world.CreateObject(std::string(racer_tags::kDiveShark), &parent);
  dive.SetTag(std::string(racer_tags::kDiveShark));
  dive.transform().SetLocalPosition({CourseKit::kLaneX[0], 0.0f, z});
  auto& box = dive.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2.0f, 3.0f, 1.0f});
  // Raised by half its height so that the trigger starts at the floor and reaches up to 3 m.
  box.SetCenter({0.0f, 1.5f, 0.0f});
  auto ramp = shapes.SharedModel("dive/ramp", [&] {
    auto m = std::make_shared<engine::Model>("Dive ramp");
    // Set back by half its 3 m length, the wedge ends at the object's origin, where the bar marks
    // its edge. The ramp therefore begins 3 m before the z passed in, and that stretch should be
    // kept free.
    m->AddPart(shapes.Wedge(), {0, 0.3f, -1.5f}, {0.55f, 0.5f, 0.4f, 1}, vec3(0.0f), {1.8f, 0.6f, 3.0f});
    m->AddPart(shapes.Box(), {0, 0.62f, 0.0f}, {1.0f, 0.85f, 0.2f, 1}, vec3(0.0f), {1.9f, 0.06f, 0.12f});
    return m;
  });
  CourseKit::Scenery(world, dive.transform(), "Ramp", ramp);
  return dive;
}

}  // namespace content
