/*
 * Checks the splash decal in three steps of growing scope: the template copied into a bare world,
 * the spawner's trigger handler called by hand, and a loaded scene where the player's racer is
 * lifted and dropped. The tests look results up in the world after stepping frames, so objects
 * must be placed before the frame that lets them act. They compare decal size, picture and
 * particle position with the limits that Splash itself publishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/course/LandingSplash.h"
#include "content/course/SplashSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProjectorDecal.h"
#include "racers/Player.h"
#include "scene_fixture.h"
#include "screens/Splash.h"

namespace {

class SplashDecal : public ::testing::Test {
 protected:
  // The log switch is static, so the destructor turns it back on for tests that run after this
  // one.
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
    // x carries the copy's index and z is ten times it, so a particle can be matched to its copy
    // by position alone. The 10 m spacing is far wider than the particle's jitter.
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
  // The set holds addresses, so twelve entries mean no two decals point at the same material.
  EXPECT_EQ(materials.size(), 12u) << "every copy has a material of its own";
  // Draws may repeat, so the test asks only for two different pictures among twelve copies.
  EXPECT_GT(pictures.size(), 1u) << "the pictures are drawn, not always the first";
  // The particles: 2 m above, within a quarter metre along z.
  const auto effects = world.FindObjectsOfType<engine::ParticleEffect>();
  ASSERT_EQ(effects.size(), 12u);
  for (const engine::ParticleEffect* effect : effects) {
    const glm::vec3 p = effect->transform().position();
    // Rounding x gives back the index: a particle at x = 3 belongs to the copy at z = 30.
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
    // Splashes from earlier cases stay in the world, so each case counts the increase: Player
    // starts with one and must end with two.
    const size_t before = Splashes().size();
    // Calling the handler directly keeps the result independent of physics finding the overlap.
    spawner.OnTriggerEnter(body);
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(Splashes().size() - before, c.splashes) << c.tag;
    if (c.splashes == 0) continue;
    const glm::vec3 at = Splashes().back()->transform().position();
    EXPECT_FLOAT_EQ(at.x, 2.5f);
    // The racer's z, not the gate's 40.0, decides where the splash goes.
    EXPECT_FLOAT_EQ(at.z, 40.2f);
    EXPECT_NEAR(at.y, 9.5f, 1e-4f) << "just above the gate's floor";
  }
}

// The real scene, level 1 from a fresh store: the player's racer runs on the flat first stretch.
class LandingSplashScene : public scenetest::SceneFixture {
 protected:
  LandingSplashScene() {
    Load();
    Frames(1);
    Tap(*hud().tapToPlayButton);
  }
  Player& player() { return *Player::Instance(); }
  std::vector<Splash*> Splashes() const { return world.FindObjectsOfType<Splash>(); }
};

TEST_F(LandingSplashScene, EveryRacerListensForItsLandings) {
  for (const Character* racer : world.FindObjectsOfType<Character>()) {
    const auto* landing = racer->gameObject().GetComponent<content::LandingSplash>();
    ASSERT_TRUE(landing) << racer->name();
    EXPECT_TRUE(landing->splash.valid()) << racer->name();
  }
}

TEST_F(LandingSplashScene, RunningOnFlatGroundLeavesNoSplash) {
  ASSERT_TRUE(game().isGameStart);
  const float z0 = player().transform().position().z;
  Frames(90);
  // Without this check a racer that never moved would also pass the test for no splashes.
  EXPECT_GT(player().transform().position().z, z0 + 10.0f) << "the racer ran";
  EXPECT_NEAR(player().transform().position().y, 0.0f, 0.1f) << "on the ground";
  EXPECT_TRUE(Splashes().empty());
}

TEST_F(LandingSplashScene, ADropOntoTheCourseLeavesOneSplashWhereTheRacerLands) {
  struct Case {
    float height;  // above the ground the racer runs on
    size_t splashes;
  };
  // 0.3 m meets the ground at 2.4 m/s, below a landing; 1.5 m and 4 m are landings.
  for (const Case& c : {Case{0.3f, 0}, Case{1.5f, 1}, Case{4.0f, 1}}) {
    // Lets the racer settle, since each drop is measured from the ground.
    Frames(20);
    ASSERT_TRUE(Splashes().empty());
    engine::Rigidbody& body = *player().rb;
    const glm::vec3 at = body.position();
    ASSERT_NEAR(at.y, 0.0f, 0.1f);
    body.SetPosition(at + glm::vec3(0.0f, c.height, 0.0f));
    // With no starting speed, impact depends on height alone. It grows with the square root: 1.5 m
    // is five times 0.3 m, so it lands about 2.2 times faster, near 5.4 m/s.
    body.SetVelocity(glm::vec3(0.0f));
    // Height alone is not enough, because a falling body can be below 0.05 while still moving
    // fast. The speed condition waits until the ground has stopped it.
    ASSERT_TRUE(RunUntil([&] { return body.position().y < 0.05f && body.velocity().y > -0.5f; }, 3.0));
    // Read before the extra frames, as the racer keeps running while the splash appears.
    const float landedZ = body.position().z;
    Frames(2);
    const std::vector<Splash*> splashes = Splashes();
    ASSERT_EQ(splashes.size(), c.splashes) << "from " << c.height << " m";
    if (c.splashes == 0) continue;
    const Splash& splash = *splashes.front();
    const glm::vec3 p = splash.transform().position();
    EXPECT_FLOAT_EQ(p.x, at.x);
    EXPECT_NEAR(p.z, landedZ, 0.5f) << "where it touched down, not where it was lifted";
    EXPECT_NEAR(p.y, content::SplashSpawner::kAboveSurface, 0.05f) << "just above the ground";
    const engine::ProjectorDecal& decal = *splash.Effect;
    EXPECT_GE(decal.orthographicSize, Splash::kMinSize);
    EXPECT_LE(decal.orthographicSize, Splash::kMaxSize);
    // The one particle thrown: 2 m above the decal, within a quarter metre along z.
    std::vector<engine::ParticleEffect*> thrown;
    // Filtered by name so that other effects in the scene do not enter the count.
    for (engine::ParticleEffect* effect : world.FindObjectsOfType<engine::ParticleEffect>())
      if (effect->gameObject().name() == "SplashParticle") thrown.push_back(effect);
    ASSERT_EQ(thrown.size(), 1u);
    const glm::vec3 q = thrown.front()->transform().position();
    EXPECT_FLOAT_EQ(q.x, p.x);
    EXPECT_FLOAT_EQ(q.y, p.y + Splash::kParticleHeight);
    EXPECT_LE(std::abs(q.z - p.z), Splash::kParticleJitter + 1e-4f);
    // Gone before the next case.
    world.Destroy(splash.gameObject());
    // A particle left behind would make the next case find two and fail.
    world.Destroy(thrown.front()->gameObject());
    Frames(1);
  }
}

}  // namespace
