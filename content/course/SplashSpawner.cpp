/*
 * Spawns a splash where a tagged racer enters the trigger, and builds the template for it.
 * MakeSplash prepares the pictures, the material and a droplet template once, and its closure
 * hands them to each splash it creates. OnTriggerEnter then places an instance from `splash`,
 * which must be assigned beforehand.
 */
#include "content/course/SplashSpawner.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ProjectorDecal.h"
#include "racers/RacerTags.h"
#include "screens/Splash.h"

namespace content {

namespace {

constexpr int kPictureSize = 64;
constexpr uint32_t kPictureSeeds[] = {11, 23, 37};
constexpr glm::vec4 kSplashTint{0.85f, 0.95f, 1.0f, 0.85f};
constexpr glm::vec4 kDroplet{0.7f, 0.88f, 1.0f, 0.95f};
constexpr float kDropletSeconds = 2.0f;  // the thrown particle's object goes after its burst

// Each droplet object schedules its own removal as it is built, so whoever instantiates it need
// not clean it up.
engine::Template Droplets() {
  return engine::Template("SplashParticle", [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject("SplashParticle");
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    effect.settings.count = 24;
    effect.settings.lifetime = 0.7f;
    effect.settings.speedMin = 2.0f;
    effect.settings.speedMax = 4.5f;
    effect.settings.gravity = 1.2f;
    effect.settings.spreadDegrees = 35.0f;
    effect.settings.startSize = 0.3f;
    effect.settings.endSize = 0.08f;
    effect.settings.startColor = kDroplet;
    // Same colour as the start with zero alpha, so the droplets fade out without changing hue.
    effect.settings.endColor = glm::vec4(kDroplet.x, kDroplet.y, kDroplet.z, 0.0f);
    // The delay must outlast the 0.7 s particle lifetime, or the burst would be cut short.
    world.Destroy(object, kDropletSeconds);
    return object;
  });
}

}  // namespace

engine::Template SplashSpawner::MakeSplash() {
  auto pictures = std::make_shared<std::vector<std::shared_ptr<engine::Texture>>>();
  for (uint32_t seed : kPictureSeeds) pictures->push_back(engine::ProceduralTextures::Splat(kPictureSize, seed));
  auto material = engine::Material::Create("Splash", kSplashTint);
  engine::Template droplets = Droplets();
  return engine::Template("Splash", [pictures, material, droplets](engine::World& world) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject("Splash");
    auto& decal = object.AddComponent<engine::ProjectorDecal>();
    decal.SetMaterial(material);
    Splash& splash = object.AddComponent<Splash>();
    splash.Effect = decal;
    splash.m_Texture = *pictures;
    splash.Particle = droplets;
    return object;
  });
}

void SplashSpawner::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& racer = other.gameObject();
  // An unassigned template or a collider without a racer tag leaves no splash.
  if (!splash.valid() || !(racer.CompareTag(racer_tags::kPlayer) || racer.CompareTag(racer_tags::kEnemy))) return;
  const glm::vec3 at = racer.transform().position();
  // The height comes from the gate, not the racer, so a jumping or sinking racer still marks the
  // surface. The gate's origin must therefore lie at water level.
  splash.Instantiate(world()).transform().SetPosition({at.x, transform().position().y + kAboveSurface, at.z});
}

}  // namespace content
