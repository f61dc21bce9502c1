/*
 * Assembles the three racers at the start line from code instead of a stored scene. Build makes
 * the player, then calls BuildRival twice. Both kinds of racer pass through the same steps for
 * forms, body, marker and effects, in that order, and a rival gets its skins on top. The skins
 * step reads the form list that the forms step filled, so it has to come last. Where the form
 * table is absent, plain constants at the top take its place.
 */
#include "content/RacerBuilder.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "care/UpgradeManager.h"
#include "content/RivalTuningTable.h"
#include "content/course/LandingSplash.h"
#include "content/course/SplashSpawner.h"
#include "content/models/AnimalModels.h"
#include "content/models/AnimalRigs.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/FormTuningTable.h"
#include "racers/Player.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

// A form without authored tuning: the Leopard's running speeds at scale 1.
constexpr float kPlainSpeed = 12.0f;
constexpr float kPlainSlowSpeed = 5.0f;
constexpr float kPlainMarkerHeight = 2.4f;
constexpr glm::vec4 kPlainTint{0.1f, 0.55f, 1.0f, 1.0f};
// The two rival tints are picked by index in TintOf: 1 takes the red, any other index the green.
constexpr glm::vec4 kPlainRival1Tint{1.0f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 kPlainRival2Tint{0.2f, 0.85f, 0.3f, 1.0f};
constexpr float kLowSnakeHeight =
    racer_measures::kLowSnakeHeight;  // the Snake's ride height until an air gate says more

// One particle effect of the racer: where it sits on the racer, how it looks, which field holds it.
struct EffectSpec {
  const char* name;
  // A pointer to a member of Character, so one table row can name the field to fill on the player
  // and on a rival alike.
  engine::Ref<engine::ParticleEffect> Character::*field;
  glm::vec3 at;
  bool loop;
  int count;
  float lifetime;
  float speedMin, speedMax;
  float gravity;
  float spread;
  // Need not have length 1: the ice spray's {0, 0.5, -1} is about 1.12 long and is handed on as it
  // stands.
  glm::vec3 direction;
  float startSize, endSize;
  // Colour at birth; BuildEffects derives the end colour from it.
  glm::vec4 color;
};

// Positions are local to the racer. The two one-shot effects sit on its axis, while the three
// looping ones start at z -0.5 or -0.6, behind it. A new row is picked up by the loop in
// BuildEffects without further code, but needs a matching field in Character.
const EffectSpec kEffects[] = {
    // A puff around the whole body at every switch.
    {"transformParticle",
     &Character::transformParticle,
     {0.0f, 1.0f, 0.0f},
     false,
     30,
     0.6f,
     2.0f,
     4.0f,
     0.0f,
     180.0f,
     {0.0f, 1.0f, 0.0f},
     0.45f,
     0.05f,
     {1.0f, 1.0f, 1.0f, 1.0f}},
    // A splash thrown up by a switch in water.
    {"transformInWaterParticles",
     &Character::transformInWaterParticles,
     {0.0f, 0.2f, 0.0f},
     false,
     40,
     0.8f,
     3.0f,
     6.0f,
     1.2f,
     30.0f,
     {0.0f, 1.0f, 0.0f},
     0.3f,
     0.1f,
     {0.55f, 0.8f, 1.0f, 0.9f}},
    // Spray behind a sliding or swimming penguin, and clumps behind a racer in mud.
    {"penguinIceEffect",
     &Character::penguinIceEffect,
     {0.0f, 0.1f, -0.6f},
     true,
     4,
     0.5f,
     1.0f,
     2.0f,
     0.5f,
     40.0f,
     {0.0f, 0.5f, -1.0f},
     0.2f,
     0.05f,
     {0.85f, 0.95f, 1.0f, 1.0f}},
    {"penguinWaterEffect",
     &Character::penguinWaterEffect,
     {0.0f, 0.2f, -0.5f},
     true,
     6,
     0.5f,
     2.0f,
     3.0f,
     0.8f,
     40.0f,
     {0.0f, 0.6f, -1.0f},
     0.25f,
     0.08f,
     {0.6f, 0.85f, 1.0f, 0.9f}},
    {"mudParticles",
     &Character::mudParticles,
     {0.0f, 0.15f, -0.5f},
     true,
     4,
     0.6f,
     1.5f,
     3.0f,
     1.5f,
     35.0f,
     {0.0f, 1.0f, -0.6f},
     0.25f,
     0.1f,
     {0.42f, 0.27f, 0.12f, 1.0f}},
};
// Written as the duration of all five effects, the one-shot ones included.
constexpr float kLoopBurstSeconds = 0.12f;

// Finds the authored row of one racer; the first match wins. For the player the index is ignored,
// so callers may pass 0. Null means there is no table or no such row, and both callers then fall
// back to a plain value.
const RacerTuning* RacerOf(const FormTuningTable* forms, CharacterType type, int enemyIndex) {
  if (forms)
    for (const RacerTuning& r : forms->racers())
      if (r.type == type && (type == CharacterType::player || r.enemyIndex == enemyIndex)) return &r;
  return nullptr;
}

glm::vec4 TintOf(const FormTuningTable* forms, CharacterType type, int enemyIndex) {
  const RacerTuning* r = RacerOf(forms, type, enemyIndex);
  if (r) return r->tint;
  if (type == CharacterType::player) return kPlainTint;
  return enemyIndex == 1 ? kPlainRival1Tint : kPlainRival2Tint;
}

// Separate from the forms' own speeds: this is the value the racer holds before any form's speed
// is applied here. Without a row it is 12, the same as a plain form's defaultSpeed.
float StartSpeedOf(const FormTuningTable* forms, CharacterType type, int enemyIndex) {
  const RacerTuning* r = RacerOf(forms, type, enemyIndex);
  return r ? r->startSpeed : kPlainSpeed;
}

// A rival's marker floats above the tallest form; it does not follow the form as the player's does.
constexpr float kRivalMarkerHeight = 4.2f;
// The crown that a rival's animal wears from the skin table's level on.
constexpr float kCrownRadius = 0.16f;
constexpr float kCrownHeight = 0.22f;

}  // namespace

