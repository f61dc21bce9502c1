/*
 * Dresses a course piece with decorative models and hangs them under the piece through
 * CourseKit::Scenery. Dress picks a maker function by animal and hands it to Shared, which
 * registers a deferred model under the animal's name and the length; the maker later fills that
 * model from its own seeded random stream. Makers work in piece space, with x across the track, y
 * up from the floor and z running from 0 to the length. Vines and Cliff are separate entry points
 * that Dress does not call.
 */
#include "content/course/PieceScenery.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/course/CourseKit.h"
#include "content/models/Shapes.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "racers/AnimalNames.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

constexpr float kSide = 6.6f;  // props stand just outside the side tracks

using Maker = std::function<void(engine::Model&, const Shapes::Solids&, engine::Random&, float length)>;

// The key joins name and length, for example "scenery/Leopard/40.000000", but leaves out the seed
// and the maker. Callers must therefore pass the same seed and maker whenever name and length are
// the same; Dress does so by deriving both from the animal.
std::shared_ptr<engine::Model> Shared(engine::World& world, const std::string& key, float length, uint64_t seed,
                                      const Maker& make) {
  Shapes& shapes = Shapes::Of(world);
  // The inner closure copies the solids, seed, length and maker because it runs after this
  // function has returned, when references to the parameters would dangle.
  return shapes.SharedModel("scenery/" + key + "/" + std::to_string(length), [&] {
    // Built on first draw, which a headless run never does.
    return engine::Model::Deferred(key, [solids = shapes.solids(), seed, length, make](engine::Model& model) {
      engine::Random rng(seed);  // its own stream: the game's draws stay untouched
      make(model, solids, rng, length);
    });
  });
}

// Calls `place(side, z)` every `step` metres on both sides, jittered.
void AlongSides(engine::Random& rng, float length, float step, const std::function<void(float, float)>& place) {
  // One side is finished before the other starts, and `place` usually draws from the same stream,
  // so one more draw in a maker shifts every prop after it. With length 40 and step 7 the first
  // prop lies between z = 1 and 8, gaps are 4.9 to 9.1, and the last stays below 39.
  for (float side : {-1.0f, 1.0f})
    for (float z = 1.0f + rng.Range(0.0f, step); z < length - 1.0f; z += step * rng.Range(0.7f, 1.3f)) place(side, z);
}

void Rocks(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  AlongSides(rng, length, 7.0f, [&](float side, float z) {
    const float r = rng.Range(0.4f, 0.9f);
    m.AddPart(s.sphere, {side * rng.Range(kSide, kSide + 3.0f), 0.25f * r, z}, {0.55f, 0.55f, 0.58f, 1},
              {0, rng.Range(0.0f, 90.0f), 0}, {r * 1.3f, r * 0.8f, r});
  });
}

// The trunk's centre is at half its height h, so its foot meets y = 0 for any h, and the four
// flattened leaves are yawed by 0, 90, 180 and 270 degrees at its top.
void Jungle(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  AlongSides(rng, length, 5.0f, [&](float side, float z) {
    const float x = side * rng.Range(kSide, kSide + 2.5f);
    const float h = rng.Range(2.5f, 4.5f);
    m.AddPart(s.cylinder, {x, 0.5f * h, z}, {0.5f, 0.34f, 0.16f, 1}, {0, 0, side * 6.0f}, {0.3f, h, 0.3f});
    for (int k = 0; k < 4; ++k)
      m.AddPart(s.sphere, {x + side * 0.2f, h, z}, {0.18f, 0.62f, 0.2f, 1}, {0, 90.0f * static_cast<float>(k), 30},
                {2.2f, 0.15f, 0.6f});
    // The bush sits 1.2 m nearer the track than its trunk. With the trunk at least 6.6 m out, the
    // bush's centre comes no closer than 5.4 m to the middle line.
    m.AddPart(s.sphere, {x - side * 1.2f, 0.4f, z + 1.5f}, {0.22f, 0.55f, 0.2f, 1}, vec3(0.0f), {1.4f, 0.9f, 1.2f});
  });
}

