/*
 * Collects the hits of one ray while Bullet walks the world, then turns them into sorted results.
 * needsCollision drops whole objects early, addSingleResult finds the collider behind each hit and
 * stores it, and TakeSorted, called after the ray test, orders the hits and empties the store.
 */
#include "engine/physics/RaycastCollector.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

RaycastCollector::RaycastCollector(const glm::vec3& origin, const glm::vec3& unitDirection, float length,
                                   uint32_t layerMask, bool includeTriggers)
    : origin_(origin),
      direction_(unitDirection),
      length_(length),
      layerMask_(layerMask),
      includeTriggers_(includeTriggers) {}

bool RaycastCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object) return false;
  const int flags = ProxyInfo::FlagsOf(*object);
  if (flags & ProxyInfo::kShapeless) return false;
  // `& 31` below keeps the shift within the mask's 32 bits.
  if ((flags & ProxyInfo::kTrigger) && !includeTriggers_) return false;
  // A body's children are checked one by one in addSingleResult.
  return (flags & ProxyInfo::kBody) || ((layerMask_ >> (ProxyInfo::LayerOf(*object) & 31)) & 1u);
}

btScalar RaycastCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject& object = *result.m_collisionObject;
  Collider* collider = nullptr;
  if (Rigidbody* body = ProxyInfo::BodyOf(object)) {
    // For a compound Bullet passes the child's index in m_triangleIndex; without shape info -1 is
    // passed on.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    collider = body->shape_.ColliderAt(child);
  } else {
    collider = ProxyInfo::ColliderOf(object);
  }
  if (!collider || !((layerMask_ >> (collider->layer() & 31)) & 1u)) return m_closestHitFraction;
  const btVector3 n =
      normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
  const glm::vec3 normal = ToGlm(n);
  // A zero normal stays zero instead of becoming NaN in the division.
  const float len = glm::length(normal);
  // The fraction is of the whole ray: 0.25 on a ray of length 40 is a distance of 10.
  hits_.push_back({collider, result.m_hitFraction * length_, len > 0.0f ? normal / len : glm::vec3(0.0f)});
  m_collisionObject = &object;
  // Keep the whole ray open: every hit counts, not only the nearest.
  return m_closestHitFraction;
}

std::vector<RaycastHit> RaycastCollector::TakeSorted() {
  std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
    // Ids are handed out in rising order at first registration, so ties come out the same on each
    // run of the sort.
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id_ < b.collider->id_;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits_.size());
  for (const Hit& h : hits_) {
    RaycastHit hit;
    hit.collider = h.collider;
    hit.rigidbody = h.collider->attachedRigidbody();
    hit.point = origin_ + direction_ * h.distance;
    hit.normal = h.normal;
    hit.distance = h.distance;
    out.push_back(std::move(hit));
  }
  hits_.clear();
  return out;
}

}  // namespace engine
