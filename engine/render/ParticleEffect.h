#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Bursts of camera-facing quads thrown from the object's position. Particles live in world
// space (moving the object later does not drag them), fade from startColor to endColor and
// follow gravity. Time is the scaled frame time, so they stand still while the game is paused.
class ParticleEffect : public Component {
 public:
  struct Settings {
    int count = 20;         // particles per burst
    bool loop = false;      // a new burst every `duration` seconds until stopped
    float duration = 1.0f;  // seconds between bursts when looping
    float lifetime = 1.0f;  // seconds
    float speedMin = 2.0f;  // metres per second
    float speedMax = 4.0f;
    float gravity = 1.0f;                   // multiple of 9.81 m/s² downwards
    float spreadDegrees = 45.0f;            // half-angle of the cone about `direction`; 180 = all round
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
    float shapeRadius = 0.2f;               // particles start within this sphere
    float startSize = 0.35f;                // metres
    float endSize = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool playOnAwake = true;
  };

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;  // size scale 0.7..1.3 of this particle
  };

  Settings settings;

  // Starts (or restarts) emitting with one burst now.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // From Play until Stop, or until a one-burst effect's particles have all died.
  bool IsPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `seconds`; the frame hook calls it with the scaled frame time.
  void Simulate(float seconds);

  void Awake() override;
  void Update() override;

 private:
  void Burst();
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float sinceBurst_ = 0.0f;
  uint32_t rng_ = 0x9E3779B9u;  // own stream: effects never disturb the game's random draws
};

}  // namespace engine