// The fence is evenly spaced and takes no random draws; the stream serves just the bales behind
// it.
void Farm(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  for (float side : {-1.0f, 1.0f})
    for (float z = 1.0f; z < length; z += 3.0f) {
      m.AddPart(s.box, {side * kSide, 0.5f, z}, {0.75f, 0.15f, 0.1f, 1}, vec3(0.0f), {0.15f, 1.0f, 0.15f});
      // The 3 m rail is centred half a step past its post, so it reaches exactly to the next one.
      // At length 40 the last post is at z = 37 and its rail ends at 40; changing the step means
      // changing both the offset and the rail length.
      m.AddPart(s.box, {side * kSide, 0.75f, z + 1.5f}, {0.95f, 0.95f, 0.9f, 1}, vec3(0.0f), {0.08f, 0.15f, 3.0f});
    }
  AlongSides(rng, length, 9.0f, [&](float side, float z) {
    m.AddPart(s.cylinder, {side * (kSide + 2.0f), 0.55f, z}, {0.95f, 0.8f, 0.35f, 1}, {0, 0, 90}, {1.1f, 1.4f, 1.1f});
  });
}

// Serves both water pieces: `duck` selects reeds and floating pads every 2.5 m, otherwise rocks
// every 6 m.
void WaterEdges(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length, bool duck) {
  AlongSides(rng, length, duck ? 2.5f : 6.0f, [&](float side, float z) {
    if (duck) {
      // Before the lean is applied, the three reeds reach up to 1.2, 2.0 and 1.6 m. The middle one
      // starts at 0.4 m, which still hides its lower end below the 0.56 m water top that Dress
      // builds.
      for (int k = 0; k < 3; ++k)
        m.AddPart(s.cylinder,
                  {side * (CourseKit::kTrackHalfWidth + 0.4f + 0.25f * k), 0.6f * (1 + k % 2), z + 0.3f * k},
                  {0.35f, 0.6f, 0.2f, 1}, {0, 0, side * 8.0f}, {0.08f, 1.2f + 0.4f * k, 0.08f});
      // At 0.57 with a thickness of 0.03 the pad spans 0.555 to 0.585, so it just breaks the water
      // top at 0.56. Move it together with the water slab.
      m.AddPart(s.cylinder, {side * rng.Range(2.0f, 3.4f), 0.57f, z + 1.0f}, {0.2f, 0.7f, 0.25f, 1}, vec3(0.0f),
                {0.8f, 0.03f, 0.8f});
    } else {
      m.AddPart(s.pyramid, {side * rng.Range(kSide, kSide + 2.0f), 0.3f, z}, {0.5f, 0.6f, 0.68f, 1},
                {0, rng.Range(0.0f, 90.0f), 0}, {1.2f, 1.0f, 1.2f});
    }
  });
}

void Ice(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  AlongSides(rng, length, 4.0f, [&](float side, float z) {
    const float h = rng.Range(0.8f, 2.2f);
    m.AddPart(s.pyramid, {side * rng.Range(kSide, kSide + 2.5f), 0.5f * h, z}, {0.8f, 0.95f, 1.0f, 1},
              {rng.Range(-8.0f, 8.0f), rng.Range(0.0f, 90.0f), 0}, {0.9f, h, 0.9f});
    m.AddPart(s.sphere, {side * (kSide + 1.0f), 0.1f, z + 1.5f}, {0.97f, 0.98f, 1.0f, 1}, vec3(0.0f),
              {2.0f, 0.5f, 1.6f});
  });
}

