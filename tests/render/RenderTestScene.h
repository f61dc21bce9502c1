/*
 * Opens a hidden GL window and fills a world and a HUD draw list with fixed content, so that the
 * same calls give the same scene each time. BuildWorld makes the materials, camera and sun, lets
 * BuildCourse lay the zones from the kZones table, then adds racers, dust and a decal. BuildCourse
 * calls Slab for the ground and Decorate for the props, and both hand their models to AddRenderer,
 * which creates the objects. BuildHud is independent of the world: it computes rectangles from the
 * window size alone and appends them back to front.
 */
#pragma once

// A test scene for the renderer, shared by the render tests and the render benchmark: three
// racers at the start of a course of ten surface zones, a HUD of the fifteen animal buttons and
// a toast label. Header-only so the benchmark can use it without the test program.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/hud/AnimalIcons.h"
#include "content/models/AnimalColors.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ProjectorDecal.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawCommand.h"
#include "tests/support/LogCapture.h"

namespace render_scene {

using engine::Material;
using engine::MeshFactory;
using engine::Model;
using glm::vec3;
using glm::vec4;

// Takes 0xRRGGBB and divides each byte by 255 with no gamma step: 0x8FD3FF gives 143, 211 and 255,
// so about (0.56, 0.83, 1.0). Alpha is separate because the hex value has no byte for it.
inline vec4 Rgb(uint32_t hex, float a = 1.0f) {
  return vec4(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
              static_cast<float>(hex & 0xFF) / 255.0f, a);
}

// Index 0 to 2 is left, middle, right. Racers, climbing trees, logs and turtles all read these
// values, so a changed lane moves them together.
constexpr float kLaneX[3] = {-2.0f, 0.0f, 2.0f};
constexpr float kPieceLength = 7.0f;  // metres along +z
// Slabs are centred on x = 0, so the course reaches 3.3 to each side. The side land and the finish
// posts are placed by that edge with literal numbers and must be changed with it.
constexpr float kCourseWidth = 6.6f;
constexpr float kRacerZ = 3.0f;
inline const vec4 kSky = Rgb(0x8FD3FF);

// Opens a window for a GL test: offscreen when there is no display. False (with the reason)
// when no GL context can be made at all.
inline bool OpenTestWindow(engine::Window& window, std::string& why, int width = 540, int height = 960,
                           int samples = 0) {
  // The last argument 0 keeps a driver the caller has already chosen in the environment. This must
  // run before Open, because SDL reads the variable when its video part starts.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Listens while the window opens, so that the last logged line can serve as the reason for a
  // failure.
  support::LogCapture capture;
  engine::Window::Options o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  o.highDpi = false;
  o.samples = samples;
  const bool ok = window.Open(o);
  // The reason is written only on failure; after a success the caller's string is left as it was.
  // The lines are read before the capture is stopped.
  if (!ok) why = capture.lines().empty() ? "no GL context" : capture.lines().back().text;
  capture.Stop();
  return ok;
}

// One material per kind of surface, shared by the objects that use it. The Zone table points at
// these members, so a surface is chosen by member pointer and not by name.
struct Materials {
  std::shared_ptr<Material> grass, meadow, earth, water, ice, mud, sand, bark, leaves, log, shell, finish, stone;
};

inline Materials MakeMaterials() {
  Materials m;
  using engine::ProceduralTextures;
  // A null texture or a tile size of 0 leaves that property unset, which is how the plain colours
  // such as earth and stone are made.
  auto make = [](const char* name, vec4 color, std::shared_ptr<engine::Texture> tex, float metresPerTile) {
    auto mat = Material::Create(name, color);
    if (tex) mat->SetTexture("_MainTex", std::move(tex));
    if (metresPerTile > 0) mat->SetFloat("_WorldUV", metresPerTile);
    return mat;
  };
  // The patterns run between white and a slightly darker shade because the texture is multiplied
  // with the material colour: white keeps the green as it is and the speckles only dim it.
  m.grass = make("Grass", Rgb(0x74D13E),
                 ProceduralTextures::Speckles(64, vec4(1), vec4(0.82f, 0.9f, 0.78f, 1), 9, 0.05f, 3), 3.0f);
  m.meadow = make("Meadow", Rgb(0x5DB83A),
                  ProceduralTextures::Speckles(64, vec4(1), vec4(0.85f, 0.92f, 0.8f, 1), 6, 0.06f, 8), 4.0f);
  m.earth = make("Earth", Rgb(0xB9794A), nullptr, 0);
  m.water = make("Water", Rgb(0x2FA8F5), ProceduralTextures::Waves(128, vec4(1), vec4(0.78f, 0.93f, 1.0f, 1), 4), 4.0f);
  m.ice = make("Ice", Rgb(0xCDF3FF), ProceduralTextures::Stripes(128, vec4(1), vec4(0.8f, 0.9f, 1.0f, 1), 3), 5.0f);
  m.mud = make("Mud", Rgb(0x8A5A36),
               ProceduralTextures::Speckles(64, vec4(1), vec4(0.72f, 0.66f, 0.62f, 1), 7, 0.08f, 11), 2.5f);
  m.sand = make("Sand", Rgb(0xF7D774),
                ProceduralTextures::Speckles(64, vec4(1), vec4(0.93f, 0.82f, 0.62f, 1), 12, 0.035f, 5), 2.0f);
  m.bark = make("Bark", Rgb(0x9B5E32), ProceduralTextures::Stripes(64, vec4(1), vec4(0.8f, 0.75f, 0.7f, 1), 2), 1.2f);
  m.leaves = make("Leaves", Rgb(0x37B34A), nullptr, 0);
  m.log = make("Trunk", vec4(0.5849056f, 0.323878f, 0.0f, 1.0f), nullptr, 0);
  m.shell = make("Shell", Rgb(0x2E9E5B), nullptr, 0);
  // The material colour is white here so that the checker's own white and dark squares come
  // through unchanged.
  m.finish = make("Finish", vec4(1), ProceduralTextures::Checker(64, vec4(1), Rgb(0x263238), 4), 1.1f);
  m.stone = make("Stone", Rgb(0xA7B1BD), nullptr, 0);
  return m;
}

// Names may repeat; the scene has many objects called "Turtle" or "Side tree". The material may be
// null, which callers use for models whose colours come from their part tints. The returned
// component belongs to the world's object, so the reference must not outlive the world.
inline engine::MeshRenderer& AddRenderer(engine::World& w, const std::string& name, std::shared_ptr<Model> model,
                                         std::shared_ptr<Material> mat, vec3 pos, vec3 euler = vec3(0)) {
  auto& go = w.CreateObject(name);
  go.transform().SetPosition(pos);
  go.transform().SetEulerAngles(euler);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.SetModel(std::move(model));
  r.SetSharedMaterial(std::move(mat));
  return r;
}

// The box is centred on the object's position, so callers place it at half its height above the
// level where it should stand.
inline std::shared_ptr<Model> BoxModel(vec3 size, vec4 tint = vec4(1)) {
  auto m = std::make_shared<Model>("Box");
  m->AddPart(MeshFactory::Box(size), vec3(0), tint);
  return m;
}

// A zone slab: surface layer on a block of earth, so gaps show cliffs.
inline void Slab(engine::World& w, const Materials& m, const std::string& name, std::shared_ptr<Material> top, float z0,
                 float length, float topY = 0.0f) {
  const float zc = z0 + length * 0.5f;
  // The two boxes meet without overlapping. With topY = 0 the surface layer spans -0.4 to 0 and
  // the earth -1.6 to -0.4; a lower topY moves both down together.
  AddRenderer(w, name, BoxModel({kCourseWidth, 0.4f, length}), std::move(top), {0, topY - 0.2f, zc});
  AddRenderer(w, name + " earth", BoxModel({kCourseWidth, 1.2f, length}), m.earth, {0, topY - 1.0f, zc});
}

// Sizes are shares of the height, so a tree keeps its proportions along the height while its
// thickness stays fixed. The trunk is placed at half its own length, 0.225 being half of 0.45.
inline std::shared_ptr<Model> TreeModel(float height) {
  auto t = std::make_shared<Model>("Tree");
  t->AddPart(MeshFactory::Cylinder(0.22f, height * 0.45f, 7), {0, height * 0.225f, 0}, Rgb(0x8D5524));
  t->AddPart(MeshFactory::Cone(1.1f, height * 0.5f, 7), {0, height * 0.55f, 0}, Rgb(0x2FA84F));
  t->AddPart(MeshFactory::Cone(0.8f, height * 0.4f, 7), {0, height * 0.8f, 0}, Rgb(0x45C262));
  return t;
}

// Chooses props by comparing the zone's name. Names without a branch, such as Ground, Water, Ice
// and Mud, add nothing, so a misspelt name silently gives a bare zone.
inline void Decorate(engine::World& w, const Materials& m, const std::string& zone, float z0) {
  const float mid = z0 + kPieceLength * 0.5f;
  if (zone == "Desert") {
    for (float x : {-2.8f, 2.9f}) {
      auto cactus = std::make_shared<Model>("Cactus");
      cactus->AddPart(MeshFactory::Capsule(0.25f, 1.6f, 8, 2), {0, 0.8f, 0}, Rgb(0x2E9E5B));
      cactus->AddPart(MeshFactory::Capsule(0.15f, 0.8f, 8, 2), {0.35f, 1.0f, 0}, Rgb(0x2E9E5B), {0, 0, -50});
      // The height 0.05 equals the desert's topY. Adding half of x staggers the pair along the
      // course: 1.4 before the middle on the left and 1.45 after it on the right.
      AddRenderer(w, "Cactus", cactus, nullptr, {x, 0.05f, mid + x * 0.5f});
    }
  } else if (zone == "Air") {
    for (int i = 0; i < 3; ++i) {
      auto cloud = std::make_shared<Model>("Cloud");
      cloud->AddPart(MeshFactory::Sphere(1.0f, 8, 5), {0, 0, 0}, vec4(1), {0, 0, 0}, {1.6f, 0.6f, 1.0f});
      cloud->AddPart(MeshFactory::Sphere(0.8f, 8, 5), {1.1f, 0.1f, 0.3f}, vec4(1), {0, 0, 0}, {1.2f, 0.5f, 1.0f});
      auto mat = Material::Create("Cloud", vec4(1));
      mat->SetFloat("_Unlit", 1);
      // The clouds lie down in the gap at y = -2.2, stepping right and forward: x is -2.2, -0.2
      // and 1.8, while z runs from 1.5 before the middle to 0.9 after it.
      AddRenderer(w, "Cloud", cloud, mat, {-2.2f + 2.0f * static_cast<float>(i), -2.2f, mid - 1.5f + i * 1.2f});
    }
  } else if (zone == "Tree") {
    for (float x : kLaneX) {
      auto trunk = std::make_shared<Model>("Climb tree");
      trunk->AddPart(MeshFactory::Cylinder(0.6f, 3.6f, 9), {0, 1.8f, 0});
      AddRenderer(w, "Tree trunk", trunk, m.bark, {x, 0, mid});
      auto crown = std::make_shared<Model>("Crown");
      crown->AddPart(MeshFactory::Sphere(1.2f, 9, 6), {0, 0, 0}, vec4(1), {0, 0, 0}, {1.0f, 0.8f, 1.0f});
      // This tint is multiplied with the leaf material, unlike the white tint of the first ball,
      // so the crown shows two shades from one material.
      crown->AddPart(MeshFactory::Sphere(0.8f, 8, 5), {0.6f, 0.4f, -0.3f}, Rgb(0xC8FFC0));
      AddRenderer(w, "Tree crown", crown, m.leaves, {x, 4.0f, mid});
    }
  } else if (zone == "Trunk") {
    for (float x : kLaneX) {
      auto log = std::make_shared<Model>("Log");
      // Turning the cylinder 90 degrees about x lays it along the course. The extra 0.6 makes it
      // overlap the neighbouring zones by 0.3 at each end, so no slit shows at the joins.
      log->AddPart(MeshFactory::Cylinder(0.45f, kPieceLength + 0.6f, 10), {0, 0, 0}, vec4(1), {90, 0, 0});
      AddRenderer(w, "Trunk bridge", log, m.log, {x, -0.2f, mid});
    }
  } else if (zone == "Turtle") {
    for (int i = 0; i < 2; ++i) {
      for (float x : kLaneX) {
        auto turtle = std::make_shared<Model>("Turtle");
        turtle->AddPart(MeshFactory::Sphere(1.0f, 9, 6), {0, 0, 0}, vec4(1), {0, 0, 0}, {0.9f, 0.35f, 1.1f});
        turtle->AddPart(MeshFactory::Sphere(0.3f, 6, 4), {0, 0, 1.15f}, Rgb(0xA5D65B));
        // Gives two rows, at 1.8 and 5.0 into the zone. The centre is only 0.05 above the water's
        // topY of -0.5, so the lower part of each shell is under water.
        AddRenderer(w, "Turtle", turtle, m.shell, {x, -0.45f, z0 + 1.8f + static_cast<float>(i) * 3.2f});
      }
    }
  } else if (zone == "Finish") {
    // The strip is 0.05 thick and centred at 0.03, so its underside is 0.005 above the grass.
    // Without that lift, coplanar faces could flicker.
    AddRenderer(w, "Finish line", BoxModel({kCourseWidth, 0.05f, 1.2f}), m.finish, {0, 0.03f, z0 + 2.0f});
    // A post 0.3 wide at 3.5 starts at 3.35, just outside the course edge at 3.3. The banner's
    // width of 7.3 reaches the outer faces of both posts at 3.65.
    for (float x : {-3.5f, 3.5f})
      AddRenderer(w, "Finish post", BoxModel({0.3f, 3.2f, 0.3f}), m.stone, {x, 1.6f, z0 + 2});
    AddRenderer(w, "Finish banner", BoxModel({7.3f, 0.7f, 0.15f}, Rgb(0xFF4D6D)), nullptr, {0, 3.0f, z0 + 2.0f});
  }
}

// The ten zones along +z from z = 0, in this order (the tall trees last so they hide nothing).
struct Zone {
  // Serves both as the object's name and as the key that Decorate compares, so renaming a zone
  // here also drops its props unless the branch is renamed too.
  const char* name;
  std::shared_ptr<Material> Materials::*surface;  // nullptr: a gap
  // Height of the walking surface. Water zones lie lower, which lets logs and turtles stand out
  // above them.
  float topY;
};
// The index decides the place: zone i covers i * 7 to i * 7 + 7. BuildWorld puts its splash by the
// index of Mud, 4, so reordering the table means changing that position as well.
inline const Zone kZones[10] = {
    {"Ground", &Materials::grass, 0.0f}, {"Water", &Materials::water, -0.25f}, {"Air", nullptr, 0.0f},
    {"Ice", &Materials::ice, 0.02f},     {"Mud", &Materials::mud, -0.05f},     {"Desert", &Materials::sand, 0.05f},
    {"Trunk", &Materials::water, -0.6f}, {"Turtle", &Materials::water, -0.5f}, {"Tree", &Materials::grass, 0.0f},
    {"Finish", &Materials::grass, 0.0f},
};

inline void BuildCourse(engine::World& w, const Materials& m) {
  Slab(w, m, "Start", m.grass, -12.0f, 12.0f);  // under the racers and behind them
  for (int i = 0; i < 10; ++i) {
    const Zone& zone = kZones[i];
    const float z0 = static_cast<float>(i) * kPieceLength;
    // A gap gets no slab but is still decorated below, which is what puts the clouds into Air.
    if (zone.surface) Slab(w, m, zone.name, m.*zone.surface, z0, kPieceLength, zone.topY);
    Decorate(w, m, zone.name, z0);
  }
  Slab(w, m, "After finish", m.grass, 10 * kPieceLength, 30.0f);

  // The land on both sides, lower, with trees.
  for (float side : {-1.0f, 1.0f}) {
    // The inner edge is at 18.3 - 15 = 3.3, flush with the course. The top is at -1.7 + 0.5 =
    // -1.2, the height at which the side trees are planted.
    AddRenderer(w, "Side land", BoxModel({30.0f, 1.0f, 180.0f}), m.meadow, {side * 18.3f, -1.7f, 70.0f});
    for (int i = 0; i < 14; ++i) {
      float zz = -6.0f + static_cast<float>(i) * 9.0f + (side > 0 ? 4.0f : 0.0f);
      // The remainders vary place and size without a random source, so pictures can be compared
      // between runs. For i = 1, 7 % 5 = 2 gives a distance of 7.6, and 3 % 4 = 3 gives a height
      // of 4.8.
      float x = side * (5.8f + static_cast<float>((i * 7) % 5) * 0.9f);
      AddRenderer(w, "Side tree", TreeModel(3.0f + static_cast<float>((i * 3) % 4) * 0.6f), nullptr, {x, -1.2f, zz},
                  {0, static_cast<float>(i) * 37.0f, 0});
    }
  }
}

// The racers are built facing +z with their feet near y = 0, so they can be placed at ground
// height without a turn. Here the capsule is laid along z, with the head in front and the tail
// behind.
inline std::shared_ptr<Model> Leopard() {
  auto a = std::make_shared<Model>("Leopard");
  const vec4 fur = Rgb(0xF6A623), spot = Rgb(0x6B3A12), cream = Rgb(0xFFF1D6);
  a->AddPart(MeshFactory::Capsule(0.32f, 1.5f, 10, 3), {0, 0.75f, 0}, fur, {90, 0, 0});
  a->AddPart(MeshFactory::Sphere(0.3f, 10, 6), {0, 1.05f, 0.75f}, fur);
  a->AddPart(MeshFactory::Sphere(0.15f, 8, 5), {0, 0.97f, 1.0f}, cream);
  for (float x : {-0.16f, 0.16f}) a->AddPart(MeshFactory::Cone(0.09f, 0.2f, 6), {x, 1.35f, 0.72f}, fur);
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.45f, 0.45f}) a->AddPart(MeshFactory::Cylinder(0.09f, 0.6f, 6), {x, 0.3f, z}, fur);
  a->AddPart(MeshFactory::Cylinder(0.06f, 0.8f, 6), {0, 0.95f, -0.95f}, fur, {-50, 0, 0});
  for (vec3 s : {vec3(0.2f, 0.98f, 0.1f), vec3(-0.18f, 1.0f, -0.3f), vec3(0.05f, 1.07f, -0.05f)})
    a->AddPart(MeshFactory::Sphere(0.08f, 6, 4), s, spot);
  return a;
}

