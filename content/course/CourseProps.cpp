/*
 * Builds the fixed parts of a course from boxes, cylinders and spheres: the ground before the
 * start, the finish line and the bonus runs. Each public builder creates a root object under the
 * given parent and hangs floors, triggers and scenery from it in that root's space. The finish
 * line and the bonus runs share one trigger helper and one arch helper, so a change to either
 * shows in both. Colliders are made at once, while the checker texture and the bonus floors'
 * meshes wait for the first draw. A bonus run's course number picks its colours, gold line and
 * scattered props together.
 */
#include "content/course/CourseProps.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/course/CourseKit.h"
#include "content/models/Shapes.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "racers/RacerTags.h"
#include "screens/LevelFinishManager.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

// Asked for by key, so the arches of one world share a material. The white base colour leaves the
// squares untinted.
std::shared_ptr<engine::Material> Checker(engine::World& world) {
  return Shapes::Of(world).SharedMaterial("props/checker", [] {
    auto m = engine::Material::Create("Checker", vec4(1.0f));
    // Painted on first draw, which a headless run never does; the options are the checker's own.
    m->SetTexture(engine::Material::kMainTex, engine::Texture::Deferred(64, 64, engine::ProceduralTextures::kCheckerOptions, [] {
                    return engine::ProceduralTextures::Checker(64, {0.05f, 0.05f, 0.06f, 1}, vec4(1.0f), 4)->pixels();
                  }));
    m->SetFloat(engine::Material::kWorldUV, 2.4f);  // squares of 0.6 m whatever the banner's size
    return m;
  });
}

// Two posts and a chequered beam over the whole width at z.
void Arch(engine::World& world, engine::Transform& parent, float z, float halfWidth, const vec4& postColor) {
  Shapes& shapes = Shapes::Of(world);
  auto posts = std::make_shared<engine::Model>("Arch");
  for (float side : {-1.0f, 1.0f}) {
    // The posts stand 0.5 m outside halfWidth and are 0.6 m thick, so their inner faces stay 0.2 m
    // clear of the run.
    posts->AddPart(shapes.Cylinder(), {side * (halfWidth + 0.5f), 3.4f, z}, postColor, vec3(0.0f), {0.6f, 6.8f, 0.6f});
    posts->AddPart(shapes.Sphere(), {side * (halfWidth + 0.5f), 7.0f, z}, {1.0f, 0.85f, 0.15f, 1}, vec3(0.0f),
                   vec3(0.9f));
  }
  CourseKit::Scenery(world, parent, "Arch", std::move(posts));
  // The beam is a model of its own because it wears the checker, while the posts pass no material
  // and get the Plain one.
  auto beam = std::make_shared<engine::Model>("Banner");
  beam->AddPart(shapes.Box(), {0.0f, 6.2f, z}, vec4(1.0f), vec3(0.0f), {2.0f * halfWidth + 1.0f, 1.2f, 0.2f});
  // A strip on the ground under the beam: 0.012 m thick and centred at 0.006, so its underside
  // rests exactly on y = 0.
  beam->AddPart(shapes.Box(), {0.0f, 0.006f, z}, vec4(1.0f), vec3(0.0f), {2.0f * halfWidth, 0.012f, 0.6f});
  CourseKit::Scenery(world, parent, "Banner", std::move(beam), {Checker(world)});
}

// Turns an existing object into a finish gate. The box is centred at y = −2 + 12 = 10 and so
// reaches from −2 to 22; z is in the object's own space.
engine::GameObject& FinishTrigger(engine::GameObject& object, std::string_view tag, float halfWidth, float z) {
  object.SetTag(std::string(tag));
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2.0f * halfWidth, CourseKit::kGateHeight, CourseKit::kGateDepth});
  box.SetCenter({0.0f, CourseKit::kGateBottom + 0.5f * CourseKit::kGateHeight, z});
  return object;
}

// The winding line of gold of bonus course `course`: x at distance z.
float GoldLine(int course, float z) {
  // u is 0 at the first coin, z = 8, where all three lines give x = −2.5: course 0 has
  // 5·sin(−30°), course 1 starts an eighth into its round, and the default takes lanes[0].
  const float u = z - 8.0f;
  switch (course) {
    case 0: return 5.0f * std::sin(2.0f * glm::pi<float>() * u / 60.0f - glm::pi<float>() / 6.0f);
    case 1: {  // a zigzag between x = −5 and +5, 40 m a round
      const float p = u / 40.0f + 0.125f;
      // The fraction of p runs from 0 to 1 each round and the absolute value folds it into a
      // triangle: u = 0 gives p = 0.125 and x = −2.5, u = 15 gives p = 0.5 and x = 5, u = 35 gives
      // p = 1 and x = −5.
      return -5.0f + 10.0f * (1.0f - std::abs(2.0f * (p - std::floor(p)) - 1.0f));
    }
    default: {
      const float lanes[6] = {-2.5f, 2.5f, 0.0f, -4.5f, 0.0f, 4.5f};
      // Each x is held for 20 m, which is five coins at 4 m spacing, and the list repeats after
      // 120 m. The index needs u ≥ 0, which holds because the coins start at z = 8.
      return lanes[static_cast<int>(u / 20.0f) % 6];
    }
  }
}