// Trunks come in facing pairs every 6 m, with each bough midway to the next pair: trunks at z = 2
// and 8 have a bough at 5.
void Forest(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  for (float z = 2.0f; z < length - 1.0f; z += 6.0f) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (kSide - 0.2f);
      m.AddPart(s.cylinder, {x, 4.0f, z}, {0.42f, 0.27f, 0.14f, 1}, vec3(0.0f), {0.8f, 8.0f, 0.8f});
      m.AddPart(s.sphere, {x - side * 0.8f, 8.2f, z}, {0.16f, 0.52f, 0.18f, 1}, vec3(0.0f), {4.2f, 2.2f, 5.0f});
      m.AddPart(s.sphere, {x + side * 0.8f, 7.4f, z + 2.5f}, {0.2f, 0.6f, 0.2f, 1}, vec3(0.0f), {3.0f, 1.8f, 3.0f});
    }
    // A bough across the track, high above the swinging gorillas, with vines hanging from it.
    m.AddPart(s.cylinder, {0, 6.2f, z + 3.0f}, {0.45f, 0.3f, 0.15f, 1}, {0, 0, 90}, {0.35f, 2.0f * kSide, 0.35f});
    // Half the drop is taken off the bough's height, so a vine starts at the bough's axis whatever
    // its length. The longest drop, 1.6, ends at 4.6 m.
    for (float x : {-2.6f, -0.9f, 1.2f, 2.9f}) {
      const float drop = rng.Range(0.8f, 1.6f);
      m.AddPart(s.box, {x, 6.2f - 0.5f * drop, z + 3.0f}, {0.25f, 0.55f, 0.15f, 1}, vec3(0.0f), {0.06f, drop, 0.06f});
    }
  }
}

void Desert(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  AlongSides(rng, length, 6.0f, [&](float side, float z) {
    const float w = rng.Range(3.0f, 5.0f);
    // Centred on the floor, so just the upper half of the dune shows.
    m.AddPart(s.sphere, {side * (kSide + 1.5f), 0.0f, z}, {0.98f, 0.82f, 0.45f, 1}, {0, rng.Range(-20.0f, 20.0f), 0},
              {w, rng.Range(1.2f, 2.4f), w * 1.6f});
    // The coin toss is drawn for each dune, but the cactus position is drawn only when it
    // succeeds, so later dunes depend on earlier results.
    if (rng.Value() < 0.5f) {
      const float x = side * rng.Range(kSide + 3.5f, kSide + 5.0f);
      m.AddPart(s.cylinder, {x, 1.0f, z + 2.0f}, {0.3f, 0.62f, 0.28f, 1}, vec3(0.0f), {0.4f, 2.0f, 0.4f});
      m.AddPart(s.cylinder, {x + 0.35f, 1.3f, z + 2.0f}, {0.3f, 0.62f, 0.28f, 1}, {0, 0, -35}, {0.25f, 0.8f, 0.25f});
    }
  });
}

void Mud(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  // The puddle is 0.01 thick and centred at 0.005, which puts its top just above the floor at y =
  // 0 and keeps the two surfaces from flickering.
  for (float z = 3.0f; z < length - 2.0f; z += rng.Range(3.0f, 6.0f))
    m.AddPart(s.cylinder, {rng.Range(-3.0f, 3.0f), 0.005f, z}, {0.24f, 0.15f, 0.08f, 1}, vec3(0.0f),
              {rng.Range(1.0f, 2.2f), 0.01f, rng.Range(0.8f, 1.6f)});
  AlongSides(rng, length, 5.0f, [&](float side, float z) {
    m.AddPart(s.box, {side * kSide, 0.45f, z}, {0.5f, 0.35f, 0.2f, 1}, {0, 0, side * rng.Range(-10.0f, 10.0f)},
              {0.18f, 0.9f, 0.18f});
  });
}

void ShellZone(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  AlongSides(rng, length, 6.0f, [&](float side, float z) {
    const float r = rng.Range(1.0f, 1.8f);
    m.AddPart(s.sphere, {side * (kSide + 1.0f), 0.0f, z}, {0.15f, 0.55f, 0.48f, 1}, vec3(0.0f), {2 * r, r, 2.2f * r});
    // The disc is 2.1r by 2.3r under a shell of 2r by 2.2r, leaving a rim of 0.05r around it, or 5
    // cm at r = 1.
    m.AddPart(s.cylinder, {side * (kSide + 1.0f), 0.02f, z}, {0.55f, 0.45f, 0.2f, 1}, vec3(0.0f),
              {2.1f * r, 0.05f, 2.3f * r});
  });
}