inline std::shared_ptr<Model> Elephant() {
  auto a = std::make_shared<Model>("Elephant");
  const vec4 skin = Rgb(0x8E9AAF), ear = Rgb(0xA9B4C8);
  a->AddPart(MeshFactory::Sphere(0.6f, 10, 7), {0, 1.1f, 0}, skin, {0, 0, 0}, {1.0f, 0.9f, 1.35f});
  a->AddPart(MeshFactory::Sphere(0.42f, 10, 6), {0, 1.45f, 0.85f}, skin);
  a->AddPart(MeshFactory::Cylinder(0.12f, 0.8f, 7), {0, 1.05f, 1.22f}, skin, {20, 0, 0});
  // The quarter turn about z points the flat faces of these thin cylinders sideways, which makes
  // round ears.
  for (float x : {-0.45f, 0.45f}) a->AddPart(MeshFactory::Cylinder(0.36f, 0.08f, 10), {x, 1.5f, 0.7f}, ear, {0, 0, 90});
  for (float x : {-0.3f, 0.3f})
    for (float z : {-0.45f, 0.45f}) a->AddPart(MeshFactory::Cylinder(0.16f, 0.7f, 7), {x, 0.35f, z}, skin);
  return a;
}

inline std::shared_ptr<Model> Penguin() {
  auto a = std::make_shared<Model>("Penguin");
  const vec4 black = Rgb(0x263238), orange = Rgb(0xFF9800);
  a->AddPart(MeshFactory::Capsule(0.38f, 1.5f, 10, 3), {0, 0.8f, 0}, black);
  // The white ball sits 0.14 forward of the black body, so it shows as a belly from the front but
  // not as a patch on the back.
  a->AddPart(MeshFactory::Sphere(0.32f, 10, 6), {0, 0.7f, 0.14f}, vec4(1), {0, 0, 0}, {1.0f, 1.45f, 0.8f});
  a->AddPart(MeshFactory::Cone(0.09f, 0.28f, 6), {0, 1.25f, 0.42f}, orange, {90, 0, 0});
  for (float x : {-0.14f, 0.14f}) {
    a->AddPart(MeshFactory::Sphere(0.07f, 6, 4), {x, 1.35f, 0.3f}, vec4(1));
    a->AddPart(MeshFactory::Box({0.18f, 0.06f, 0.3f}), {x, 0.04f, 0.1f}, orange);
    // Tripling x moves the wings out to 0.42, and the sign of x mirrors their tilt.
    a->AddPart(MeshFactory::Box({0.07f, 0.6f, 0.25f}), {x * 3.0f, 0.85f, 0}, black, {0, 0, x > 0 ? 20.f : -20.f});
  }
  return a;
}

