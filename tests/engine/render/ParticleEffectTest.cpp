/*
 * Checks how a particle effect bursts, ages, loops, stops and pauses. The fixture builds one
 * effect in its own World, and the tests then drive it in one of two ways: Frames runs whole world
 * frames, so time scale and the enabled state count, while Simulate hands the effect a step of
 * time directly. The bursts are random, so the checks use ranges and counts rather than exact
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"

namespace {

using engine::ParticleEffect;

class ParticleEffectTest : public ::testing::Test {
 protected:
  ParticleEffect& Effect(bool playOnAwake, bool loop) {
    auto& go = world.CreateObject("fx");
    go.transform().SetPosition({1, 2, 3});
    ParticleEffect::Settings s;
    s.playOnAwake = playOnAwake;
    s.loop = loop;
    s.count = 10;
    s.lifetime = 0.5f;
    s.duration = 0.25f;
    // Settings are read at creation, so set them on a fresh component before it wakes.
    world.SetTimeScale(1.0f);
    // The batch closes when this function returns, after the settings are stored, so the component
    // wakes with them and not with the defaults.
    engine::World::BuildBatch batch(world);
    auto& fx = go.AddComponent<ParticleEffect>();
    fx.settings = s;
    return fx;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }

  engine::World world{1};
};

TEST_F(ParticleEffectTest, PlayOnAwakeBurstsAtTheObject) {
  auto& fx = Effect(true, false);
  EXPECT_TRUE(fx.IsPlaying());
  ASSERT_EQ(fx.particles().size(), 10u);
  for (const auto& p : fx.particles()) {
    // An offset of 0.2 on all three axes at once has length 0.346, just under this limit of 0.348.
    EXPECT_LE(glm::length(p.position - glm::vec3(1, 2, 3)), 0.2f * 1.74f);
    EXPECT_GE(glm::length(p.velocity), fx.settings.speedMin - 1e-4f);
    EXPECT_LE(glm::length(p.velocity), fx.settings.speedMax + 1e-4f);
    // Within 45 degrees of straight up.
    EXPECT_GE(glm::normalize(p.velocity).y, std::cos(glm::radians(45.0f)) - 1e-4f);
  }
}

TEST_F(ParticleEffectTest, OneBurstEndsWhenItsParticlesDie) {
  auto& fx = Effect(true, false);
  Frames(20);  // a third of a second: all alive (lifetimes 0.4..0.6 s)
  EXPECT_EQ(fx.particles().size(), 10u);
  EXPECT_TRUE(fx.IsPlaying());
  // Fifty frames make 0.83 s, past the longest lifetime of 0.6 s.
  Frames(30);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown) {
  auto& fx = Effect(true, false);
  fx.settings.gravity = 1.0f;
  std::vector<float> vy;
  for (const auto& p : fx.particles()) vy.push_back(p.velocity.y);
  // 0.1 s is shorter than the shortest life, so no particle dies and index i still means the same
  // particle. The drop is 9.81 × 0.1 = 0.981.
  fx.Simulate(0.1f);
  for (size_t i = 0; i < vy.size(); ++i) EXPECT_NEAR(fx.particles()[i].velocity.y, vy[i] - 0.981f, 1e-4f);
}

TEST_F(ParticleEffectTest, LoopBurstsUntilStoppedThenFadesOut) {
  auto& fx = Effect(false, true);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.particles().empty());
  fx.Play();
  // 0.26 s passes the 0.25 s duration once but not the shortest life of 0.4 s, so both bursts of
  // ten are alive.
  fx.Simulate(0.26f);  // one more burst
  EXPECT_EQ(fx.particles().size(), 20u);
  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  // The first burst is now 0.52 s old and may have lost some particles, hence an upper limit and
  // not an exact count.
  fx.Simulate(0.26f);
  EXPECT_LE(fx.particles().size(), 20u) << "no new bursts after Stop";
  fx.Simulate(1.0f);
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(ParticleEffectTest, StopWithClearRemovesAtOnce) {
  auto& fx = Effect(true, true);
  fx.Stop(true);
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(ParticleEffectTest, PausedGameTimeFreezesParticles) {
  auto& fx = Effect(true, false);
  Frames(1);
  auto before = fx.particles().front().position;
  world.SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(fx.particles().front().position, before);
  EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(ParticleEffectTest, DisabledEffectDoesNotAdvance) {
  auto& fx = Effect(true, false);
  fx.SetEnabled(false);
  auto before = fx.particles().front().position;
  Frames(5);
  EXPECT_EQ(fx.particles().front().position, before);
}

}  // namespace
