/*
 * Dresses the land on both sides of the course with ground, small props and large features that
 * suit an environment. Build turns the tuning's decoration and name into a kind, then creates a
 * row of chunk objects along z whose models Chunk fills in on first draw. Chunk seeds its own
 * random generator from the environment type and the chunk index, so a chunk looks the same in
 * whatever order the chunks are drawn. Painter places single plants and rocks with that same
 * generator, which makes the order of random draws part of the look.
 */
#include "content/course/EnvironmentDecor.h"

#include <functional>
#include <memory>
#include <string>

#include "content/models/Shapes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "flow/EnvironmentTuningTable.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;
using Table = EnvironmentTuningTable;

// Snow, Desert and Meadow are told apart by the environment's name; the other kinds come straight
// from the decoration.
enum class Kind { Snow, Desert, Meadow, Pyramids, Mountains, Trees, Plants, Hills };

constexpr float kNear = 9.0f;  // the nearest a prop's middle stands to the course's
constexpr float kFar = 24.0f;  // where the big features begin
// The ground's width on each side: it starts 6 m from the middle and ends at 96 m.
constexpr float kGroundOut = 90.0f;

// The decoration wins over the name. A plain or unknown decoration falls through to the name
// tests, where "Snow" is looked for before "Desert" and anything else becomes a meadow.
Kind KindOf(const EnvironmentTuning& env) {
  const std::string& d = env.decoration;
  if (d == Table::kPyramids) return Kind::Pyramids;
  if (d == Table::kMountains) return Kind::Mountains;
  if (d == Table::kTrees) return Kind::Trees;
  if (d == Table::kPlants) return Kind::Plants;
  if (d == Table::kHills) return Kind::Hills;
  if (d != Table::kPlain)
    engine::Log::Warning("EnvironmentDecor: unknown decoration '" + d + "' of " + env.name +
                         "; it is dressed as a plain.");
  if (env.name.find("Snow") != std::string::npos) return Kind::Snow;
  if (env.name.find("Desert") != std::string::npos) return Kind::Desert;
  return Kind::Meadow;
}

// Mixes towards black for negative k and towards white otherwise; k belongs in −1 to 1. For
// example, k = −0.35 turns a channel of 0.8 into 0.52, and k = 0.2 turns 0.5 into 0.6. Both
// targets have alpha 1, so a see-through colour becomes more solid.
vec4 Shade(const vec4& c, float k) { return k < 0 ? glm::mix(c, vec4(0, 0, 0, 1), -k) : glm::mix(c, vec4(1.0f), k); }

// Adds whole props to one model. It holds references to the model, solids and generator, so it
// must not outlive the Chunk call that makes it. In its methods, `at` is the prop's foot on the
// ground and h its rough height in metres.
struct Painter {
  engine::Model& m;
  const Shapes::Solids& s;
  engine::Random& rng;
  vec4 color;

