/*
 * Builds the pieces a course is laid from: floors, gates, gaps, coins, tutorial hints and plain
 * scenery, as game objects under a parent. Positions are local to that parent, and the course runs
 * along +z. Models and materials that repeat are fetched from the world's Shapes under a string
 * key, so pieces of a kind share them. JoinFloors works on the finished course: it finds the
 * pieces made by Floor through their name, tag and collider and merges those that touch, so it
 * belongs after the floors have been laid and placed.
 */
#include "content/course/CourseKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/hud/HudNames.h"
#include "content/hud/HudRect.h"
#include "content/models/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hazards/Gold.h"
#include "racers/AnimalNames.h"
#include "racers/RacerTags.h"
#include "screens/SoundNames.h"
#include "screens/TutorialManager.h"
#include "screens/UIManager.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

// Where a picked-up coin's picture starts, from the centre of the HUD (about the player's racer).
constexpr glm::vec2 kFlyingCoinStart{0.0f, -260.0f};
constexpr glm::vec2 kFlyingCoinSize{96.0f, 96.0f};
constexpr std::string_view kCoinSounds[] = {sound_names::kCoin1, sound_names::kCoin2, sound_names::kCoin3};
constexpr int kSurfaceSize = 64;  // pixels across a floor's or the water's picture

// The picture of a picked-up coin, anchored at the centre of its parent.
engine::Template FlyingCoin() {
  return engine::Template("FlyingGold", [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject("FlyingGold");
    HudRect::Centered(glm::vec2(0.0f), kFlyingCoinSize).ApplyTo(object.AddComponent<engine::RectTransform>());
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::SpriteAtlas::kCoin;
    // The picture is decoration and should not take part in UI hit tests.
    image.raycastTarget = false;
    return object;
  });
}

// The HUD's gold icon that coins fly to; empty without a HUD (a course built on its own).
engine::Ref<engine::GameObject> GoldIcon(engine::World& world) {
  // Falls back in two steps: without a UIManager or its gold object the result is empty, and if
  // the gold object has no child of the icon's name, the gold object itself is the target.
  const UIManager* ui = world.FindObjectOfType<UIManager>();
  if (!ui || !ui->goldGO) return {};
  engine::Transform* icon = ui->goldGO->transform().Find(hud_names::kCoinIcon);
  return icon ? engine::Ref<engine::GameObject>(icon->gameObject()) : ui->goldGO;
}

// Tortoise-shell plates: dark-rimmed hexagons on teal.
std::shared_ptr<engine::Texture> ShellPlates() {
  engine::Canvas2D canvas(kSurfaceSize, kSurfaceSize, 100.0f);
  canvas.Fill({0.12f, 0.55f, 0.5f, 1.0f});
  // Four columns and rows of 25 units over the 100-unit picture, odd columns half a row down, so
  // the pattern wraps seamlessly.
  const float r = 13.0f;
  // Indexes -1 and 4 add the plates that overlap the picture's border. Column 4 at x = 100, for
  // example, paints the left half of the plate whose right half column 0 paints at x = 0.
  for (int row = -1; row <= 4; ++row)
    for (int col = -1; col <= 4; ++col) {
      const glm::vec2 c{25.0f * static_cast<float>(col),
                        25.0f * static_cast<float>(row) + ((col + 4) % 2 != 0 ? 12.5f : 0.0f)};
      std::vector<glm::vec2> hex;
      for (int k = 0; k < 6; ++k) {
        const float a = glm::radians(60.0f * static_cast<float>(k));
        hex.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * (r + 3.0f));
      }
      canvas.Polygon(hex, {0.05f, 0.3f, 0.28f, 1.0f});
      // Shrinks the same six corners towards the centre, from 16 units to about 12.5. What stays
      // visible of the dark hexagon painted first is the rim, so the order of the two polygons
      // matters.
      for (auto& p : hex) p = c + (p - c) * 0.78f;
      canvas.Polygon(hex, {0.2f, 0.68f, 0.55f, 1.0f});
    }
  return canvas.ToTexture();
}

