#include "engine/physics/CapsuleContactAlgorithm.h"

#include <algorithm>
#include <array>
#include <limits>

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// Below this a distance gives no direction: the shapes are taken as overlapping.
constexpr btScalar kTouching = 1e-6f;
// Minimum squared distances closer than this are the same (a stretch parallel to a face).
constexpr btScalar kSameDistance2 = 1e-8f;
// A touching stretch shorter than this (metres) is one point.
constexpr btScalar kShortStretch = 1e-3f;

// What one side of a pair is: a compound of a single child (a body whose one collider sits off
// its origin) stands for that child, placed.
struct Solid {
  const btCollisionShape* shape;
  btTransform transform;
  int child;  // the compound child's index, or -1
  int type() const { return shape->getShapeType(); }
};

Solid Unwrap(const btCollisionObjectWrapper& w) {
  const btCollisionShape* shape = w.getCollisionShape();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (compound.getNumChildShapes() == 1)
      return {compound.getChildShape(0), w.getWorldTransform() * compound.getChildTransform(0), 0};
  }
  return {shape, w.getWorldTransform(), -1};
}

// `a` is the capsule of a pair the closed form handles.
bool CapsuleFirst(const Solid& a, const Solid& other) {
  return a.type() == CAPSULE_SHAPE_PROXYTYPE &&
         (other.type() == BOX_SHAPE_PROXYTYPE || other.type() == SPHERE_SHAPE_PROXYTYPE);
}

// The closed form handles the pair: a capsule with a box or a sphere, after unwrapping.
bool Handles(const Solid& a, const Solid& b) { return CapsuleFirst(a, b) || CapsuleFirst(b, a); }

struct Segment {
  btVector3 a;  // one end
  btVector3 d;  // to the other end
  btScalar radius;
};

Segment CapsuleSegment(const Solid& solid) {
  const auto& capsule = static_cast<const btCapsuleShape&>(*solid.shape);
  btVector3 half(0.0f, 0.0f, 0.0f);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btTransform& t = solid.transform;
  const btVector3 a = t(-half);
  return {a, t(half) - a, capsule.getRadius()};
}

// The stretch t0..t1 of the segment a + t d (0 <= t <= 1) nearest the solid box |x_i| <= e_i,
// at squared distance `distance2`; t0 == t1 unless the nearest part is parallel to a face.
struct Nearest {
  btScalar t0 = 0.0f;
  btScalar t1 = 0.0f;
  btScalar distance2 = std::numeric_limits<btScalar>::infinity();
};

Nearest NearestToBox(const btVector3& a, const btVector3& d, const btVector3& e) {
  // Between the points where the segment crosses a face plane, the squared distance is one
  // quadratic in t: the sum over the planes it lies outside of.
  std::array<btScalar, 8> cuts{};
  int n = 0;
  cuts[n++] = 0.0f;
  cuts[n++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (btScalar side : {-1.0f, 1.0f}) {
      const btScalar t = (side * e[i] - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  std::sort(cuts.begin(), cuts.begin() + n);
  Nearest best;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    if (!(hi > lo)) continue;
    const btScalar mid = 0.5f * (lo + hi);
    btScalar qa = 0.0f, qb = 0.0f, qc = 0.0f;  // distance² = qa t² + qb t + qc
    for (int i = 0; i < 3; ++i) {
      const btScalar p = a[i] + mid * d[i];
      if (p >= -e[i] && p <= e[i]) continue;
      const btScalar u = a[i] - (p > e[i] ? e[i] : -e[i]);
      qa += d[i] * d[i];
      qb += 2.0f * d[i] * u;
      qc += u * u;
    }
    const bool flat = qa <= 1e-12f;
    const btScalar t = flat ? lo : std::clamp(-qb / (2.0f * qa), lo, hi);
    const btScalar f = std::max(btScalar(0.0f), (qa * t + qb) * t + qc);
    if (f < best.distance2 - kSameDistance2) {
      best = {flat ? lo : t, flat ? hi : t, f};
    } else if (f <= best.distance2 + kSameDistance2) {
      best.t0 = std::min(best.t0, flat ? lo : t);
      best.t1 = std::max(best.t1, flat ? hi : t);
    }
  }
  return best;
}

btVector3 Clamped(const btVector3& p, const btVector3& e) {
  return {std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()), std::clamp(p.z(), -e.z(), e.z())};
}

// Reports one touch to `result`, whose manifold may hold the two bodies in either order:
// `onOther` and `normal` (from the other shape toward the capsule) are on the box or sphere.
void Report(btManifoldResult& result, const btPersistentManifold& manifold, const btCollisionObject* other,
            const btVector3& onOther, const btVector3& normal, btScalar depth) {
  if (manifold.getBody1() == other)
    result.addContactPoint(normal, onOther, depth);
  else
    result.addContactPoint(-normal, onOther + normal * depth, depth);
}

void CapsuleBox(const Segment& s, const Solid& boxSolid, const btCollisionObject* other, btManifoldResult& result,
                const btPersistentManifold& manifold) {
  const auto& box = static_cast<const btBoxShape&>(*boxSolid.shape);
  const btVector3 e = box.getHalfExtentsWithMargin();
  const btTransform& frame = boxSolid.transform;
  const btVector3 a = frame.invXform(s.a);
  const btVector3 d = frame.getBasis().transpose() * s.d;
  auto report = [&](const btVector3& onBox, const btVector3& normal, btScalar depth) {
    Report(result, manifold, other, frame(onBox), frame.getBasis() * normal, depth);
  };

  const Nearest nearest = NearestToBox(a, d, e);
  if (nearest.distance2 > kTouching * kTouching) {
    const bool stretch = (nearest.t1 - nearest.t0) * d.length() > kShortStretch;
    for (btScalar t : {nearest.t0, nearest.t1}) {
      const btVector3 p = a + d * t;
      const btVector3 q = Clamped(p, e);
      const btScalar distance = (p - q).length();
      report(q, (p - q) / distance, distance - s.radius);
      if (!stretch) break;
    }
    return;
  }

  // The segment reaches into the box: push out through the face that needs the least push.
  int axis = 0;
  btScalar side = 1.0f, least = std::numeric_limits<btScalar>::infinity();
  for (int i = 0; i < 3; ++i)
    for (btScalar sign : {-1.0f, 1.0f}) {
      const btScalar deepest = std::min(sign * a[i], sign * (a[i] + d[i]));
      const btScalar push = e[i] - deepest;
      if (push < least) {
        least = push;
        axis = i;
        side = sign;
      }
    }
  btVector3 normal(0.0f, 0.0f, 0.0f);
  normal[axis] = side;
  const btScalar at0 = side * a[axis], at1 = side * (a[axis] + d[axis]);
  const bool both = std::abs(at0 - at1) <= kTouching;
  for (btScalar t : {0.0f, 1.0f}) {
    const btScalar at = t == 0.0f ? at0 : at1;
    if (!both && at > std::min(at0, at1)) continue;
    btVector3 onBox = Clamped(a + d * t, e);
    onBox[axis] = side * e[axis];
    report(onBox, normal, at - e[axis] - s.radius);
  }
}

void CapsuleSphere(const Segment& s, const Solid& sphereSolid, const btCollisionObject* other, btManifoldResult& result,
                   const btPersistentManifold& manifold) {
  const auto& sphere = static_cast<const btSphereShape&>(*sphereSolid.shape);
  const btVector3 c = sphereSolid.transform.getOrigin();
  const btScalar dd = s.d.length2();
  const btScalar t = dd > 0.0f ? std::clamp((c - s.a).dot(s.d) / dd, btScalar(0.0f), btScalar(1.0f)) : 0.0f;
  const btVector3 v = s.a + s.d * t - c;
  const btScalar distance = v.length();
  btVector3 normal = distance > kTouching ? v / distance : btVector3(0.0f, 1.0f, 0.0f);
  if (distance <= kTouching && dd > 0.0f) normal = s.d.normalized();
  const btScalar r = sphere.getRadius();
  Report(result, manifold, other, c + normal * r, normal, distance - s.radius - r);
}

}  // namespace

