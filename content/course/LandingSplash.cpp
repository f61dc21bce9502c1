/*
 * Keeps a list of the floors a racer is touching and places a splash when a hard enough contact
 * comes while that list is empty. Enter adds to the list and exit takes away from it, so the
 * result depends on both being delivered for the same collider.
 */
#include "content/course/LandingSplash.h"

#include <algorithm>

#include "content/course/SplashSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

bool IsFloor(const engine::GameObject& other) {
  return other.CompareTag(racer_tags::kGround) || other.CompareTag(racer_tags::kAir);
}

}  // namespace

void LandingSplash::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !IsFloor(collision.gameObject())) return;
  // Floors that are gone or disabled must go before the emptiness test, or they would keep the
  // racer counted as grounded.
  std::erase_if(floors_, [](const engine::Ref<engine::Collider>& floor) { return !floor || !floor->enabled(); });
  const bool airborne = floors_.empty();
  // Recorded ahead of the returns below, so a soft touch counts as ground too.
  floors_.emplace_back(collision.collider);
  if (!airborne || !splash.valid() || collision.contacts.empty()) return;
  if (-collision.relativeVelocity.y < kLandingSpeed) return;
  // Under the racer, at the height it touched: the decal lays itself on the surface below.
  const glm::vec3 racer = transform().position();
  const float floorY = collision.contacts.front().point.y;
  splash.Instantiate(world()).transform().SetPosition({racer.x, floorY + SplashSpawner::kAboveSurface, racer.z});
}

void LandingSplash::OnCollisionExit(const engine::Collision& collision) {
  const engine::Collider* left = collision.collider.get();
  std::erase_if(floors_, [left](const engine::Ref<engine::Collider>& floor) { return !floor || floor.get() == left; });
}

}  // namespace content
