/*
 * Lays the course pieces whose floor runs unbroken from start to end, each described by one table
 * row. Builds and Build look the animal up through the same function, so the two agree on exactly
 * the animals that have a row. Build hangs everything under the piece's transform, starting with
 * the floor and the surface gate. Obstacles and coins then take their z as a fraction of the
 * length, so they spread out with a longer piece.
 */
#include "content/course/FlatPieces.h"

#include <optional>

#include "content/course/CourseKit.h"
#include "content/course/PieceObstacles.h"
#include "content/course/PieceScenery.h"
#include "content/course/SplashSpawner.h"
#include "engine/core/World.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

// The surface of each flat piece: its gate's tag and its floor's look.
struct FlatLayout {
  Animals animal;
  std::string_view tag;
  Look look;
  bool coins;  // gold along the way; never where leaving a coin's trigger would restart a
               // surface effect (water, ice, the turtle's spin)
};

constexpr FlatLayout kLayouts[] = {
    {Animals::Leopard, racer_tags::kGround, Look::Ground, true},
    {Animals::Elephant, racer_tags::kGround, Look::Ground, true},
    {Animals::Bull, racer_tags::kGround, Look::Ground, true},
    {Animals::Shark, racer_tags::kWater, Look::WaterBed, false},
    {Animals::Duck, racer_tags::kWater, Look::WaterBed, false},
    {Animals::Penguin, racer_tags::kIce, Look::Ice, false},
    {Animals::Gorilla, racer_tags::kTree, Look::Forest, true},
    {Animals::Camel, racer_tags::kDesert, Look::Sand, true},
    {Animals::Pig, racer_tags::kMud, Look::Mud, true},
    {Animals::Turtle, racer_tags::kTurtle, Look::Shell, false},
};

std::optional<FlatLayout> LayoutOf(Animals animal) {
  for (const FlatLayout& layout : kLayouts)
    if (layout.animal == animal) return layout;
  return std::nullopt;
}

}  // namespace

bool FlatPieces::Builds(Animals animal) { return LayoutOf(animal).has_value(); }

void FlatPieces::Build(engine::World& world, const CourseKit& kit, engine::GameObject& piece, Animals animal,
                       float length) {
  const std::optional<FlatLayout> layout = LayoutOf(animal);
  // An animal without a row adds nothing and leaves the piece as it came.
  if (!layout) return;
  engine::Transform& root = piece.transform();
  kit.Floor(world, root, 0.0f, length, 0.0f, layout->look);
  engine::GameObject& gate = CourseKit::Gate(world, root, layout->tag, {0.0f, 0.0f, kGateZ});
  if (layout->tag == racer_tags::kWater) gate.AddComponent<SplashSpawner>().splash = SplashSpawner::MakeSplash();
  const bool breakable = animal == Animals::Elephant || animal == Animals::Bull;
  // These two take the first branch below, so their coins flag in the table is not read here. At
  // length 60 the row stands at z 18 and the slot at z 39, with coins placed at 6, 25.2 and 49.2:
  // before, between and after the obstacles. Moving one fraction means checking the others.
  if (breakable) {
    const BranchStyle style = animal == Animals::Elephant ? BranchStyle::Jungle : BranchStyle::Fence;
    PieceObstacles::BranchRow(world, root, 0.3f * length, style);
    PieceObstacles::ObstacleSlot(world, root, 0.65f * length, style);
    CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 0.1f * length}, 3, 2.0f);
    CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 0.42f * length}, 4, 2.0f);
    CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 0.82f * length}, 3, 2.0f);
  } else if (layout->coins) {
    CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 0.2f * length}, 5, 2.0f);
    CourseKit::Coins(world, root, {0.0f, CourseKit::kCoinHeight, 0.6f * length}, 5, 2.0f);
  }
  if (animal == Animals::Shark) PieceObstacles::DiveRamp(world, root, 0.3f * length);
  if (animal == Animals::Turtle) PieceObstacles::HunterPlaces(world, root, "HunterPlaces", 0.5f * length, true);
  PieceScenery::Dress(world, root, animal, length);
}

}  // namespace content
