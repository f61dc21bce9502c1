#include "screens/Splash.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ProjectorDecal.h"

void Splash::GetStart() {
  // A stream of its own for the looks: drawing from the world's would shift every later race
  // draw (the rivals' delays) by where racers happened to splash.
  // Seeded by the place, so a run's splashes look the same every time.
  const glm::vec3 p = transform().position();
  const auto cell = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(v * 16.0f)); };
  engine::Random looks(world().random().seed() ^ (cell(p.x) * 0x9E3779B97F4A7C15ull) ^
                       (cell(p.z) * 0xC2B2AE3D27D4EB4Full));
  if (engine::ProjectorDecal* decal = Effect.get()) {
    std::shared_ptr<engine::Material> material =
        decal->material() ? decal->material()->Clone() : engine::Material::Create("Splash", glm::vec4(1.0f));
    if (!m_Texture.empty())
      material->SetTexture(engine::Material::kShadowTex,
                           m_Texture[static_cast<size_t>(looks.Next(static_cast<int32_t>(m_Texture.size())))]);
    decal->SetMaterial(std::move(material));
    decal->orthographicSize = looks.Range(kMinSize, kMaxSize);
  }
  if (!Particle.valid()) return;
  // The template's own rotation, at the thrown place.
  engine::GameObject& particle = Particle.Instantiate(world());
  particle.transform().SetPosition(p +
                                   glm::vec3(0.0f, kParticleHeight, looks.Range(-kParticleJitter, kParticleJitter)));
}