  void Pine(const vec3& at, float h, const vec4& needles, bool snowy) {
    m.AddPart(s.cylinder, at + vec3(0, 0.15f * h, 0), {0.4f, 0.26f, 0.14f, 1}, vec3(0.0f),
              {0.25f * h * 0.3f, 0.3f * h, 0.25f * h * 0.3f});
    for (int k = 0; k < 3; ++k) {
      // Each tier sits 0.22 h higher and is 0.12 h narrower than the one below. For h = 4 the
      // centres are at 1.4, 2.28 and 3.16 and the widths are 2, 1.52 and 1.04.
      const float y = (0.35f + 0.22f * k) * h, w = (0.5f - 0.12f * k) * h;
      m.AddPart(s.cone, at + vec3(0, y, 0), needles, vec3(0.0f), {w, 0.35f * h, w});
      if (snowy)
        m.AddPart(s.cone, at + vec3(0, y + 0.1f * h, 0), vec4(0.97f, 0.98f, 1, 1), vec3(0.0f),
                  {0.5f * w, 0.16f * h, 0.5f * w});
    }
  }
  void RoundTree(const vec3& at, float h, const vec4& leaves) {
    m.AddPart(s.cylinder, at + vec3(0, 0.3f * h, 0), {0.42f, 0.28f, 0.15f, 1}, vec3(0.0f),
              {0.12f * h, 0.6f * h, 0.12f * h});
    // The crown reaches down to 0.475 h while the trunk ends at 0.6 h, so the two overlap and no
    // gap shows.
    m.AddPart(s.sphere, at + vec3(0, 0.75f * h, 0), leaves, vec3(0.0f), {0.6f * h, 0.55f * h, 0.6f * h});
    m.AddPart(s.sphere, at + vec3(0.15f * h, 0.62f * h, 0.1f * h), Shade(leaves, -0.15f), vec3(0.0f), vec3(0.4f * h));
  }
  void Palm(const vec3& at, float h) {
    m.AddPart(s.cylinder, at + vec3(0, 0.5f * h, 0), {0.6f, 0.45f, 0.25f, 1}, {0, 0, 5}, {0.25f, h, 0.25f});
    // Five flat leaves, 72° apart, fill the circle. Their size is fixed, so a taller palm gets a
    // longer trunk but no larger crown.
    for (int k = 0; k < 5; ++k)
      m.AddPart(s.sphere, at + vec3(0, h, 0), {0.25f, 0.6f, 0.2f, 1}, {0, 72.0f * k, 25}, {2.4f, 0.1f, 0.5f});
  }
  void Cactus(const vec3& at, float h) {
    const vec4 green{0.3f, 0.6f, 0.3f, 1};
    m.AddPart(s.cylinder, at + vec3(0, 0.5f * h, 0), green, vec3(0.0f), {0.35f, h, 0.35f});
    m.AddPart(s.cylinder, at + vec3(0.35f, 0.6f * h, 0), green, {0, 0, -40}, {0.22f, 0.4f * h, 0.22f});
    m.AddPart(s.cylinder, at + vec3(-0.3f, 0.45f * h, 0), green, {0, 0, 40}, {0.2f, 0.3f * h, 0.2f});
  }
  // The centre at 0.25 r with a height of 0.8 r sinks the rock 0.15 r into the ground. The random
  // turn takes one draw from the shared generator, which the other props here do not do.
  void Rock(const vec3& at, float r, const vec4& c) {
    m.AddPart(s.sphere, at + vec3(0, 0.25f * r, 0), c, {0, rng.Range(0.0f, 90.0f), 0}, {1.3f * r, 0.8f * r, r});
  }
  void Plant(const vec3& at, float h) {
    // Six leaves, 60° apart; k % 3 runs through the shades −0.2, −0.1 and 0 twice. Only the
    // blossom takes the environment's colour.
    for (int k = 0; k < 6; ++k)
      m.AddPart(s.sphere, at + vec3(0, 0.3f * h, 0), Shade({0.25f, 0.62f, 0.25f, 1}, -0.2f + 0.1f * (k % 3)),
                {50, 60.0f * k, 0}, {0.35f * h, 0.05f * h, 0.9f * h});
    m.AddPart(s.cylinder, at + vec3(0, 0.45f * h, 0), {0.3f, 0.55f, 0.2f, 1}, vec3(0.0f),
              {0.08f * h, 0.9f * h, 0.08f * h});
    m.AddPart(s.sphere, at + vec3(0, 0.92f * h, 0), color, vec3(0.0f), vec3(0.3f * h));
  }
};

