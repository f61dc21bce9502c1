/*
 * Builds the following camera with its light, its sky props and the particle bursts shown in front
 * of it, and hands references to them back in Parts. Build makes the rig and the camera first,
 * because the two helpers hang their objects on what Parts already holds. The sky props are
 * children of the rig and the bursts are children of the camera, so a shake of the camera's local
 * pose carries the bursts along but leaves the props where they are. The cloud, the balloon and
 * the bursts start inactive, while the sun is visible from the start.
 */
#include "content/GameSceneRig.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/CameraShaker.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "hazards/MainCamera.h"

namespace content {

namespace {

constexpr float kFieldOfView = 60.0f;
constexpr float kFarPlane = 500.0f;
// The sun comes from behind the camera's right shoulder, high up.
constexpr glm::vec3 kSunEuler{50.0f, -35.0f, 0.0f};
// Sky props ride on the rig, in its tilted frame: metres right, up and ahead of the camera,
// so they stay in the upper sky of the portrait view whatever the racer does.
constexpr glm::vec3 kCloudAt{-14.0f, 36.0f, 95.0f};
constexpr glm::vec3 kBalloonAt{-11.0f, 30.0f, 85.0f};
constexpr glm::vec3 kSunAt{17.0f, 29.0f, 70.0f};
// The HUD's bursts: a few metres ahead, so they show over the world.
constexpr glm::vec3 kBurstAt{0.0f, 0.0f, 4.0f};

// The kUnlit flag keeps the sky props in their flat colour, whichever way the directional light
// points.
std::shared_ptr<engine::Material> Unlit(const std::string& name, const glm::vec4& color) {
  auto material = engine::Material::Create(name, color);
  material->SetFloat(engine::Material::kUnlit, 1.0f);
  return material;
}

// The position is set after parenting and is local, so `at` is measured in the parent's tilted
// frame and not in the world.
engine::GameObject& Prop(engine::World& world, std::string name, engine::Transform& parent, const glm::vec3& at,
                         std::shared_ptr<engine::Model> model, std::shared_ptr<engine::Material> material) {
  engine::GameObject& prop = world.CreateObject(std::move(name), &parent);
  prop.transform().SetLocalPosition(at);
  auto& renderer = prop.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(std::move(model));
  renderer.SetSharedMaterial(std::move(material));
  return prop;
}

// The burst neither plays on awake nor starts active, so whoever shows it has to activate the
// object as well as play the effect.
engine::ParticleEffect& Burst(engine::World& world, std::string name, engine::Transform& parent, const glm::vec4& color,
                              int count, float size) {
  engine::GameObject& object = world.CreateObject(std::move(name), &parent);
  object.transform().SetLocalPosition(kBurstAt);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.settings.playOnAwake = false;
  effect.settings.count = count;
  effect.settings.spreadDegrees = 180.0f;
  effect.settings.speedMin = 1.5f;
  effect.settings.speedMax = 3.5f;
  effect.settings.gravity = 0.3f;
  effect.settings.lifetime = 1.2f;
  effect.settings.startSize = size;
  // Particles shrink to 30% over their life: a start size of 0.25 ends at 0.075.
  effect.settings.endSize = size * 0.3f;
  effect.settings.startColor = color;
  // The end colour keeps the same red, green and blue with zero alpha, so a particle fades out
  // without changing hue.
  effect.settings.endColor = glm::vec4(glm::vec3(color), 0.0f);
  object.SetActive(false);
  return effect;
}

}  // namespace

GameSceneRig::Parts GameSceneRig::Build(engine::World& world, const glm::vec3& racerStart) {
  Parts parts;
  engine::GameObject& rig = world.CreateObject("MainCamera");
  // With the racer starting at the origin the rig stands at (0, 7.5, -11), the same offset the
  // follow component is given below, so the view has no gap to close at the start.
  rig.transform().SetPosition(racerStart + kFollowOffset);
  rig.transform().SetLocalEulerAngles(glm::vec3(kTiltDegrees, 0.0f, 0.0f));
  MainCamera& follow = rig.AddComponent<MainCamera>();
  follow.offset = kFollowOffset;
  follow.smoothSpeed = kSideFollow;
  follow.levelSkybox = {kBonusSky};
  parts.rig = rig;
  parts.follow = follow;

  // Created before the sky props, which keeps it the rig's first child. Its own pose is left at
  // the default, since the shaker on it owns that pose; a tilt or offset for the view belongs on
  // the rig.
  engine::GameObject& eye = world.CreateObject("Camera", &rig.transform());
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farClipPlane = kFarPlane;
  parts.camera = camera;
  parts.shaker = eye.AddComponent<engine::CameraShaker>();

  engine::GameObject& light = world.CreateObject("Directional Light");
  light.transform().SetLocalEulerAngles(kSunEuler);
  light.AddComponent<engine::Light>();
  parts.light = light;

  // Both helpers read Parts: the sky needs parts.rig and the bursts need parts.camera, so these
  // calls must stay below the lines that fill them.
  BuildSky(world, parts);
  BuildHudEffects(world, parts);
  return parts;
}

void GameSceneRig::BuildSky(engine::World& world, Parts& parts) {
  engine::Transform& rig = parts.rig->transform();

  // The sky's models are built on first draw, which a headless run never does.
  auto cloud = engine::Model::Deferred("Cloud", [](engine::Model& m) {
    // One sphere mesh serves all four puffs, each stretched and shifted by its own scale and
    // offset. The lambda captures nothing, so it can still run after this method has returned.
    const auto puff = engine::MeshFactory::Sphere(1.0f, 10, 6);
    m.AddPart(puff, {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), {}, glm::vec3(4.0f, 2.6f, 3.0f));
    m.AddPart(puff, {-3.6f, -0.6f, 0.4f}, glm::vec4(1.0f), {}, glm::vec3(2.8f, 1.9f, 2.4f));
    m.AddPart(puff, {3.4f, -0.4f, -0.3f}, glm::vec4(1.0f), {}, glm::vec3(3.0f, 2.0f, 2.5f));
    m.AddPart(puff, {1.2f, 1.5f, 0.6f}, glm::vec4(1.0f), {}, glm::vec3(2.2f, 1.8f, 2.0f));
  });
  parts.cloud = Prop(world, "cloud", rig, kCloudAt, cloud, Unlit("Cloud", {1.0f, 1.0f, 1.0f, 1.0f}));
  parts.cloud->SetActive(false);

  auto balloon = engine::Model::Deferred("Balloon", [](engine::Model& m) {
    // The parts are stacked down the y axis from the envelope at 0 through the upturned cone at
    // -3.2 to the box at -5.4. The model's origin is therefore the envelope's centre, and that is
    // the point kBalloonAt places.
    m.AddPart(engine::MeshFactory::Sphere(3.0f, 12, 8), {0.0f, 0.0f, 0.0f}, {1.0f, 0.30f, 0.35f, 1.0f});
    m.AddPart(engine::MeshFactory::Cone(2.2f, 2.6f, 12), {0.0f, -3.2f, 0.0f}, {1.0f, 0.85f, 0.2f, 1.0f},
              {180.0f, 0.0f, 0.0f});
    m.AddPart(engine::MeshFactory::Box({1.3f, 1.0f, 1.3f}), {0.0f, -5.4f, 0.0f}, {0.55f, 0.32f, 0.12f, 1.0f});
  });
  parts.balloon = Prop(world, "balloon", rig, kBalloonAt, balloon, Unlit("Balloon", glm::vec4(1.0f)));
  parts.balloon->SetActive(false);

  auto sun = engine::Model::Deferred("Sun", [](engine::Model& m) {
    m.AddPart(engine::MeshFactory::Sphere(1.0f, 16, 10), {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f));
  });
  // Here the colour is in the material and the model's part is white; the balloon has it the other
  // way round.
  parts.sun = Prop(world, "sun", rig, kSunAt, sun, Unlit("Sun", {1.0f, 0.86f, 0.2f, 1.0f}));
  // The sun is scaled up to its size; the controller's pulse scales it further.
  parts.sun->transform().SetLocalScale(glm::vec3(4.0f));
}

// Hangs the bursts on the camera's own transform, not the rig's, so they keep their place in the
// view while it shakes. All three share one position and differ in colour, particle count and
// size.
void GameSceneRig::BuildHudEffects(engine::World& world, Parts& parts) {
  engine::Transform& eye = parts.camera->transform();
  parts.unlockEffect = Burst(world, "unlockEffect", eye, {1.0f, 0.85f, 0.2f, 1.0f}, 60, 0.18f);
  parts.claimBackEffect = Burst(world, "claimAnimalBackEffect", eye, {1.0f, 1.0f, 1.0f, 1.0f}, 40, 0.25f);
  parts.claimFrontEffect = Burst(world, "claimAnimalFrontEffect", eye, {1.0f, 0.55f, 0.1f, 1.0f}, 40, 0.14f);
}

}  // namespace content