// Surface pictures are kSurfaceSize square and painted by `picture` on first draw, which a
// headless run never does.
std::shared_ptr<engine::Material> Textured(const std::string& name, const vec4& color,
                                           std::function<std::shared_ptr<engine::Texture>()> picture,
                                           float metresPerRepeat) {
  auto material = engine::Material::Create(name, color);
  material->SetTexture(engine::Material::kMainTex,
                       engine::Texture::Deferred(kSurfaceSize, kSurfaceSize, {},
                                                 [picture = std::move(picture)] { return picture()->pixels(); }));
  // The repeat is set in metres of the world rather than per mesh, so one material suits floors of
  // different lengths.
  material->SetFloat(engine::Material::kWorldUV, metresPerRepeat);
  return material;
}

// The sampler sets the whole local rotation instead of adding to it, so the object that carries
// this controller cannot keep a rotation of its own. Coins therefore puts it on a child object and
// tilts the coin inside the model.
std::shared_ptr<const engine::AnimatorController> CoinSpin() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip("Spin", 1.5f, true);
  clip.SetSampler([](engine::Transform& coin, float t) { coin.SetLocalEulerAngles({0.0f, 360.0f * t, 0.0f}); });
  controller->AddState("Spin", std::move(clip));
  return controller;
}

}  // namespace

CourseKit::CourseKit(std::shared_ptr<engine::Material> track, std::shared_ptr<engine::Material> sideTracks,
                     std::shared_ptr<engine::Material> trunk)
    : track_(std::move(track)), sideTracks_(std::move(sideTracks)), trunk_(std::move(trunk)) {}

// Ground uses the material handed to the constructor; the other looks come from Shapes under one
// key per look. A key must stand for one recipe, since callers that use the same key expect the
// same material.
std::shared_ptr<engine::Material> CourseKit::LookMaterial(engine::World& world, Look look) const {
  Shapes& shapes = Shapes::Of(world);
  using engine::ProceduralTextures;
  switch (look) {
    case Look::Ground: return track_;
    case Look::WaterBed:
      // The outer lambda makes the material, the inner one paints its picture later, on first
      // draw. The inner one can run long after this call has returned, so it must not capture
      // locals by reference; here it uses constants alone.
      return shapes.SharedMaterial("course/waterbed", [] {
        return Textured(
            "Water bed", vec4(1.0f),
            [] {
              return ProceduralTextures::Speckles(kSurfaceSize, CourseKit::kWaterBedBlue, {0.16f, 0.45f, 0.62f, 1}, 14,
                                                  0.1f, 7u);
            },
            3.0f);
      });
    case Look::Ice:
      return shapes.SharedMaterial("course/ice", [] {
        return Textured(
            "Ice", vec4(1.0f),
            [] {
              return ProceduralTextures::Stripes(kSurfaceSize, CourseKit::kIceBlue, CourseKit::kIceShine, 3);
            },
            4.0f);
      });
    case Look::Mud:
      return shapes.SharedMaterial("course/mud", [] {
        return Textured(
            "Mud", vec4(1.0f),
            [] {
              return ProceduralTextures::Speckles(kSurfaceSize, {0.42f, 0.27f, 0.14f, 1}, {0.3f, 0.18f, 0.09f, 1}, 10,
                                                  0.14f, 11u);
            },
            3.0f);
      });
    case Look::Sand:
      return shapes.SharedMaterial("course/sand", [] {
        return Textured(
            "Sand", vec4(1.0f),
            [] {
              return ProceduralTextures::Speckles(kSurfaceSize, {0.98f, 0.84f, 0.48f, 1}, {0.9f, 0.72f, 0.36f, 1}, 18,
                                                  0.06f, 5u);
            },
            2.5f);
      });
    case Look::Shell:
      return shapes.SharedMaterial("course/shell", [] { return Textured("Shell", vec4(1.0f), ShellPlates, 2.5f); });
    case Look::Forest:
      return shapes.SharedMaterial("course/forest", [] {
        return Textured(
            "Forest floor", vec4(1.0f),
            [] {
              return ProceduralTextures::Speckles(kSurfaceSize, {0.26f, 0.45f, 0.16f, 1}, {0.45f, 0.3f, 0.12f, 1}, 12,
                                                  0.09f, 3u);
            },
            3.0f);
      });
  }
  // Reached just for a value outside the enumerators. The switch has no default, so compilers that
  // check enum switches can warn when a new Look is not handled.
  return track_;
}

