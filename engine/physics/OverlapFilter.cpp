/*
 * Answers the broadphase's question whether two objects may pair, from the flags, body key and
 * layer in their user fields alone, with the layer table asked last.
 */
#include "engine/physics/OverlapFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ProxyInfo.h"

namespace engine {

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return a && b && Pairs(*a, *b);
}

bool OverlapFilter::Pairs(const btCollisionObject& a, const btCollisionObject& b) const {
  using P = ProxyInfo;
  const int fa = P::FlagsOf(a);
  const int fb = P::FlagsOf(b);
  if ((fa | fb) & P::kShapeless) return false;
  if ((fa & P::kStatic) && (fb & P::kStatic)) return false;
  const int keyA = P::BodyKeyOf(a);
  // Key 0 means no body, so two bodiless objects are not taken for parts of one body.
  if (keyA != 0 && keyA == P::BodyKeyOf(b)) return false;
  const bool triggerA = fa & P::kTrigger;
  const bool triggerB = fb & P::kTrigger;
  if (triggerA && triggerB) return false;
  // Two kinematic solids stop here, as does a kinematic one against a static one.
  if (!triggerA && !triggerB && !((fa | fb) & P::kDynamic)) return false;
  // A static trigger against a static solid was ruled out above; a trigger on a body may meet one.
  return layers_.Collide(P::LayerOf(a), P::LayerOf(b));
}

}  // namespace engine