// The order of steps matters. The trunk material and template are moved into the player first, so
// the rivals must be given the player's copies, not the parameters. The start object must exist
// before the rivals, which take it as their respawn point too.
RacerBuilder::Parts RacerBuilder::Build(engine::World& world, const HudHandles& hud, const FormTuningTable* forms,
                                        std::shared_ptr<engine::Material> trunkMaterial, engine::Template trunkPrefab) {
  engine::GameObject& racer = world.CreateObject(std::string(racer_tags::kPlayer));
  racer.SetTag(std::string(racer_tags::kPlayer));
  racer.transform().SetPosition(kPlayerStart);
  Player& player = racer.AddComponent<Player>();
  player._CharacterType = CharacterType::player;
  // The 0 is only a filler, as the player's row is found by type alone.
  player.speed = StartSpeedOf(forms, CharacterType::player, 0);
  player.snakeHeight = kLowSnakeHeight;
  player.handImage = hud.handImage;
  player.huntingText = hud.huntingText;
  player.joystick = hud.joystick;
  player.sensitivity = kSensitivity;
  // Set to the same value as the line above, so the current and the default sensitivity agree at
  // the start.
  player.defaultSensitivity = kSensitivity;
  // The distance of the outer lanes from the middle, 2.5, taken as a positive number from the left
  // lane's -2.5.
  player.limit = std::abs(kRival1X);
  // After these two moves the parameters are spent; code further down reads the player's fields
  // instead.
  player.trunkMaterial = std::move(trunkMaterial);
  player.trunkPrefab = std::move(trunkPrefab);

  // Comes before the other build steps so that "Forms" becomes the racer's first child.
  BuildForms(world, player, forms);
  BuildBody(world, player);
  // One marker height per form, in Animals order, so that a form's index finds its height. Cleared
  // first so that entries left in the list cannot shift the indices.
  player.pos.clear();
  for (int i = 0; i < kAnimalCount; ++i)
    player.pos.push_back(forms ? (*forms)[static_cast<Animals>(i)].pos : kPlainMarkerHeight);
  // The marker starts at the height of entry 0. The test for an empty list covers the read of that
  // entry.
  engine::GameObject& marker = BuildMarker(world, player, player.pos.empty() ? kPlainMarkerHeight : player.pos[0],
                                           TintOf(forms, CharacterType::player, 0));
  player.playerTag = marker;
  BuildEffects(world, player);

  // Where a fallen racer comes back until the course's zones say otherwise.
  engine::GameObject& start = world.CreateObject("PlayerStart");
  start.transform().SetPosition(kPlayerStart);
  player.respawn = start;

  Parts parts;
  parts.player = player;
  // An unusable table is reported by its loader; the rivals then take the plain tuning.
  const std::optional<RivalTuningTable> loaded = RivalTuningTable::Load();
  // The pictures are held by shared pointers, so copying the table out of the optional shares
  // them. One table serves both rivals.
  const RivalTuningTable skins = loaded ? *loaded : RivalTuningTable::Plain();
  Enemy& rival1 = BuildRival(world, 1, kRival1X, forms, skins, player.trunkMaterial, player.trunkPrefab, start);
  Enemy& rival2 = BuildRival(world, 2, kRival2X, forms, skins, player.trunkMaterial, player.trunkPrefab, start);
  parts.enemy1 = rival1;
  parts.enemy2 = rival2;
  // Read back from the field that BuildRival set, so the parts name the same manager as the rival
  // itself.
  parts.rival1 = rival1._UpgradeManager;
  parts.rival2 = rival2._UpgradeManager;
  return parts;
}