std::shared_ptr<engine::Material> CourseKit::Water(engine::World& world) {
  return Shapes::Of(world).SharedMaterial("course/water", [] {
    return Textured(
        "Water", {1.0f, 1.0f, 1.0f, 0.62f},
        [] {
          return engine::ProceduralTextures::Waves(kSurfaceSize, CourseKit::kWaterBlue, CourseKit::kWaterFoam, 3);
        },
        3.0f);
  });
}

std::shared_ptr<engine::Material> CourseKit::Abyss(engine::World& world) {
  return Shapes::Of(world).SharedMaterial("course/abyss", [] {
    return engine::Material::Create("Abyss", {0.1f, 0.09f, 0.15f, 1});
  });
}

// Lays a floor whose top is at height `y` and whose origin is its near end, so the collider and
// model below start at z = 0 and reach down from y = 0. `z1` must be greater than `z0`. `bevel`
// and `reach` change the collider alone; what is drawn is a plain slab from `z0` to `z1`.
engine::GameObject& CourseKit::Floor(engine::World& world, engine::Transform& parent, float z0, float z1, float y,
                                     Look look, bool bevel, bool reach) const {
  // SpanOf recognises floors by this name together with the ground tag. A floor that lacks either
  // is left out of JoinFloors.
  engine::GameObject& floor = world.CreateObject(std::string(kFloorName), &parent);
  floor.SetTag(std::string(racer_tags::kGround));
  floor.transform().SetLocalPosition({0.0f, y, z0});
  const float length = z1 - z0;
  // With `reach` the collider runs kOverlap past the visible end, under the start of the next
  // piece, so that no gap opens between the two colliders.
  const float end = length + (reach ? kOverlap : 0.0f);
  if (bevel) {
    // A hull in place of a box, with its near top edge lowered by kBevelDrop and rising to full
    // height over kBevelLength. A racer that arrives slightly too low meets a slope there and not
    // an upright edge.
    auto& hull = floor.AddComponent<engine::MeshCollider>();
    std::vector<vec3> points;
    for (float x : {-kHalfWidth, kHalfWidth}) {
      points.push_back({x, -kFloorDepth, 0.0f});
      points.push_back({x, -kFloorDepth, end});
      points.push_back({x, -kBevelDrop, 0.0f});
      // The limit keeps the top of the slope inside a floor shorter than kBevelLength; its points
      // then coincide with the far ones.
      points.push_back({x, 0.0f, std::min(kBevelLength, end)});
      points.push_back({x, 0.0f, end});
    }
    hull.SetPoints(std::move(points));
  } else {
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f * kHalfWidth, kFloorDepth, end});
    box.SetCenter({0.0f, -0.5f * kFloorDepth, 0.5f * end});
  }
  Shapes& shapes = Shapes::Of(world);
  // The key holds the length because the model depends on nothing else: a floor from 10 to 30 uses
  // "floor/20.000000". If the shape comes to depend on another argument, that argument must join
  // the key, or floors would share the wrong model.
  auto model = shapes.SharedModel("floor/" + std::to_string(length), [&] {
    auto m = std::make_shared<engine::Model>("Floor");
    m->AddPart(shapes.Box(), {0.0f, -0.5f * kFloorDepth, 0.5f * length}, vec4(1.0f), vec3(0.0f),
               {2.0f * kTrackHalfWidth, kFloorDepth, length}, 0);
    // The side strips fill the width between the track and the collider's edge. With half widths
    // of, say, 4 and 6, a strip is 2 wide and centred at 5. Their tops lie 0.005 below the
    // track's, while the collider is level across the full width.
    for (float side : {-1.0f, 1.0f})
      m->AddPart(shapes.Box(),
                 {side * 0.5f * (kTrackHalfWidth + kHalfWidth), -0.5f * kFloorDepth - 0.005f, 0.5f * length},
                 vec4(1.0f), vec3(0.0f), {kHalfWidth - kTrackHalfWidth, kFloorDepth, length}, 1);
    return m;
  });
  auto& renderer = floor.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(std::move(model));
  // The order must match the slot numbers given to AddPart: 0 is the track, 1 the side strips.
  renderer.SetSharedMaterials({LookMaterial(world, look), sideTracks_});
  return floor;
}

