#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/course/SplashSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProjectorDecal.h"
#include "screens/Splash.h"

namespace {

class SplashDecal : public ::testing::Test {
 protected:
  SplashDecal() { engine::Log::SetStderrEnabled(false); }
  ~SplashDecal() override { engine::Log::SetStderrEnabled(true); }

  std::vector<engine::GameObject*> Splashes() {
    std::vector<engine::GameObject*> out;
    for (Splash* s : world.FindObjectsOfType<Splash>()) out.push_back(&s->gameObject());
    return out;
  }

  engine::World world{7};
};

TEST_F(SplashDecal, EachCopyTakesItsOwnPictureAndSizeAndThrowsItsParticle) {
  const engine::Template splash = content::SplashSpawner::MakeSplash();
  std::shared_ptr<engine::Material> shared;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& copy = splash.Instantiate(world);
    copy.transform().SetPosition({static_cast<float>(i), 0.0f, 10.0f * static_cast<float>(i)});
  }
  world.Frame(1.0 / 60.0);
  std::set<const engine::Texture*> pictures;
  std::set<const engine::Material*> materials;
  for (engine::GameObject* copy : Splashes()) {
    const Splash& s = *copy->GetComponent<Splash>();
    const engine::ProjectorDecal& decal = *copy->GetComponent<engine::ProjectorDecal>();
    EXPECT_GE(decal.orthographicSize, Splash::kMinSize);
    EXPECT_LE(decal.orthographicSize, Splash::kMaxSize);
    ASSERT_TRUE(decal.material());
    const auto picture = decal.material()->GetTexture("_ShadowTex");
    ASSERT_TRUE(picture);
    EXPECT_NE(std::find(s.m_Texture.begin(), s.m_Texture.end(), picture), s.m_Texture.end());
    pictures.insert(picture.get());
    materials.insert(decal.material().get());
  }
  EXPECT_EQ(materials.size(), 12u) << "every copy has a material of its own";
  EXPECT_GT(pictures.size(), 1u) << "the pictures are drawn, not always the first";
  // The particles: 2 m above, within a quarter metre along z.
  const auto effects = world.FindObjectsOfType<engine::ParticleEffect>();
  ASSERT_EQ(effects.size(), 12u);
  for (const engine::ParticleEffect* effect : effects) {
    const glm::vec3 p = effect->transform().position();
    const float z0 = 10.0f * std::round(p.x);
    EXPECT_FLOAT_EQ(p.y, Splash::kParticleHeight);
    EXPECT_LE(std::abs(p.z - z0), Splash::kParticleJitter + 1e-4f);
  }
}

TEST_F(SplashDecal, AWaterGateSplashesWhereARacerEntersAndIgnoresOthers) {
  engine::GameObject& gate = world.CreateObject("Gate Water");
  gate.transform().SetPosition({0.0f, 8.5f, 40.0f});
  auto& spawner = gate.AddComponent<content::SplashSpawner>();
  spawner.splash = content::SplashSpawner::MakeSplash();
  struct Case {
    const char* tag;
    size_t splashes;
  };
  for (const Case& c : {Case{"Untagged", 0}, Case{"Enemy", 1}, Case{"Player", 1}}) {
    engine::GameObject& racer = world.CreateObject("Racer");
    racer.SetTag(c.tag);
    racer.transform().SetPosition({2.5f, 9.0f, 40.2f});
    auto& body = racer.AddComponent<engine::BoxCollider>();
    const size_t before = Splashes().size();
    spawner.OnTriggerEnter(body);
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(Splashes().size() - before, c.splashes) << c.tag;
    if (c.splashes == 0) continue;
    const glm::vec3 at = Splashes().back()->transform().position();
    EXPECT_FLOAT_EQ(at.x, 2.5f);
    EXPECT_FLOAT_EQ(at.z, 40.2f);
    EXPECT_NEAR(at.y, 9.5f, 1e-4f) << "just above the gate's floor";
  }
}

}  // namespace