// Builds one model per animal under a common holder and lists them in Animals order. Position in
// the list equals the animal's number, which the Monkey lookup below and BuildSkins both rely on.
// An empty table gives each form speeds 12 and 5 and scale 1.
void RacerBuilder::BuildForms(engine::World& world, Character& player, const FormTuningTable* forms) {
  engine::GameObject& holder = world.CreateObject("Forms", &player.transform());
  player._Creatures.clear();
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    Creatures form;
    form.index = i;
    form.name = std::string(AnimalName(animal));
    form.defaultSpeed = forms ? (*forms)[animal].defaultSpeed : kPlainSpeed;
    form.decreaseSpeed = forms ? (*forms)[animal].decreaseSpeed : kPlainSlowSpeed;
    form.scale = forms ? (*forms)[animal].scale : 1.0f;
    engine::GameObject& model = AnimalModels::Build(world, animal, &holder.transform());
    // The scale sits on the model's root, so anything hung under the model later, such as a
    // rival's crown, is scaled with it.
    model.transform().SetLocalScale(glm::vec3(form.scale));
    // All fifteen models exist from the start and only one is active, so a switch of form can show
    // and hide instead of building.
    model.SetActive(animal == Animals::Leopard);
    form.animalGameObject = model;
    player._Creatures.push_back(std::move(form));
  }
  // Dereferenced without a test: the loop above has just filled this entry.
  engine::GameObject& monkey = *player._Creatures[static_cast<size_t>(AnimalIndex(Animals::Monkey))].animalGameObject;
  // Two animators are kept apart: the one that comes with the Monkey's model, and the racer's own,
  // added below on the root object.
  player.monkeyAnimator = monkey.GetComponent<engine::Animator>();
  player._Animator = player.gameObject().AddComponent<engine::Animator>(AnimalModels::RacerController(world));
}

// Adds the physics parts to a racer: body, capsule, landing splash and an inactive trigger box. It
// touches neither the forms nor the marker, and works the same for player and rivals.
void RacerBuilder::BuildBody(engine::World& world, Character& player) {
  engine::GameObject& racer = player.gameObject();
  engine::Rigidbody& body = racer.AddComponent<engine::Rigidbody>();
  // Upright and in its lane; a bonus level frees the lane for steering.
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
  player.rb = body;

  engine::CapsuleCollider& capsule = racer.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(kCapsuleRadius);
  capsule.SetHeight(kCapsuleHeight);
  // The centre is half the height up, at y = 1, so the 2 m capsule spans 0 to 2 above the origin
  // and the racer's position is at its feet. With caps of radius 0.5 the straight part is 1 m
  // long.
  capsule.SetCenter(glm::vec3(0.0f, 0.5f * kCapsuleHeight, 0.0f));
  // The layer is looked up by name in the physics world. In a world without a physics system the
  // capsule keeps the layer it was created with.
  if (auto* physics = world.GetSystem<engine::PhysicsWorld>()) capsule.SetLayer(physics->LayerNamed(kRacerLayer));
  racer.AddComponent<LandingSplash>().splash = SplashSpawner::MakeSplash();

  // Authored on the racer but used by no behaviour: kept switched off so it meets nothing.
  engine::GameObject& trigger = world.CreateObject("TrunkTrigger", &racer.transform());
  engine::BoxCollider& box = trigger.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(glm::vec3(1.0f, 2.0f, 1.0f));
  box.SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
  // The field below still points to the box, so code that reads it finds an object, though a
  // disabled one.
  box.SetEnabled(false);
  player.trunkTrigger = box;
}

