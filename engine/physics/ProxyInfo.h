#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class Collider;
class Rigidbody;

// What a Bullet collision object of this engine stands for, kept in the object's user fields so
// the broadphase filter and the contact scan need no lookups:
//   user index   flags below          user index 2   collision layer
//   user index 3 key of the owning body (0: none)    user pointer   the Collider or the Rigidbody
struct ProxyInfo {
  enum Flags : int {
    kTrigger = 1 << 0,    // reports overlaps, no response
    kStatic = 1 << 1,     // a collider without a body
    kKinematic = 1 << 2,  // belongs to a kinematic body
    kDynamic = 1 << 3,    // belongs to a dynamic body
    kShapeless = 1 << 4,  // a body with no solid collider: pairs with nothing
    kBody = 1 << 5,       // the object is a body's rigid body; the pointer is its Rigidbody
    kCompound = 1 << 6,   // a body whose contacts name their child collider by index
  };

  static void Set(btCollisionObject& object, int flags, int layer, int bodyKey, void* owner) {
    object.setUserIndex(flags);
    object.setUserIndex2(layer);
    object.setUserIndex3(bodyKey);
    object.setUserPointer(owner);
  }
  static int FlagsOf(const btCollisionObject& o) { return o.getUserIndex(); }
  static int LayerOf(const btCollisionObject& o) { return o.getUserIndex2(); }
  static int BodyKeyOf(const btCollisionObject& o) { return o.getUserIndex3(); }
  static bool IsBody(const btCollisionObject& o) { return (o.getUserIndex() & kBody) != 0; }
  static Rigidbody* BodyOf(const btCollisionObject& o) {
    return IsBody(o) ? static_cast<Rigidbody*>(o.getUserPointer()) : nullptr;
  }
  static Collider* ColliderOf(const btCollisionObject& o) {
    return IsBody(o) ? nullptr : static_cast<Collider*>(o.getUserPointer());
  }
};

}  // namespace engine