namespace {

// A floor as JoinFloors sees it: its collider's extent along the course, in world space.
struct FloorSpan {
  // Not owned; it stays valid while the floor's object exists, which JoinFloors relies on during
  // its one pass.
  engine::Collider* collider;
  float top, z0, z1, x0, x1;
};

// One millimetre, far below the size of a piece, absorbs float rounding in summed positions.
constexpr float kJoinTolerance = 1e-3f;

// Floors of CourseKit::Floor only: one collider, axis-aligned, unscaled (the laid pieces are).
std::optional<FloorSpan> SpanOf(engine::Collider& collider) {
  engine::GameObject& floor = collider.gameObject();
  // The test for an enabled collider also makes a repeated JoinFloors harmless: floors merged
  // earlier are switched off and skipped, and the lengthened first floor counts with its new
  // extent.
  if (floor.name() != CourseKit::kFloorName || !floor.CompareTag(racer_tags::kGround) || !collider.enabled()) return std::nullopt;
  if (floor.GetComponents<engine::Collider>().size() != 1) return std::nullopt;
  const engine::Transform& t = floor.transform();
  // The extents below are added straight to the world position, which is right only without scale
  // or rotation. For a unit quaternion w is the cosine of half the angle, so this limit allows
  // about half a degree. The inner abs is needed because q and -q are the same rotation.
  if (glm::length(t.lossyScale() - vec3(1.0f)) > kJoinTolerance || std::abs(std::abs(t.rotation().w) - 1.0f) > 1e-5f)
    return std::nullopt;
  vec3 lo, hi;
  if (auto* box = dynamic_cast<engine::BoxCollider*>(&collider)) {
    lo = box->center() - 0.5f * box->size();
    hi = box->center() + 0.5f * box->size();
  } else if (auto* hull = dynamic_cast<engine::MeshCollider*>(&collider); hull && !hull->points().empty()) {
    // Takes the bounds of the hull's points. For a bevelled floor `top` is thus the height of its
    // level part, not of the lowered near edge.
    lo = hi = hull->points()[0];
    for (const vec3& p : hull->points()) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  } else {
    return std::nullopt;
  }
  const vec3 at = t.position();
  return FloorSpan{&collider, at.y + hi.y, at.z + lo.z, at.z + hi.z, at.x + lo.x, at.x + hi.x};
}

// Moves the far end of the run's first floor to `z1` (world).
void Reach(const FloorSpan& head, float z1) {
  // World z becomes the collider's local z by subtraction alone, which holds because SpanOf has
  // turned away rotated and scaled floors.
  const float far = z1 - head.collider->transform().position().z;
  if (auto* box = dynamic_cast<engine::BoxCollider*>(head.collider)) {
    // The near end stays fixed while size and centre change together: centre 10 and size 20 start
    // at 0, so a far end of 50 gives size 50 and centre 25.
    const float near = box->center().z - 0.5f * box->size().z;
    box->SetSize({box->size().x, box->size().y, far - near});
    box->SetCenter({box->center().x, box->center().y, 0.5f * (near + far)});
  } else if (auto* hull = dynamic_cast<engine::MeshCollider*>(head.collider)) {
    // Points at the old far end move and the others stay, which keeps the slope at the near end as
    // it was.
    const float end = head.z1 - head.collider->transform().position().z;
    std::vector<vec3> points = hull->points();
    for (vec3& p : points)
      if (std::abs(p.z - end) <= kJoinTolerance) p.z = far;
    hull->SetPoints(std::move(points));
  }
}

}  // namespace