// Makes two nested objects: the outer one carries the height, the inner one the mesh. Motion given
// to the arrow therefore does not disturb the height set on the marker. Returns the outer object.
engine::GameObject& RacerBuilder::BuildMarker(engine::World& world, Character& player, float height,
                                              const glm::vec4& tint) {
  engine::GameObject& marker = world.CreateObject("playerTag", &player.transform());
  marker.transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
  // The arrow that spins and bobs above the racer, pointing down at it.
  engine::GameObject& arrow = world.CreateObject("Arrow", &marker.transform());
  auto& renderer = arrow.AddComponent<engine::MeshRenderer>();
  auto model = std::make_shared<engine::Model>("PlayerArrow");
  // A four-sided cone, 0.32 in radius and 0.55 high, turned half a turn about x so that its tip
  // points down. The part's own colour is white, which leaves the colour to the material's tint.
  model->AddPart(engine::MeshFactory::Cone(0.32f, 0.55f, 4), glm::vec3(0.0f), glm::vec4(1.0f),
                 glm::vec3(180.0f, 0.0f, 0.0f));
  renderer.SetModel(model);
  auto material = engine::Material::Create("PlayerArrow", tint);
  // Unlit, so the tint that tells the racers apart is not darkened by shading.
  material->SetFloat(engine::Material::kUnlit, 1.0f);
  renderer.SetSharedMaterial(material);
  return marker;
}

// Turns each row of the effect table into a child object with a particle effect, and stores the
// effect in the racer's field that the row names.
void RacerBuilder::BuildEffects(engine::World& world, Character& player) {
  for (const EffectSpec& look : kEffects) {
    engine::GameObject& object = world.CreateObject(look.name, &player.transform());
    object.transform().SetLocalPosition(look.at);
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    engine::ParticleEffect::Settings& s = effect.settings;
    // Nothing plays by itself when the scene starts; an effect has to be started through the field
    // set below.
    s.playOnAwake = false;
    s.loop = look.loop;
    s.duration = kLoopBurstSeconds;
    s.count = look.count;
    s.lifetime = look.lifetime;
    s.speedMin = look.speedMin;
    s.speedMax = look.speedMax;
    s.gravity = look.gravity;
    s.spreadDegrees = look.spread;
    s.direction = look.direction;
    s.startSize = look.startSize;
    s.endSize = look.endSize;
    s.startColor = look.color;
    // Same colour with alpha 0, so particles fade out without changing hue: mud goes from {0.42,
    // 0.27, 0.12, 1} to {0.42, 0.27, 0.12, 0}.
    s.endColor = glm::vec4(glm::vec3(look.color), 0.0f);
    // Writes through the member pointer: for the row "mudParticles" this sets player.mudParticles.
    player.*look.field = effect;
  }
}

// The rival's counterpart of the player's part in Build, without HUD links, steering values or a
// list of marker heights. The trunk material and template come by const reference because both
// rivals take them from the player.
Enemy& RacerBuilder::BuildRival(engine::World& world, int enemyIndex, float x, const FormTuningTable* forms,
                                const RivalTuningTable& table, const std::shared_ptr<engine::Material>& trunkMaterial,
                                const engine::Template& trunkPrefab, engine::GameObject& respawn) {
  // The name gets the index, "Enemy1" or "Enemy2", while the tag below is the same for both, so a
  // search by tag finds either.
  engine::GameObject& racer = world.CreateObject(std::string(racer_tags::kEnemy) + std::to_string(enemyIndex));
  racer.SetTag(std::string(racer_tags::kEnemy));
  // Only x differs from the player's start; sharing y and z puts all three racers level at z = -1.
  racer.transform().SetPosition(glm::vec3(x, kPlayerStart.y, kPlayerStart.z));
  Enemy& rival = racer.AddComponent<Enemy>();
  rival._CharacterType = CharacterType::enemy;
  rival.enemyIndex = enemyIndex;
  rival.speed = StartSpeedOf(forms, CharacterType::enemy, enemyIndex);
  rival.snakeHeight = kLowSnakeHeight;
  rival.trunkMaterial = trunkMaterial;
  rival.trunkPrefab = trunkPrefab;
  rival.respawn = respawn;

  BuildForms(world, rival, forms);
  BuildBody(world, rival);
  // The returned marker is not kept, since its height stays fixed at 4.2 whatever the form.
  BuildMarker(world, rival, kRivalMarkerHeight, TintOf(forms, CharacterType::enemy, enemyIndex));
  BuildEffects(world, rival);

  UpgradeManager& skins = racer.AddComponent<UpgradeManager>();
  rival._UpgradeManager = skins;
  // Needs the form list that BuildForms filled above, and the manager just added.
  BuildSkins(world, rival, skins, table);
  return rival;
}