// Puffs come in threes, 1.2 m apart along z, a little over halfway down the gap. The loop stops 4
// m before the end, so the third puff's centre stays at least 1.6 m short of it.
void Clouds(engine::Model& m, const Shapes::Solids& s, engine::Random& rng, float length) {
  for (float z = 4.0f; z < length - 4.0f; z += rng.Range(5.0f, 9.0f))
    for (int k = 0; k < 3; ++k)
      m.AddPart(s.sphere,
                {rng.Range(-8.0f, 8.0f), -CourseKit::kGapDepth * 0.55f + rng.Range(-0.5f, 0.5f), z + 1.2f * k},
                {1.0f, 1.0f, 1.0f, 0.85f}, vec3(0.0f), {rng.Range(2.0f, 3.5f), 1.2f, rng.Range(1.8f, 2.8f)});
}

// Draws nothing at random. The walls stop 6 m short of both ends, so the length must exceed 12 for
// them to have a positive size.
void Webs(engine::Model& m, const Shapes::Solids& s, engine::Random&, float length) {
  for (float side : {-1.0f, 1.0f}) {
    m.AddPart(s.box, {side * (kSide + 0.4f), -2.0f, 0.5f * length}, {0.42f, 0.36f, 0.4f, 1}, vec3(0.0f),
              {0.8f, 12.0f, length - 12.0f});
    // Each web is four 4 m strands crossing at their middles, turned by 45 degrees to make eight
    // spokes. The 90 degree yaw lays them along the wall, 0.1 m in front of its inner face at
    // kSide.
    for (float z = 8.0f; z < length - 10.0f; z += 6.0f)
      for (int k = 0; k < 4; ++k)
        m.AddPart(s.box, {side * (kSide - 0.1f), 3.0f, z}, {0.95f, 0.95f, 0.98f, 1},
                  {0, 90, 45.0f * static_cast<float>(k)}, {4.0f, 0.04f, 0.04f});
  }
}

}  // namespace

void PieceScenery::Dress(engine::World& world, engine::Transform& piece, Animals animal, float length) {
  // Animals that share a maker, such as the Leopard and the Snake with Rocks, still get different
  // layouts, because the seed and the key both follow the animal.
  const auto seed = static_cast<uint64_t>(AnimalIndex(animal) + 1);
  const std::string name(AnimalName(animal));
  const auto add = [&](const Maker& make) {
    CourseKit::Scenery(world, piece, "Scenery", Shared(world, name, length, seed, make));
  };
  // There is no default case, so a value outside the list adds no scenery.
  switch (animal) {
    case Animals::Leopard: add(Rocks); break;
    case Animals::Elephant: add(Jungle); break;
    case Animals::Bull: add(Farm); break;
    case Animals::Shark:
    case Animals::Duck: {
      const bool duck = animal == Animals::Duck;
      // `duck` is captured by value because the maker is kept for the deferred build.
      add([duck](engine::Model& m, const Shapes::Solids& s, engine::Random& r, float l) {
        WaterEdges(m, s, r, l, duck);
      });
      Shapes& shapes = Shapes::Of(world);
      // The slab spans y = 0 to 0.56. Its key holds the length alone, so Shark and Duck pieces of
      // equal length can share it.
      auto water = shapes.SharedModel("scenery/water/" + std::to_string(length), [&] {
        auto m = std::make_shared<engine::Model>("Water");
        m->AddPart(shapes.Box(), {0, 0.28f, 0.5f * length}, vec4(1.0f), vec3(0.0f),
                   {2.0f * CourseKit::kTrackHalfWidth, 0.56f, length});
        return m;
      });
      CourseKit::Scenery(world, piece, "Water", water, {CourseKit::Water(world)});
      break;
    }
    case Animals::Penguin: add(Ice); break;
    case Animals::Gorilla: add(Forest); break;
    case Animals::Camel: add(Desert); break;
    case Animals::Pig: add(Mud); break;
    case Animals::Turtle: add(ShellZone); break;
    case Animals::Bird: add(Clouds); break;
    case Animals::Spider: add(Webs); break;
    case Animals::Snake:
    case Animals::Monkey:
    case Animals::Squirrel: add(Rocks); break;
  }
}

