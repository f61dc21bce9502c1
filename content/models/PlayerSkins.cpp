/*
 * Fills a SkinManager with one look and one record per animal, in the order of the Animals values.
 * Each model first gets materials of the player's own, then the renderer that skins repaint is
 * chosen, and the Gorilla's coat and the hat come last. That order matters: OwnMaterials writes to
 * the renderers it finds under the model, so a coat or hat already there would lose its own
 * materials. The Monkey's textures for each level are added after the loop.
 */
#include "content/models/PlayerSkins.h"

#include <array>
#include <memory>
#include <string>

#include "care/SkinManager.h"
#include "content/models/AnimalColors.h"
#include "content/models/AnimalModels.h"
#include "content/models/AnimalRigs.h"
#include "content/models/SkinLooks.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"

namespace content {

namespace {

constexpr glm::vec4 kHatColor{1.0f, 0.78f, 0.1f, 1.0f};
constexpr float kHatRadius = 0.16f;
constexpr float kHatHeight = 0.3f;

// The position in the result is the skin number, from 0 to kSkins - 1.
std::vector<std::shared_ptr<engine::Texture>> SkinTextures(const glm::vec4& body) {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (int s = 0; s < SkinLooks::kSkins; ++s) textures.push_back(SkinLooks::Texture(body, s));
  return textures;
}

engine::GameObject& Hat(engine::World& world, engine::GameObject& model, Animals animal,
                        const std::shared_ptr<engine::Model>& shape,
                        const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& hat = world.CreateObject("SkinHat", &model.transform());
  hat.transform().SetLocalPosition(glm::vec3(0.0f, AnimalRigs::Of(animal).height, 0.0f));
  auto& renderer = hat.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(shape);
  renderer.SetSharedMaterial(material);
  hat.SetActive(false);
  return hat;
}

// The Gorilla's coat over its body: a red chest (material 0), a gold belt (material 1) and the
// skinned fur (material 2), white so that its texture shows as painted.
engine::MeshRenderer& GorillaCoat(engine::World& world, engine::GameObject& model) {
  // Sizes are shares of the rig's height, so the coat fits if that changes. The fur reaches 0.3h
  // forward and the chest 0.27h + 0.06h = 0.33h, so the chest shows in front of it; the belt
  // stands out too, 0.76h wide against 0.72h.
  const float h = AnimalRigs::Of(Animals::Gorilla).height;
  auto coat = std::make_shared<engine::Model>("GorillaCoat");
  coat->AddPart(engine::MeshFactory::Sphere(0.5f), glm::vec3(0.0f, 0.55f * h, 0.0f), glm::vec4(1.0f), glm::vec3(0.0f),
                glm::vec3(0.72f * h, 0.62f * h, 0.6f * h), 2);
  coat->AddPart(engine::MeshFactory::Sphere(0.5f), glm::vec3(0.0f, 0.6f * h, 0.27f * h), glm::vec4(1.0f),
                glm::vec3(0.0f), glm::vec3(0.36f * h, 0.34f * h, 0.12f * h), 0);
  coat->AddPart(engine::MeshFactory::Cylinder(0.5f, 1.0f), glm::vec3(0.0f, 0.36f * h, 0.0f), glm::vec4(1.0f),
                glm::vec3(0.0f), glm::vec3(0.76f * h, 0.07f * h, 0.64f * h), 1);
  engine::GameObject& object = world.CreateObject("Coat", &model.transform());
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(coat);
  // The order here is the material index passed to AddPart above: chest 0, belt 1, fur 2.
  renderer.SetSharedMaterials({engine::Material::Create("GorillaChest", glm::vec4(1.0f)),
                               engine::Material::Create("GorillaBelt", glm::vec4(1.0f)),
                               engine::Material::Create("GorillaFur", glm::vec4(1.0f))});
  return renderer;
}

// The player's model gets paintable parts and materials of its own, one set shared by all its
// parts: a skin then paints the whole animal's coat, legs and head too, over its own colour, and
// the rivals' animals of the same kind keep the plain coat they share. The Gorilla's skin is its
// coat's fur, so its own parts stay as they are.
void OwnMaterials(engine::World& world, engine::GameObject& model, Animals animal) {
  const std::string name(AnimalName(animal));
  // Runs before the renderers are collected, so the new materials go to the parts as this call
  // leaves them. The Gorilla skips only this step; its parts receive the new materials too.
  if (animal != Animals::Gorilla) AnimalModels::MakePaintable(world, animal, model);
  std::vector<std::shared_ptr<engine::Material>> materials{
      engine::Material::Create(name + " player body", glm::vec4(1.0f))};
  materials.push_back(animal == Animals::Monkey ? engine::Material::Create(name + " player skin", glm::vec4(1.0f))
                                                : engine::Material::Create(name + " player marks", glm::vec4(1.0f)));
  materials.push_back(engine::Material::Create(name + " player marks", glm::vec4(1.0f)));
  // Ties the third entry of the list to the accent slot: renumbering the slot stops the build
  // here.
  static_assert(AnimalModels::kAccentSlot == 2);
  for (engine::MeshRenderer* part : model.GetComponentsInChildren<engine::MeshRenderer>(true))
    part->SetSharedMaterials(materials);
}

}  // namespace

SkinManager& PlayerSkins::Build(engine::World& world, Player& player) {
  SkinManager& skins = world.CreateObject("SkinManager").AddComponent<SkinManager>();
  auto hat = std::make_shared<engine::Model>("SkinHat");
  hat->AddPart(engine::MeshFactory::Cone(kHatRadius, kHatHeight, 10), glm::vec3(0.0f));
  const auto hatMaterial = engine::Material::Create("SkinHat", kHatColor);

  const std::array<glm::vec4, kAnimalCount> colors = AnimalColors::Load();
  // Stops at the shorter of the animal list and the player's creatures.
  for (int a = 0; a < kAnimalCount && a < static_cast<int>(player._Creatures.size()); ++a) {
    const auto animal = static_cast<Animals>(a);
    PlayerSkinManager look;
    look.name = std::string(AnimalName(animal));
    look.textures = SkinTextures(colors[static_cast<size_t>(a)]);
    SkinData record;
    record.name = look.name;
    engine::GameObject* model = player._Creatures[static_cast<size_t>(a)].animalGameObject.get();
    // An animal without a model still gets its look and record, with name and textures but no
    // renderer or hat, so that positions keep matching the Animals values.
    if (model) {
      OwnMaterials(world, *model, animal);
      // The parts share one set of materials, so painting those of this single renderer changes
      // the whole animal.
      look.skinnedMeshRenderer = model->GetComponentInChildren<engine::MeshRenderer>(true);
      if (animal == Animals::Gorilla) look.skinnedMeshRenderer = GorillaCoat(world, *model);
      if (animal == Animals::Duck) {
        // Collected before the hat is made, which keeps the hat's renderer out of the list.
        for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true))
          skins.duckMeshRenderer.push_back(*r);
        // The Duck's hat hangs on the model's first child; with no children, props is left unset.
        if (!model->transform().children().empty())
          look.props = Hat(world, model->transform().GetChild(0).gameObject(), animal, hat, hatMaterial);
      } else {
        look.props = Hat(world, *model, animal, hat, hatMaterial);
      }
      if (animal == Animals::Monkey) skins.Monkey = *model;
    }
    skins._PlayerSkinManager.push_back(std::move(look));
    skins._SkinData.push_back(std::move(record));
  }
  const glm::vec4 monkey = colors[static_cast<size_t>(Animals::Monkey)];
  // Body texture first and face texture second, the order of the Monkey's body and skin materials
  // in OwnMaterials.
  const auto level = [&](int s) {
    return std::vector<std::shared_ptr<engine::Texture>>{SkinLooks::Texture(monkey, s),
                                                         SkinLooks::FaceTexture(monkey, s)};
  };
  skins.textureLevel0 = level(0);
  skins.textureLevel1 = level(1);
  skins.textureLevel2 = level(2);
  skins.textureLevel3 = level(3);
  return skins;
}

}  // namespace content
