#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector. The velocity change it causes, for a body of mass m
// over one step of dt seconds:
//   Force           newtons, applied over the next step:         Δv = F / m · dt
//   Acceleration    m/s², applied over the next step, mass-free: Δv = F · dt
//   Impulse         N·s, at once:                                Δv = F / m
//   VelocityChange  m/s, at once, mass-free:                     Δv = F
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