// Merges runs of touching floors with equal height and width into one collider, so a racer crosses
// no seam within a run. Floors at 0..20, 20..50 and 50..60 leave the first reaching from 0 to 60
// and the other two with their colliders switched off. Objects and models stay as they are. A
// bevel survives on the first floor of a run alone, as later ones lose their collider.
void CourseKit::JoinFloors(engine::World& world) {
  std::vector<FloorSpan> floors;
  for (engine::Collider* collider : world.FindObjectsOfType<engine::Collider>())
    if (std::optional<FloorSpan> span = SpanOf(*collider)) floors.push_back(*span);
  // Sorting by near end lets the loop compare a floor with the run's end so far and look no
  // further back. Being stable, it leaves floors with the same start in the order they were found.
  std::stable_sort(floors.begin(), floors.end(), [](const FloorSpan& a, const FloorSpan& b) { return a.z0 < b.z0; });
  for (size_t i = 0; i < floors.size();) {
    const FloorSpan& head = floors[i];
    float end = head.z1;
    size_t next = i + 1;
    for (; next < floors.size(); ++next) {
      const FloorSpan& f = floors[next];
      // Compared with the first floor and not with the previous one, so small differences in
      // height or width cannot add up along a long run.
      const bool joins = f.z0 <= end + kJoinTolerance && std::abs(f.top - head.top) <= kJoinTolerance &&
                         std::abs(f.x0 - head.x0) <= kJoinTolerance && std::abs(f.x1 - head.x1) <= kJoinTolerance;
      if (!joins) break;
      // A floor may lie wholly within the run, so the end must not move back: 0..50 followed by
      // 10..20 still ends at 50.
      end = std::max(end, f.z1);
      f.collider->SetEnabled(false);
    }
    // A floor that joined nothing keeps its collider untouched.
    if (next > i + 1) Reach(head, end);
    // `next` is at least i + 1, so the loop moves on, and the floor that broke the run starts the
    // next one.
    i = next;
  }
}

engine::GameObject& CourseKit::Gate(engine::World& world, engine::Transform& parent, std::string_view tag,
                                    const glm::vec3& at) {
  engine::GameObject& gate = world.CreateObject("Gate " + std::string(tag), &parent);
  gate.SetTag(std::string(tag));
  gate.transform().SetLocalPosition(at);
  // A trigger box with no renderer: nothing is drawn and nothing is blocked. It spans the full
  // floor width, starts kGateBottom above `at` and is centred on it along the course.
  auto& box = gate.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2.0f * kHalfWidth, kGateHeight, kGateDepth});
  box.SetCenter({0.0f, kGateBottom + 0.5f * kGateHeight, 0.0f});
  return gate;
}