// Builds a new model on each call instead of sharing one. The vine cylinders are turned to lie
// along z and centred in the gap; for a gap from 10 to 20 the leaves sit at 12, 15 and 18. The
// posts start 0.2 m below the floor for any height.
void PieceScenery::Vines(engine::World& world, engine::Transform& piece, float z0, float z1, float height) {
  Shapes& shapes = Shapes::Of(world);
  auto model = std::make_shared<engine::Model>("Vines");
  const float length = z1 - z0;
  for (float x : CourseKit::kLaneX) {
    model->AddPart(shapes.Cylinder(), {x, height, z0 + 0.5f * length}, {0.3f, 0.5f, 0.15f, 1}, {90, 0, 0},
                   {0.16f, length, 0.16f});
    for (float z = z0 + 2.0f; z < z1 - 1.0f; z += 3.0f)
      model->AddPart(shapes.Sphere(), {x + 0.1f, height + 0.1f, z}, {0.3f, 0.72f, 0.25f, 1}, {0, 30, 0},
                     {0.35f, 0.06f, 0.2f});
  }
  // The posts the vines are tied to at both lips of the gap.
  for (float z : {z0 - 0.3f, z1 + 0.3f})
    for (float x : CourseKit::kLaneX)
      model->AddPart(shapes.Cylinder(), {x, 0.3f * height, z}, {0.45f, 0.3f, 0.15f, 1}, vec3(0.0f),
                     {0.22f, 0.6f * height + 0.4f, 0.22f});
  CourseKit::Scenery(world, piece, "Vines", std::move(model));
}

// The key holds z but not `rise`, so calls with the same z in one world must use the same rise.
// The rise must also exceed 1, since the slab heights are drawn from 0.5 to rise - 0.5.
void PieceScenery::Cliff(engine::World& world, engine::Transform& piece, float z, float rise) {
  Shapes& shapes = Shapes::Of(world);
  auto model = shapes.SharedModel("scenery/cliff/" + std::to_string(z), [&] {
    auto m = std::make_shared<engine::Model>("Cliff");
    m->AddPart(shapes.Box(), {0, -0.5f * rise, z + 1.0f}, {0.55f, 0.45f, 0.38f, 1}, vec3(0.0f),
               {2.0f * CourseKit::kHalfWidth + 3.0f, rise, 1.96f});
    engine::Random rng(99);
    for (int i = 0; i < 14; ++i)
      m->AddPart(shapes.Box(), {rng.Range(-6.5f, 6.5f), -rng.Range(0.5f, rise - 0.5f), z - 0.02f},
                 {0.48f, 0.38f, 0.32f, 1}, {0, 0, rng.Range(0.0f, 90.0f)}, {rng.Range(0.6f, 1.4f), 0.5f, 0.06f});
    // These strips hang from the plateau edge at y = 0 and stop 1 m above the foot: a rise of 4
    // gives 0 down to -3. They stand slightly in front of the slabs so that they stay visible.
    for (float x : {-4.6f, -1.3f, 1.3f, 4.6f})
      m->AddPart(shapes.Box(), {x, -0.5f * rise + 0.5f, z - 0.05f}, {0.25f, 0.6f, 0.2f, 1}, vec3(0.0f),
                 {0.08f, rise - 1.0f, 0.06f});
    return m;
  });
  CourseKit::Scenery(world, piece, "Cliff", model);
}

}  // namespace content