// The world of the test scene; `racerModels` gets the three racers (left, middle, right).
inline void BuildWorld(engine::World& w, std::vector<engine::MeshRenderer*>* racers = nullptr) {
  Materials m = MakeMaterials();
  auto& cam = w.CreateObject("Camera");
  // From height 8.5, a pitch of 31 degrees meets the ground about 14.1 ahead, near z = 6.6. That
  // puts the racers at z = 3 below the picture's centre and the course above it.
  cam.transform().SetPosition({0.0f, 8.5f, -7.5f});
  cam.transform().SetEulerAngles({31.0f, 0.0f, 0.0f});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.backgroundColor = kSky;
  auto& sun = w.CreateObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
  sun.AddComponent<engine::Light>();

  BuildCourse(w, m);
  const std::shared_ptr<Model> models[3] = {Leopard(), Elephant(), Penguin()};
  const char* names[3] = {"Leopard racer", "Elephant racer", "Penguin racer"};
  // Models, names and lanes are matched by index, so the three arrays must keep the same order.
  for (int i = 0; i < 3; ++i) {
    auto& r = AddRenderer(w, names[i], models[i], nullptr, {kLaneX[i], 0.0f, kRacerZ});
    r.SetCastBlobShadow(true);
    // Keeps blob shadows, the racer's own included, on the course and off the animals.
    r.SetReceiveBlobShadows(false);
    if (racers) racers->push_back(&r);
  }
  // Dust behind the middle racer, and a splash decal in the mud.
  auto& dust = w.CreateObject("Dust");
  dust.transform().SetPosition({kLaneX[1], 0.2f, kRacerZ - 0.9f});
  auto& fx = dust.AddComponent<engine::ParticleEffect>();
  fx.settings.loop = true;
  fx.settings.duration = 0.2f;
  fx.settings.count = 6;
  fx.settings.lifetime = 0.7f;
  fx.settings.speedMin = 0.6f;
  fx.settings.speedMax = 1.4f;
  fx.settings.gravity = 0.1f;
  fx.settings.direction = {0, 1, -1};
  fx.settings.startColor = Rgb(0xFFF4D6, 0.9f);
  // Uses the start colour with alpha 0, so the dust fades away without changing hue.
  fx.settings.endColor = Rgb(0xFFF4D6, 0.0f);
  auto& splash = w.CreateObject("Splash");
  splash.transform().SetPosition({1.2f, 2.0f, 4 * kPieceLength + 3.0f});  // on the mud
  auto& decal = splash.AddComponent<engine::ProjectorDecal>();
  // This is half the side of the square. Around x = 1.2 and z = 31 it covers -0.4 to 2.8 and 29.4
  // to 32.6, inside the mud zone's 28 to 35.
  decal.orthographicSize = 1.6f;
  auto splat = Material::Create("Splash", Rgb(0x5A3820, 0.85f));
  splat->SetTexture("_ShadowTex", engine::ProceduralTextures::Splat(128, 4));
  decal.SetMaterial(splat);
}