// Lays the bottom of a gap kGapDepth below `y`, as one collider per lane, plus the scenery that
// shows the pit. The colliders carry the air tag and not the ground tag, so JoinFloors leaves them
// alone.
void CourseKit::GapFloors(engine::World& world, engine::Transform& parent, float z0, float z1, float y) {
  const float top = y - kGapDepth;
  const float length = z1 - z0;
  // Lane bounds across the whole width: the outer lanes take the side tracks too.
  const float edges[4] = {-kHalfWidth, -0.5f * kLaneWidth, 0.5f * kLaneWidth, kHalfWidth};
  // Slots run from left to right, while names follow lane numbers. Slot 0 covers -kHalfWidth to
  // -0.5 * kLaneWidth and becomes "GapFloor 1".
  const int laneOfSlot[3] = {1, 0, 2};  // slot 0 is the left lane (rival 1), 1 the middle (player)
  for (int slot = 0; slot < 3; ++slot) {
    const int lane = laneOfSlot[slot];
    engine::GameObject& floor = world.CreateObject("GapFloor " + std::to_string(lane), &parent);
    floor.SetTag(std::string(racer_tags::kAir));
    const float x0 = edges[slot], x1 = edges[slot + 1];
    // The origin is the middle of the lane at the pit's surface, so the box needs no x offset and
    // its upper face is at local y = 0.
    floor.transform().SetLocalPosition({0.5f * (x0 + x1), top, z0});
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetSize({x1 - x0, 1.0f, length});
    box.SetCenter({0.0f, -0.5f, 0.5f * length});
  }
  Shapes& shapes = Shapes::Of(world);
  // Built anew for each gap and not shared, because the parts hold this gap's own height, position
  // and length in the parent's space. The cliff faces stand one unit inside either end and reach
  // from y - 1 down to the pit's surface.
  auto model = std::make_shared<engine::Model>("Abyss");
  model->AddPart(shapes.Box(), {0.0f, top - 0.5f, z0 + 0.5f * length}, vec4(1.0f), vec3(0.0f),
                 {2.0f * kHalfWidth + 4.0f, 1.0f, length}, 0);
  // Dark cliff faces below the lip on both sides of the gap.
  for (float z : {z0 + 1.0f, z1 - 1.0f})
    model->AddPart(shapes.Box(), {0.0f, y - 0.5f * kGapDepth - 0.5f, z}, {0.55f, 0.5f, 0.48f, 1.0f}, vec3(0.0f),
                   {2.0f * kHalfWidth, kGapDepth - 1.0f, 0.2f}, 0);
  Scenery(world, parent, "Abyss", std::move(model), {Abyss(world)});
}

void CourseKit::Coins(engine::World& world, engine::Transform& parent, const glm::vec3& from, int count,
                      float spacing) {
  // A start at z = 10 with count 3 and spacing 2 gives coins at 10, 12 and 14; a count of zero or
  // less gives none.
  std::vector<vec3> at;
  for (int i = 0; i < count; ++i) at.push_back(from + vec3(0.0f, 0.0f, spacing * static_cast<float>(i)));
  Coins(world, parent, at);
}

void CourseKit::Coins(engine::World& world, engine::Transform& parent, const std::vector<glm::vec3>& at) {
  Shapes& shapes = Shapes::Of(world);
  const auto spin = shapes.Controller("coin", CoinSpin);
  const auto model = shapes.SharedModel("coin", [&] {
    auto m = std::make_shared<engine::Model>("Coin");
    m->AddPart(shapes.Cylinder(), vec3(0.0f), {1.0f, 0.8f, 0.12f, 1.0f}, {90.0f, 0.0f, 0.0f}, {0.7f, 0.1f, 0.7f});
    // The inner disc is slightly thicker than the outer one, 0.12 against 0.1, so it stands out on
    // both faces and is not hidden inside.
    m->AddPart(shapes.Cylinder(), vec3(0.0f), {1.0f, 0.92f, 0.4f, 1.0f}, {90.0f, 0.0f, 0.0f}, {0.45f, 0.12f, 0.45f});
    return m;
  });
  // Looked up once per call and stored in the coins, so the HUD must exist before they are laid;
  // otherwise their icon reference is empty.
  const engine::Ref<engine::GameObject> icon = GoldIcon(world);
  const engine::Template flying = FlyingCoin();
  for (const vec3& position : at) {
    engine::GameObject& gold = world.CreateObject("Gold", &parent);
    gold.transform().SetLocalPosition(position);
    auto& sphere = gold.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.6f);
    // The mesh sits on a child so that the spin turns the child alone, while the object with the
    // trigger and the pickup keeps its own transform.
    engine::GameObject& coin = world.CreateObject("Coin", &gold.transform());
    auto& renderer = coin.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(model);
    renderer.SetSharedMaterial(shapes.Plain());
    renderer.SetCastBlobShadow(true);
    coin.AddComponent<engine::Animator>(spin).SetCullingMode(engine::AnimatorCullingMode::CullCompletely);
    auto& pickup = gold.AddComponent<Gold>();
    pickup.uiGold = icon;
    pickup.goldPrefab = flying;
    pickup.pos = kFlyingCoinStart;
    pickup.audioName.assign(std::begin(kCoinSounds), std::end(kCoinSounds));
    // The renderer is on the child, so the pickup on the parent is handed it directly.
    pickup.ms = renderer;
  }
}