// Prepares what a skin level can change on a rival: a picture per level and a crown for the first
// animals in the list, then the Monkey's materials. It only hands these over; no level is applied
// here. The rival's forms must already be built.
void RacerBuilder::BuildSkins(engine::World& world, Enemy& rival, UpgradeManager& skins,
                              const RivalTuningTable& table) {
  // One material and one mesh serve all of this rival's crowns.
  auto crownMaterial = engine::Material::Create("RivalCrown", table.propsColor());
  auto crownModel = std::make_shared<engine::Model>("RivalCrown");
  crownModel->AddPart(engine::MeshFactory::Cone(kCrownRadius, kCrownHeight, 5), glm::vec3(0.0f), glm::vec4(1.0f),
                      glm::vec3(0.0f));

  for (int i = 0; i < UpgradeManager::kSkinAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    engine::GameObject& model = *rival._Creatures[static_cast<size_t>(i)].animalGameObject;
    AnimalUpgrade look;
    look.name = std::string(AnimalName(animal));
    // The argument true includes inactive objects, needed because every model but the Leopard is
    // hidden. The search runs before the crown is added, so it cannot return the crown's renderer.
    look.skinnedMeshRenderer = model.GetComponentInChildren<engine::MeshRenderer>(true);
    // Pushed in level order, so a picture's position in the list is its skin level.
    for (int level = 0; level < RivalTuningTable::kLevels; ++level) look.textures.push_back(table.Texture(level));

    engine::GameObject& crown = world.CreateObject("Crown", &model.transform());
    // The rig's height is in the model's unscaled units. As the crown is a child of the model, a
    // height of 2 at scale 1.5 puts it 3 units up, still on top of the head.
    crown.transform().SetLocalPosition(glm::vec3(0.0f, AnimalRigs::Of(animal).height, 0.0f));
    auto& renderer = crown.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(crownModel);
    renderer.SetSharedMaterial(crownMaterial);
    crown.SetActive(false);
    look.props = crown;
    look.propsActiveLevel = table.propsActiveLevel();
    skins._AnimalUpgrade.push_back(std::move(look));
  }

  // The Monkey is dressed through its shared materials: this rival's Monkey gets materials of
  // its own, so the player's Monkey keeps its look.
  engine::GameObject& monkey = *rival._Creatures[static_cast<size_t>(AnimalIndex(Animals::Monkey))].animalGameObject;
  // Maps each original material to its one copy, so parts that shared a material before go on
  // sharing.
  std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies;
  for (engine::MeshRenderer* part : monkey.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // Crowns are recognised by this object name, which must match the name given in the loop
    // above. Skipping them keeps them on the common crown material.
    if (part->gameObject().name() == "Crown") continue;
    std::vector<std::shared_ptr<engine::Material>> own;
    for (const std::shared_ptr<engine::Material>& shared : part->sharedMaterials()) {
      // Empty slots are kept, so that the later materials stay at their own slot numbers.
      if (!shared) {
        own.push_back(nullptr);
        continue;
      }
      // `made` is true only the first time a material is met. If three parts use the same one, it
      // is cloned once and the copy is found twice.
      auto [at, made] = copies.try_emplace(shared.get(), nullptr);
      if (made) at->second = shared->Clone();
      own.push_back(at->second);
    }
    // Replaces the whole list at once, after every slot has its copy.
    part->SetSharedMaterials(std::move(own));
  }
  skins.Monkey = monkey;
  // Each level's list has two entries holding the same picture.
  skins.textureLevel0 = {table.Texture(0), table.Texture(0)};
  skins.textureLevel1 = {table.Texture(1), table.Texture(1)};
  skins.textureLevel2 = {table.Texture(2), table.Texture(2)};
}

}  // namespace content