// One stretch of kChunkLength on both sides, of the environment `type` in `decorationColor`.
void Chunk(engine::Model& model, const Shapes::Solids& solids, PELLORA::EnvironmentType type,
           const vec4& decorationColor, Kind kind, int index) {
  // The type and index make the seed: type index 2 and chunk 5 give 3005. Seeds stay distinct
  // between types as long as there are fewer than 1000 chunks.
  engine::Random rng(static_cast<uint64_t>(1000 * (PELLORA::EnvironmentTypeIndex(type) + 1) + index));
  Painter p{model, solids, rng, decorationColor};
  const float z0 = EnvironmentDecor::kStartZ + EnvironmentDecor::kChunkLength * static_cast<float>(index);
  const float z1 = z0 + EnvironmentDecor::kChunkLength;
  const float zm = 0.5f * (z0 + z1);
  // Mountains and hills keep this pale tint of the decoration colour; the kinds tested below
  // replace it. Snow and sand are fixed colours that ignore the decoration colour.
  vec4 ground = Shade(decorationColor, 0.35f);
  if (kind == Kind::Snow) ground = {0.95f, 0.97f, 1.0f, 1};
  if (kind == Kind::Desert || kind == Kind::Pyramids) ground = {0.96f, 0.84f, 0.55f, 1};
  if (kind == Kind::Meadow) ground = Shade(decorationColor, 0.2f);
  // Red forests grow on green ground; their own colour is in the leaves and blossoms.
  if (kind == Kind::Trees || kind == Kind::Plants) ground = glm::mix(vec4(0.4f, 0.68f, 0.3f, 1), decorationColor, 0.2f);
  for (float side : {-1.0f, 1.0f}) {
    // The ground's top is at −0.05, just under the course floors' y = 0. The extra 0.02 m of
    // length makes neighbouring chunks overlap, so no slit shows between them.
    model.AddPart(solids.box, {side * (6.0f + 0.5f * kGroundOut), -0.55f, zm}, ground, vec3(0.0f),
                  {kGroundOut, 1.0f, EnvironmentDecor::kChunkLength + 0.02f});
    // The row of small props, 9 to 20 m from the middle. Each side draws its own start and steps,
    // so the two sides do not mirror each other.
    for (float z = z0 + rng.Range(0.0f, 6.0f); z < z1; z += rng.Range(5.0f, 9.0f)) {
      const vec3 at{side * rng.Range(kNear, kFar - 4.0f), 0.0f, z};
      switch (kind) {
        case Kind::Snow:
          rng.Value() < 0.6f ? p.Pine(at, rng.Range(2.5f, 4.5f), {0.2f, 0.45f, 0.35f, 1}, true)
                             : p.Rock(at, rng.Range(0.8f, 1.6f), p.color);
          break;
        case Kind::Desert:
          rng.Value() < 0.5f ? p.Cactus(at, rng.Range(1.5f, 3.0f)) : p.Rock(at, rng.Range(0.5f, 1.2f), p.color);
          break;
        case Kind::Meadow:
          rng.Value() < 0.6f ? p.RoundTree(at, rng.Range(3.0f, 5.0f), p.color)
                             : p.Rock(at, rng.Range(0.4f, 0.9f), {0.6f, 0.6f, 0.6f, 1});
          break;
        case Kind::Pyramids: p.Palm(at, rng.Range(3.0f, 4.5f)); break;
        case Kind::Mountains: p.Pine(at, rng.Range(3.0f, 5.0f), Shade(p.color, -0.35f), false); break;
        case Kind::Trees: p.RoundTree(at, rng.Range(4.0f, 7.0f), p.color); break;
        case Kind::Plants: p.Plant(at, rng.Range(1.8f, 3.2f)); break;
        case Kind::Hills: p.Rock(at, rng.Range(0.5f, 1.0f), Shade(p.color, -0.2f)); break;
      }
    }
    // The row of large features, set farther apart and beyond kFar. big is the base size from
    // which each kind takes its own proportions.
    for (float z = z0 + rng.Range(0.0f, 10.0f); z < z1; z += rng.Range(14.0f, 22.0f)) {
      const float big = rng.Range(12.0f, 22.0f);
      const vec3 at{side * (kFar + 0.8f * big + rng.Range(0.0f, 20.0f)), 0.0f, z};  // its foot clear of kFar
      switch (kind) {
        case Kind::Pyramids:
          model.AddPart(solids.pyramid, at + vec3(0, 0.35f * big, 0), p.color, {0, 45, 0},
                        {1.4f * big, 0.7f * big, 1.4f * big});
          break;
        case Kind::Mountains:
          // A cone 1.3 big high centred at half that height stands with its foot at y = 0. Its
          // half-width of 0.8 big equals the share of big in the distance above, so its near edge
          // stays at or beyond kFar.
          model.AddPart(solids.cone, at + vec3(0, 0.5f * big * 1.3f, 0), p.color, vec3(0.0f),
                        {1.6f * big, 1.3f * big, 1.6f * big});
          model.AddPart(solids.cone, at + vec3(0, 1.3f * big * 0.86f, 0), {0.98f, 0.98f, 1, 1}, vec3(0.0f),
                        {0.45f * big, 0.37f * big, 0.45f * big});
          break;
        case Kind::Hills:
          // Centred on y = 0, the sphere shows only its upper half as a dome: big = 20 gives a
          // hill 9 m high. The snow and desert mounds below work the same way.
          model.AddPart(solids.sphere, at, p.color, vec3(0.0f), {2.0f * big, 0.9f * big, 1.6f * big});
          break;
        // The small row's tree again at 0.6 big, so 7.2 to 13.2 m high, and darkened to set it
        // apart from the trees in front.
        case Kind::Trees: p.RoundTree(at, 0.6f * big, Shade(p.color, -0.15f)); break;
        case Kind::Plants: p.Plant(at, 0.35f * big); break;
        case Kind::Snow:
          model.AddPart(solids.sphere, at, p.color, vec3(0.0f), {1.5f * big, 0.5f * big, 1.2f * big});
          break;
        case Kind::Desert: model.AddPart(solids.sphere, at, p.color, vec3(0.0f), {1.8f * big, 0.4f * big, big}); break;
        case Kind::Meadow: p.RoundTree(at, 0.45f * big, Shade(p.color, -0.1f)); break;
      }
    }
  }
}

}  // namespace