struct BonusLook {
  const char* name;
  vec4 floor;
  vec4 sides;
  vec4 walls;
};
// Row order must match the course numbers tested in GoldLine and BonusCourse. Raising the count
// without adding a row would leave an entry with a null name.
constexpr BonusLook kBonusLooks[CourseProps::kBonusCourseCount] = {
    {"Bonus Water", {0.2f, 0.55f, 0.85f, 1}, {0.95f, 0.85f, 0.55f, 1}, {0.98f, 0.98f, 1.0f, 1}},
    {"Bonus Meadow", {0.45f, 0.82f, 0.3f, 1}, {0.3f, 0.65f, 0.22f, 1}, {0.92f, 0.62f, 0.3f, 1}},
    {"Bonus Clouds", {0.92f, 0.95f, 1.0f, 1}, {0.7f, 0.82f, 1.0f, 1}, {1.0f, 0.8f, 0.9f, 1}},
};

// Builds one bonus run. The course number indexes the look table unchecked, so it must lie in 0 to
// kBonusCourseCount − 1.
engine::GameObject& BonusCourse(engine::World& world, engine::Transform& parent, int course) {
  Shapes& shapes = Shapes::Of(world);
  const BonusLook& look = kBonusLooks[course];
  engine::GameObject& root = world.CreateObject("Bonus " + std::to_string(course), &parent);
  // The ground starts 20 m before the run's origin and ends 25 m past the finish line, so z goes
  // from −20 to 205.
  const float z0 = -20.0f, z1 = CourseProps::kBonusLength + 25.0f;
  const float w = CourseProps::kBonusHalfWidth;
  engine::GameObject& floor = world.CreateObject(std::string(CourseKit::kFloorName), &root.transform());
  floor.SetTag(std::string(racer_tags::kGround));
  auto& box = floor.AddComponent<engine::BoxCollider>();
  // With w = 8 the collider is 20 m wide, as wide as the drawn floor (16 m) and its two 2 m sides
  // together. Its top is at y = 0.
  box.SetSize({2.0f * w + 4.0f, 1.0f, z1 - z0});
  box.SetCenter({0.0f, -0.5f, 0.5f * (z0 + z1)});
  for (float side : {-1.0f, 1.0f}) {
    // The walls are further colliders on the floor object, so they carry its tag too. Their
    // centres at w + 0.25 put the inner faces exactly at w.
    auto& wall = floor.AddComponent<engine::BoxCollider>();
    wall.SetSize({0.5f, 1.5f, z1 - z0});
    wall.SetCenter({side * (w + 0.25f), 0.75f, 0.5f * (z0 + z1)});
  }
  // Built on first draw, which a headless run never does.
  auto model = engine::Model::Deferred(look.name, [s = shapes.solids(), &look, course, z0, z1, w](engine::Model& m) {
    // This runs after BonusCourse has returned: the solids and numbers are copies, and look refers
    // to the static table, so it is still valid then.
    m.AddPart(s.box, {0.0f, -0.5f, 0.5f * (z0 + z1)}, look.floor, vec3(0.0f), {2.0f * w, 1.0f, z1 - z0});
    for (float side : {-1.0f, 1.0f}) {
      m.AddPart(s.box, {side * (w + 1.0f), -0.51f, 0.5f * (z0 + z1)}, look.sides, vec3(0.0f), {2.0f, 1.0f, z1 - z0});
      m.AddPart(s.box, {side * (w + 0.25f), 0.75f, 0.5f * (z0 + z1)}, look.walls, vec3(0.0f), {0.5f, 1.5f, z1 - z0});
    }
    // A fixed seed per course gives the same scatter on each build. An added or removed draw
    // shifts every prop after it.
    engine::Random rng(static_cast<uint64_t>(31 + course));
    for (float z = z0 + 4.0f; z < z1 - 4.0f; z += rng.Range(4.0f, 8.0f))
      for (float side : {-1.0f, 1.0f}) {
        // Props stand 11 to 17 m from the middle, beyond the collider's edge at 10 m.
        const vec3 at{side * rng.Range(w + 3.0f, w + 9.0f), 0.0f, z};
        if (course == 0)
          m.AddPart(s.cylinder, at + vec3(0, 1.5f, 0), {0.55f, 0.38f, 0.2f, 1}, vec3(0.0f), {0.3f, 3, 0.3f});
        if (course == 1)
          m.AddPart(s.sphere, at + vec3(0, 0.3f, 0), {1.0f, rng.Range(0.3f, 0.9f), 0.4f, 1}, vec3(0.0f), vec3(0.5f));
        if (course == 2) m.AddPart(s.sphere, at + vec3(0, -0.3f, 0), {1, 1, 1, 0.9f}, vec3(0.0f), {3.5f, 1.6f, 3.0f});
      }
  });
  auto& renderer = floor.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(std::move(model));
  renderer.SetSharedMaterial(shapes.Plain());
  if (course == 0) {
    auto water = std::make_shared<engine::Model>("Bonus water");
    // The water fills y = 0 to 0.56 and is scenery without a collider, so a racer stands on the
    // floor beneath it.
    water->AddPart(shapes.Box(), {0.0f, 0.28f, 0.5f * (z0 + z1)}, vec4(1.0f), vec3(0.0f), {2.0f * w, 0.56f, z1 - z0});
    CourseKit::Scenery(world, root.transform(), "Water", std::move(water), {CourseKit::Water(world)});
  }
  std::vector<vec3> gold;
  // Coins lie at z = 8, 12, up to 168: 41 of them, the last 12 m before the finish line.
  for (float z = 8.0f; z < CourseProps::kBonusLength - 8.0f; z += 4.0f)
    gold.push_back({GoldLine(course, z), CourseKit::kCoinHeight, z});
  CourseKit::Coins(world, root.transform(), gold);
  engine::GameObject& line = world.CreateObject(std::string(racer_tags::kBonusFinishLine), &root.transform());
  // The object itself is moved to the line, so the trigger and the arch are placed at z = 0 in its
  // space.
  line.transform().SetLocalPosition({0.0f, 0.0f, CourseProps::kBonusLength});
  FinishTrigger(line, racer_tags::kBonusFinishLine, w, 0.0f);
  Arch(world, line.transform(), 0.0f, w, look.walls);
  root.SetActive(false);
  return root;
}

}  // namespace

