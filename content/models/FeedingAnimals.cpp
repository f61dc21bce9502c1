#include "content/models/FeedingAnimals.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "care/FoodManager.h"
#include "content/hud/FoodPictures.h"
#include "content/models/AnimalModels.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "racers/AnimalNames.h"

namespace content {

namespace {

constexpr const char* kFatShape = "Fat";
// Full bars: the scene's fat caps, a little lower for the slim ones.
constexpr int kMaxFat = 100;
// Where the feeding view's animal stands: ahead of the turned camera, a little below its eye.
constexpr glm::vec3 kFeedingSpot{0.0f, -1.4f, 6.5f};
// Heights over the feeding view's spot where the bites and the stars burst.
constexpr float kMouthHeight = 0.9f;
constexpr float kStarsHeight = 1.6f;

// A copy of the body's model whose parts carry the fat shape (each part swells about its own
// centre), so only this model swells. Built when first drawn, like the source.
std::shared_ptr<engine::Model> FatModel(std::shared_ptr<engine::Model> source) {
  const std::string name = source->name() + " Fat";
  return engine::Model::Deferred(name, [source](engine::Model& model) {
    for (const engine::Model::Part& part : source->parts()) {
      if (!part.mesh) continue;
      const glm::mat4 local = part.local;
      const auto place = [&local](const glm::vec3& p) { return glm::vec3(local * glm::vec4(p, 1.0f)); };
      auto mesh =
          std::make_shared<engine::Mesh>(part.mesh->name() + " Fat", part.mesh->MapPositions(place), part.mesh->uvs());
      mesh->AddBlendShape(
          kFatShape, part.mesh->MapPositions([&](const glm::vec3& p) { return place(p * FeedingAnimals::kFatSwell); }));
      model.AddPart(mesh, glm::vec3(0.0f), part.color, glm::vec3(0.0f), glm::vec3(1.0f), part.materialSlot);
    }
  });
}

// A burst at the feeding view's animal: crumbs at each bite, gold stars when the bar is full.
engine::ParticleEffect& Effect(engine::World& world, const char* name, const glm::vec3& at, bool stars) {
  engine::GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(at);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  engine::ParticleEffect::Settings& s = effect.settings;
  s.playOnAwake = false;
  if (stars) {
    s.count = 28;
    s.lifetime = 1.4f;
    s.speedMin = 2.0f;
    s.speedMax = 4.5f;
    s.gravity = 0.15f;
    s.spreadDegrees = 70.0f;
    s.startSize = 0.45f;
    s.endSize = 0.15f;
    s.startColor = glm::vec4(1.0f, 0.84f, 0.2f, 1.0f);
    s.endColor = glm::vec4(1.0f, 1.0f, 0.7f, 0.0f);
  } else {
    s.count = 14;
    s.lifetime = 0.6f;
    s.speedMin = 1.0f;
    s.speedMax = 2.2f;
    s.gravity = 0.8f;
    s.spreadDegrees = 60.0f;
    s.shapeRadius = 0.15f;
    s.startSize = 0.18f;
    s.endSize = 0.06f;
    s.startColor = glm::vec4(0.85f, 0.6f, 0.3f, 1.0f);
    s.endColor = glm::vec4(0.6f, 0.4f, 0.2f, 0.0f);
  }
  return effect;
}

}  // namespace

void FeedingAnimals::Build(engine::World& world, FoodManager& food, const glm::vec3& rigPosition) {
  engine::GameObject& parent = world.CreateObject("FeedAnimalsParent");
  engine::GameObject& reference = world.CreateObject("DefaultAniamalReference");
  reference.transform().SetLocalPosition(kMainPageAt);
  parent.transform().SetLocalPosition(kMainPageAt);
  food.DefaultAniamalReference = reference;

  // The feeding view: the camera rig turned to (15, 90, 0) looks at kFeedingSpot; the models'
  // parent stands at the screen's fixed place, so their local position is taken from there.
  const glm::quat view = glm::quat(glm::radians(FoodManager::kFeedCameraRotation));
  const glm::vec3 spot = rigPosition + view * kFeedingSpot;
  const glm::quat feedParent = glm::quat(glm::radians(FoodManager::kFeedParentRotation));
  const glm::vec3 feedLocal = glm::inverse(feedParent) * (spot - FoodManager::kFeedParentPosition);

  food.EatEffect = Effect(world, "EatEffect", spot + glm::vec3(0.0f, kMouthHeight, 0.0f), false);
  food.StarEffect = Effect(world, "StarEffect", spot + glm::vec3(0.0f, kStarsHeight, 0.0f), true);

  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    engine::GameObject& model = AnimalModels::Build(world, animal, &parent.transform());
    engine::GameObject& place = world.CreateObject("Spot " + std::to_string(i), &reference.transform());
    // Behind the Leopard in a row; only the Leopard shows on the main page.
    place.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.5f * static_cast<float>(i)));
    place.transform().SetLocalScale(glm::vec3(0.8f));
    model.transform().SetLocalPosition(place.transform().localPosition());
    model.transform().SetLocalScale(place.transform().localScale());
    model.transform().SetLocalEulerAngles(glm::vec3(0.0f, 150.0f, 0.0f));
    model.SetActive(animal == Animals::Leopard);
    food.Animals.push_back(model);
    food._AnimalsPosition.push_back(feedLocal);
    food._AnimalsScale.push_back(glm::vec3(animal == Animals::Elephant || animal == Animals::Bull ? 0.9f : 1.3f));

    AnimalFood pictures;
    pictures.name = std::string(AnimalName(animal));
    pictures.sprites = FoodPictures::ForAnimal(animal);
    if (engine::GameObject* body =
            model.transform().Find("Rig/Body") ? &model.transform().Find("Rig/Body")->gameObject() : nullptr) {
      if (auto* renderer = body->GetComponent<engine::MeshRenderer>(); renderer && renderer->model()) {
        renderer->SetModel(FatModel(renderer->model()));
        pictures._SkinnedMeshRenderer = renderer;
      }
    }
    food._AnimalFood.push_back(pictures);
    FeedAnimals record;
    record.name = std::string(AnimalName(animal));
    record.maxFat = kMaxFat;
    record.skinIndex = 0;
    food._FeedAnimals.push_back(record);
  }
}

}  // namespace content
