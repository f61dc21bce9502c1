/*
 * Throws particles in bursts and moves them until their lifetimes end. Play fires a burst at once;
 * after that Update passes the frame time to Simulate, which moves particles, drops expired ones
 * and then fires the bursts that are due. Stopping ends only the emission, so remaining particles
 * are still simulated.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void ParticleEffect::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleEffect::Update() {
  if (particles_.empty() && !playing_) return;  // idle: nothing to move, nothing to emit
  Simulate(world().time().deltaTime);
}

void ParticleEffect::Play() {
  playing_ = true;
  sinceBurst_ = 0.0f;
  Burst();
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

float ParticleEffect::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Burst() {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  glm::vec3 axis = t.TransformDirection(settings.direction);
  // A direction of almost no length cannot be normalized, so world up replaces it.
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  // A frame around the axis to aim within the cone.
  glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  // The helper vector is never parallel to the axis, so this cross product has a usable length.
  glm::vec3 u = glm::normalize(glm::cross(axis, side));
  glm::vec3 v = glm::cross(axis, u);
  // Drawing the cosine evenly, not the angle, avoids crowding at the axis. A 60 degree spread
  // gives cosines from 0.5 to 1.
  const float cosMax = std::cos(glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f)));
  for (int i = 0; i < std::max(settings.count, 0); ++i) {
    // Uniform over the spherical cap of the cone.
    float cosT = 1.0f - Random01() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * glm::two_pi<float>();
    glm::vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
    glm::vec3 offset(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
    float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * Random01();
    Particle p;
    p.position = origin + offset * settings.shapeRadius;
    p.velocity = dir * speed;
    p.age = 0.0f;
    // Varies from 0.8 to 1.2 times the setting; the floor keeps it positive even for a setting of
    // 0.
    p.lifetime = std::max(settings.lifetime * (0.8f + 0.4f * Random01()), 1e-3f);
    p.size = 0.7f + 0.6f * Random01();
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const glm::vec3 g(0.0f, -9.81f * settings.gravity, 0.0f);
  for (auto& p : particles_) {
    p.velocity += g * seconds;
    p.position += p.velocity * seconds;
    p.age += seconds;
  }
  // Runs before new bursts, so fresh particles are first aged in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  if (settings.loop) {
    sinceBurst_ += seconds;
    const float period = std::max(settings.duration, 0.05f);
    // Catches up after long steps: with period 1 and 2.4 seconds gathered, two bursts fire and 0.4
    // carries over. The minimum period keeps this loop finite.
    while (sinceBurst_ >= period) {
      sinceBurst_ -= period;
      Burst();
    }
  } else if (particles_.empty()) {
    playing_ = false;
  }
}

}  // namespace engine