engine::GameObject& CourseKit::Hint(engine::World& world, engine::Transform& parent, Animals animal,
                                    const glm::vec3& at) {
  Shapes& shapes = Shapes::Of(world);
  engine::GameObject& hint = world.CreateObject("TutorialHint", &parent);
  hint.transform().SetLocalPosition(at);
  auto& box = hint.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2.0f * kHalfWidth, kGateHeight, 0.5f});
  box.SetCenter({0.0f, kGateBottom + 0.5f * kGateHeight, 0.0f});
  hint.AddComponent<TutorialManager>()._AnimalTutorial = animal;
  // Posts and boards look the same for every animal, so their keys carry no name; the picture
  // comes from the material further down.
  auto posts = shapes.SharedModel("hint/posts", [&] {
    auto m = std::make_shared<engine::Model>("Hint posts");
    for (float x : {-6.4f, 6.4f}) {
      m->AddPart(shapes.Cylinder(), {x, 1.2f, 0.1f}, {0.45f, 0.3f, 0.15f, 1}, vec3(0.0f), {0.18f, 2.4f, 0.18f});
      m->AddPart(shapes.Box(), {x, 3.3f, 0.06f}, {1.0f, 0.75f, 0.1f, 1}, vec3(0.0f), {2.3f, 2.3f, 0.1f});
      // The half turn about z puts the pyramid's tip downwards, as an arrow above the panel.
      m->AddPart(shapes.Pyramid(), {x, 4.85f, 0.06f}, {1.0f, 0.4f, 0.1f, 1}, {0.0f, 45.0f, 180.0f}, {0.6f, 0.5f, 0.6f});
    }
    return m;
  });
  Scenery(world, hint.transform(), "Posts", posts);
  // The board is 2.0 wide in front of a 2.3 panel, which leaves a yellow border of 0.15. Its face
  // is at z = -0.03 and the panel starts at 0.01, so a racer coming along +z sees the picture in
  // front.
  auto board = shapes.SharedModel("hint/boards", [&] {
    auto m = std::make_shared<engine::Model>("Hint boards");
    for (float x : {-6.4f, 6.4f})
      m->AddPart(shapes.Box(), {x, 3.3f, 0.0f}, vec4(1.0f), vec3(0.0f), {2.0f, 2.0f, 0.06f});
    return m;
  });
  const std::string name(AnimalName(animal));
  // One material per animal, keyed by name, so hints for the same animal share it.
  auto face = shapes.SharedMaterial("hint/" + name, [&] {
    auto m = engine::Material::Create("Hint " + name, vec4(1.0f));
    m->SetTexture(engine::Material::kMainTex, shapes.Icon(animal));
    m->SetFloat(engine::Material::kUnlit, 1.0f);
    return m;
  });
  Scenery(world, hint.transform(), "Boards", board, {face});
  // Comes last, once the trigger and both sceneries are in place. The hint is handed back inactive
  // and does nothing until it is activated.
  hint.SetActive(false);
  return hint;
}

// Draws a model without a collider, so racers pass through it. `materials` follow the slot numbers
// used in AddPart; an empty list stands for the one plain material, with which the colours given
// to the parts show.
engine::GameObject& CourseKit::Scenery(engine::World& world, engine::Transform& parent, const std::string& name,
                                       std::shared_ptr<engine::Model> model,
                                       std::vector<std::shared_ptr<engine::Material>> materials) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(std::move(model));
  if (materials.empty()) materials.push_back(Shapes::Of(world).Plain());
  renderer.SetSharedMaterials(std::move(materials));
  renderer.SetReceiveBlobShadows(false);
  return object;
}

}  // namespace content