CapsuleContactAlgorithm::CapsuleContactAlgorithm(btPersistentManifold* manifold,
                                                 const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(manifold) {
  const btCollisionObjectWrapper* capsule = CapsuleFirst(Unwrap(*body0), Unwrap(*body1)) ? body0 : body1;
  const btCollisionObjectWrapper* other = capsule == body0 ? body1 : body0;
  if (!manifold_ && m_dispatcher->needsCollision(capsule->getCollisionObject(), other->getCollisionObject())) {
    manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), other->getCollisionObject());
    ownManifold_ = true;
  }
}

CapsuleContactAlgorithm::~CapsuleContactAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
  if (!manifold_) return;
  const Solid solid0 = Unwrap(*body0), solid1 = Unwrap(*body1);
  // Bodies are taken out of the world and put back whenever their shape is rebuilt, so a pair
  // keeps the shapes it was made for.
  if (!Handles(solid0, solid1)) return;
  const bool capsuleFirst = CapsuleFirst(solid0, solid1);
  const Solid& capsule = capsuleFirst ? solid0 : solid1;
  const Solid& other = capsuleFirst ? solid1 : solid0;
  const btCollisionObject* otherObject = (capsuleFirst ? body1 : body0)->getCollisionObject();
  result->setPersistentManifold(manifold_);
  // Contacts name the compound child they touch, as Bullet's compound test does (which has set
  // them already when it hands this test one of its children).
  if (solid0.child >= 0) result->setShapeIdentifiersA(-1, solid0.child);
  if (solid1.child >= 0) result->setShapeIdentifiersB(-1, solid1.child);
  const Segment segment = CapsuleSegment(capsule);
  if (other.type() == BOX_SHAPE_PROXYTYPE)
    CapsuleBox(segment, other, otherObject, *result, *manifold_);
  else
    CapsuleSphere(segment, other, otherObject, *result, *manifold_);
  if (ownManifold_) result->refreshContactPoints();
}

void CapsuleContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CapsuleContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  if (!Handles(Unwrap(*body0), Unwrap(*body1))) {
    const int type0 = body0->getCollisionShape()->getShapeType();
    const int type1 = body1->getCollisionShape()->getShapeType();
    return fallback->getCollisionAlgorithmCreateFunc(type0, type1)->CreateCollisionAlgorithm(info, body0, body1);
  }
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleContactAlgorithm));
  return new (memory) CapsuleContactAlgorithm(info.m_manifold, info, body0, body1);
}

void CapsuleContactAlgorithm::Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                       CreateFunc& create) {
  create.fallback = &config;
  for (int other : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, other, &create);
    dispatcher.registerCollisionCreateFunc(other, CAPSULE_SHAPE_PROXYTYPE, &create);
  }
  // A compound of one child may hide a capsule, a box or a sphere.
  for (int other : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &create);
    dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &create);
  }
}

}  // namespace engine
