/*
 * Holds, once per world, the meshes, materials, textures, controllers and tuning that the model
 * builders share. The constructor makes the unit meshes, two white materials and fallback tuning;
 * the rest is made or loaded on first request and then reused. The tuning getters return the
 * loaded table if there is one and the fallback if not, so callers get a usable entry either way.
 */
#include "content/models/Shapes.h"

#include "content/hud/AnimalIcons.h"
#include "content/models/AnimalColors.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "racers/AnimalNames.h"

namespace content {

Shapes& Shapes::Of(engine::World& world) {
  if (Shapes* shapes = world.GetSystem<Shapes>()) return *shapes;
  return world.AddSystem<Shapes>();
}

// The solids are one unit across, so a part's scale is its size in metres: a cylinder scaled
// {0.05, 1.6, 0.05} is a shaft 1.6 m long and 5 cm thick.
Shapes::Shapes()
    : box_(engine::MeshFactory::Box(glm::vec3(1.0f))),
      sphere_(engine::MeshFactory::Sphere(0.5f, 10, 7)),
      cylinder_(engine::MeshFactory::Cylinder(0.5f, 1.0f, 10)),
      cone_(engine::MeshFactory::Cone(0.5f, 1.0f, 10)),
      pyramid_(engine::MeshFactory::Cone(0.5f, 1.0f, 4)),
      wedge_(engine::MeshFactory::Wedge(glm::vec3(1.0f))),
      plane_(engine::MeshFactory::Plane(1.0f, 1.0f, 1)),
      plain_(engine::Material::Create("Plain", glm::vec4(1.0f))),
      unlit_(engine::Material::Create("Unlit", glm::vec4(1.0f))) {
  unlit_->SetFloat(engine::Material::kUnlit, 1.0f);
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    FormTuning& form = fallbackForms_[static_cast<size_t>(i)];
    form.animal = animal;
    form.name = std::string(AnimalName(animal));
    form.bodyColor = AnimalColors::kFallback;
    // Sixty percent of the way to white: a channel of 0.5 becomes 0.8.
    form.accentColor = glm::mix(form.bodyColor, glm::vec4(1.0f), 0.6f);
  }
  for (int i = 0; i < PELLORA::kEnvironmentTypeCount; ++i) {
    EnvironmentTuning& env = fallbackEnvironments_[static_cast<size_t>(i)];
    env.type = static_cast<PELLORA::EnvironmentType>(i);
    env.name = std::string(PELLORA::EnvironmentTypeName(env.type));
    env.decoration = "plain";
    env.trackColor = {0.85f, 0.85f, 0.85f, 1.0f};
    env.sideTrackColors = {0.65f, 0.65f, 0.65f, 1.0f};
    env.skyColor = {0.6f, 0.75f, 0.9f, 1.0f};
    env.decorationColor = {0.6f, 0.62f, 0.6f, 1.0f};
  }
}

Shapes::~Shapes() = default;

void Shapes::LoadForms() {
  if (formsLoaded_) return;
  // Set before loading, so a failed load isn't tried again on each call.
  formsLoaded_ = true;
  forms_ = FormTuningTable::Load();  // logs why when it fails; the icon colours stand in
}

const FormTuning& Shapes::Form(Animals animal) {
  LoadForms();
  if (forms_) return (*forms_)[animal];
  return fallbackForms_[static_cast<size_t>(AnimalIndex(animal))];
}

const EnvironmentTuning& Shapes::Environment(PELLORA::EnvironmentType type) {
  if (!environmentsLoaded_) {
    environmentsLoaded_ = true;
    environments_ = EnvironmentTuningTable::Load();  // logs why when it fails; a grey plain stands in
  }
  const int i = PELLORA::EnvironmentTypeIndex(type);
  // An index out of range, such as -1, becomes slot 0. The loaded table is read by the same index
  // as the fallbacks, so it must be ordered by type.
  const auto slot = static_cast<size_t>(i >= 0 && i < PELLORA::kEnvironmentTypeCount ? i : 0);
  if (environments_) return environments_->environments()[slot];
  return fallbackEnvironments_[slot];
}

const std::shared_ptr<engine::Material>& Shapes::AnimalMaterial(Animals animal, int slot) {
  auto& pair = animalMaterials_[static_cast<size_t>(AnimalIndex(animal))];
  // Any slot other than 1 gives the body material, slot 2 included.
  auto& material = pair[slot == 1 ? 1 : 0];
  if (!material)
    material =
        engine::Material::Create(std::string(AnimalName(animal)) + (slot == 1 ? " skin" : " body"), glm::vec4(1.0f));
  return material;
}

const std::shared_ptr<engine::Texture>& Shapes::Icon(Animals animal) {
  auto& icon = icons_[static_cast<size_t>(AnimalIndex(animal))];
  // The colour and name are looked up now and copied into the lambda, because it runs later, when
  // this call's locals are gone.
  if (!icon) {
    // Painted on first draw: a headless run never draws signs.
    icon =
        engine::Texture::Deferred(64, 64, {}, [ring = Form(animal).bodyColor, name = std::string(AnimalName(animal))] {
          engine::Canvas2D canvas(64, 64, 100.0f);
          canvas.Fill(glm::vec4(0.98f, 0.96f, 0.88f, 1.0f));
          canvas.Ring({50.0f, 50.0f}, 46.0f, 5.0f, ring);
          AnimalIcons::Paint(name, ring, canvas);  // the same colour as the models
          return canvas.Rgba8();
        });
  }
  return icon;
}

std::shared_ptr<const engine::AnimatorController> Shapes::Controller(
    const std::string& key, const std::function<std::shared_ptr<const engine::AnimatorController>()>& make) {
  // `make` runs only while nothing is stored under the key, and later callers get the first result
  // whatever they pass. The key must therefore name everything that changes the result. After a
  // null result the next call tries again.
  auto& slot = controllers_[key];
  if (!slot) slot = make();
  return slot;
}

std::shared_ptr<engine::Model> Shapes::SharedModel(const std::string& key,
                                                   const std::function<std::shared_ptr<engine::Model>()>& make) {
  auto& slot = models_[key];
  if (!slot) slot = make();
  return slot;
}

std::shared_ptr<engine::Material> Shapes::SharedMaterial(
    const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make) {
  // Callers with the same key hold one material, so a change made through one shows for all.
  auto& slot = materials_[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace content