// Looks up the type's tuning and hands it to the overload below, which does the building.
engine::GameObject& EnvironmentDecor::Build(engine::World& world, PELLORA::EnvironmentType type,
                                            engine::Transform* parent) {
  return Build(world, Shapes::Of(world).Environment(type), parent);
}

engine::GameObject& EnvironmentDecor::Build(engine::World& world, const EnvironmentTuning& tuning,
                                            engine::Transform* parent) {
  Shapes& shapes = Shapes::Of(world);
  // Worked out once before the loop, so an unknown decoration is logged once per build and not for
  // each chunk.
  const Kind kind = KindOf(tuning);
  engine::GameObject& root = world.CreateObject(tuning.name, parent);
  // Adding 0.5 rounds to the nearest whole number, so a quotient that lands just under one does
  // not lose the last chunk.
  const int chunks = static_cast<int>((kEndZ - kStartZ) / kChunkLength + 0.5f);
  const Shapes::Solids solids = shapes.solids();
  for (int i = 0; i < chunks; ++i) {
    // Built on first draw, which a headless run never does.
    auto model = shapes.SharedModel("decor/" + tuning.name + "/" + tuning.decoration + "/" + std::to_string(i), [&] {
      // The inner function runs long after this loop, so it copies the type, colour, kind, index
      // and solids instead of referring to the tuning or to i.
      return engine::Model::Deferred(tuning.name + " " + std::to_string(i),
                                     [solids, type = tuning.type, color = tuning.decorationColor, kind,
                                      i](engine::Model& model) { Chunk(model, solids, type, color, kind, i); });
    });
    // Chunk objects get no position of their own: Chunk writes each stretch's z into the geometry,
    // and moving the root moves the whole row.
    engine::GameObject& chunk = world.CreateObject("Chunk " + std::to_string(i), &root.transform());
    auto& renderer = chunk.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(std::move(model));
    renderer.SetSharedMaterial(shapes.Plain());
    renderer.SetReceiveBlobShadows(false);
  }
  // Handed back inactive, so the caller must activate it before any of it shows.
  root.SetActive(false);
  return root;
}

}  // namespace content