engine::GameObject& CourseProps::BuildFinishLine(engine::World& world, engine::Transform* parent,
                                                 std::shared_ptr<engine::Material> track,
                                                 std::shared_ptr<engine::Material> sideTracks) {
  const CourseKit kit(std::move(track), std::move(sideTracks), nullptr);
  engine::GameObject& finish = world.CreateObject(std::string(racer_tags::kFinishLine), parent);
  // The gate covers the side tracks too, 11.5 m in all, and lies from z = 0.45 to 0.75. The arch
  // below uses the same z, so the line seen is the line crossed.
  FinishTrigger(finish, racer_tags::kFinishLine, CourseKit::kHalfWidth, 0.6f);
  finish.AddComponent<LevelFinishManager>();
  kit.Floor(world, finish.transform(), 0.0f, kFinishLength, 0.0f, Look::Ground, false, false);
  engine::GameObject& end = world.CreateObject("End", &finish.transform());
  end.SetTag(std::string(racer_tags::kGround));
  auto& wall = end.AddComponent<engine::BoxCollider>();
  // The wall fills the last half metre, z = 29.5 to 30, and is 2 m high. The fence below repeats
  // its size and centre; change them together or racers stop at something other than what is
  // drawn.
  wall.SetSize({2.0f * CourseKit::kHalfWidth, 2.0f, 0.5f});
  wall.SetCenter({0.0f, 1.0f, kFinishLength - 0.25f});
  Arch(world, finish.transform(), 0.6f, CourseKit::kHalfWidth, {0.95f, 0.2f, 0.2f, 1});
  Shapes& shapes = Shapes::Of(world);
  auto fence = std::make_shared<engine::Model>("End fence");
  fence->AddPart(shapes.Box(), {0.0f, 1.0f, kFinishLength - 0.25f}, {0.95f, 0.95f, 0.95f, 1}, vec3(0.0f),
                 {2.0f * CourseKit::kHalfWidth, 2.0f, 0.5f});
  CourseKit::Scenery(world, end.transform(), "Fence", std::move(fence));
  return finish;
}

engine::GameObject& CourseProps::BuildStart(engine::World& world, engine::Transform* parent,
                                            std::shared_ptr<engine::Material> track,
                                            std::shared_ptr<engine::Material> sideTracks) {
  const CourseKit kit(std::move(track), std::move(sideTracks), nullptr);
  engine::GameObject& start = world.CreateObject("Start", parent);
  kit.Floor(world, start.transform(), -kStartLength, 0.0f, 0.0f, Look::Ground, false, true);
  Shapes& shapes = Shapes::Of(world);
  auto line = std::make_shared<engine::Model>("Start line");
  // The painted line covers only the 7.5 m track, not the side tracks, and lies 1.5 m before the
  // start's origin.
  line->AddPart(shapes.Box(), {0.0f, 0.006f, -1.5f}, vec4(1.0f), vec3(0.0f),
                {2.0f * CourseKit::kTrackHalfWidth, 0.012f, 0.3f});
  CourseKit::Scenery(world, start.transform(), "Line", std::move(line));
  return start;
}

engine::GameObject& CourseProps::BuildBonusLevels(engine::World& world, engine::Transform* parent) {
  engine::GameObject& bonus = world.CreateObject("BonusLevels", parent);
  // Children are created in ascending order, so the child index equals the course number.
  for (int course = 0; course < kBonusCourseCount; ++course) BonusCourse(world, bonus.transform(), course);
  return bonus;
}

}  // namespace content