// The HUD: fifteen animal buttons in three rows of five across the bottom, a gold counter at the
// top, and a toast panel in the middle with the label "金币不够" (left out with withLabel false).
struct Hud {
  engine::UiDrawList list;
  std::vector<engine::UiDrawCommand> buttons;  // in animal order
  engine::UiDrawCommand label;
};

inline vec4 ButtonColor(const vec4& animal) {
  // Mixes 70 percent white with 30 percent of the animal's colour, so even black becomes a light
  // 0.7 grey behind the icon. The second half replaces whatever alpha the mix gave with 1.
  return glm::mix(vec4(1.0f), animal, 0.3f) * vec4(1, 1, 1, 0) + vec4(0, 0, 0, 1);
}

inline Hud BuildHud(glm::vec2 window, bool withLabel = true) {
  using engine::UiDrawCommand;
  Hud hud;
  // Sizes follow the width only: a window 1080 wide doubles them. The height only positions the
  // gold bar and the toast. Y grows upwards from the bottom edge.
  const float scale = window.x / 540.0f;
  const float size = 92.0f * scale, gap = 10.0f * scale;
  const float left = (window.x - (5 * size + 4 * gap)) * 0.5f;
  const auto& animals = content::AnimalIcons::Names();
  const auto colors = content::AnimalColors::Load();
  UiDrawCommand tray;
  tray.sprite = "panel";
  tray.min = {left - gap, 12.0f * scale};
  // Four gaps for three rows: two between them and one each above and below. At width 540 the tray
  // runs from 10 to 530 across and from 12 to 328 upwards.
  tray.max = {window.x - left + gap, 12.0f * scale + 3 * size + 4 * gap};
  tray.color = vec4(0.1f, 0.2f, 0.35f, 0.45f);
  hud.list.push_back(tray);
  for (int i = 0; i < 15; ++i) {
    // Y grows upwards, so the row is reversed to put the first five animals on top. Button 7 gets
    // row 1 and column 2, and at width 540 its corner is (224, 124).
    const int row = 2 - i / 5, col = i % 5;
    UiDrawCommand b;
    b.sprite = "button";
    b.min = {left + static_cast<float>(col) * (size + gap),
             12.0f * scale + gap + static_cast<float>(row) * (size + gap)};
    b.max = b.min + glm::vec2(size);
    // The colours and the icon names are read with the same index, so both lists need at least
    // fifteen entries in the same animal order.
    b.color = ButtonColor(colors[static_cast<size_t>(i)]);
    hud.list.push_back(b);
    hud.buttons.push_back(b);
    UiDrawCommand icon;
    icon.sprite = animals[static_cast<size_t>(i)];
    // The insets add up to 0.32 of the size in both directions, so the icon stays square at 0.68
    // of the button. The larger bottom inset shifts it slightly upwards.
    icon.min = b.min + glm::vec2(size * 0.16f, size * 0.2f);
    icon.max = b.max - glm::vec2(size * 0.16f, size * 0.12f);
    hud.list.push_back(icon);
  }
  UiDrawCommand bar;
  bar.sprite = "panel";
  bar.min = {window.x - 200 * scale, window.y - 64 * scale};
  bar.max = {window.x - 16 * scale, window.y - 16 * scale};
  bar.color = vec4(0.1f, 0.2f, 0.35f, 0.55f);
  hud.list.push_back(bar);
  UiDrawCommand coin;
  coin.sprite = "coin";
  // An inset of 6 and a size of 36 fill the bar's height of 48 with 6 left over, which centres the
  // coin vertically.
  coin.min = bar.min + glm::vec2(6 * scale);
  coin.max = coin.min + glm::vec2(36 * scale);
  hud.list.push_back(coin);
  UiDrawCommand gold;
  gold.kind = UiDrawCommand::Kind::Text;
  gold.text = "1200";
  gold.fontSize = 30 * scale;
  gold.bold = true;
  gold.min = {coin.max.x + 8 * scale, bar.min.y};
  gold.max = bar.max - glm::vec2(12 * scale, 0);
  gold.align = engine::UiTextAlign::Right;
  gold.color = vec4(1.0f);
  hud.list.push_back(gold);

  UiDrawCommand toast;
  toast.sprite = "panel";
  toast.min = {window.x * 0.5f - 150 * scale, window.y * 0.7f};
  toast.max = {window.x * 0.5f + 150 * scale, window.y * 0.7f + 80 * scale};
  toast.color = vec4(0.12f, 0.12f, 0.2f, 0.78f);
  hud.list.push_back(toast);
  // The label is filled in even when it is left out of the list, so a caller can still find its
  // text and rectangle.
  hud.label.kind = UiDrawCommand::Kind::Text;
  hud.label.text = "金币不够";
  hud.label.fontSize = 44 * scale;
  hud.label.bold = true;
  hud.label.min = toast.min;
  hud.label.max = toast.max;
  hud.label.color = vec4(1.0f, 1.0f, 1.0f, 1.0f);
  if (withLabel) hud.list.push_back(hud.label);
  return hud;
}

}  // namespace render_scene
