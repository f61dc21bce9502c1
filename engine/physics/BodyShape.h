#pragma once

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btVector3;

namespace engine {

class Collider;

// The collision shape of one body, made of its solid colliders: the single collider's own shape
// when it sits at the body's origin unrotated, a compound otherwise, and an empty shape (which
// pairs with nothing) when the body has no solid collider. Contact points and ray hits name a
// compound child by index; ColliderAt turns that back into the collider.
class BodyShape {
 public:
  BodyShape();
  ~BodyShape();
  BodyShape(const BodyShape&) = delete;
  BodyShape& operator=(const BodyShape&) = delete;

  // Kept in collider id order, so a rebuilt shape numbers its children the same way.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  const std::vector<Collider*>& solids() const { return solids_; }

  // Rebuilds from the solids' shapes and their poses in the body's frame (lastPosition_/Rotation_).
  void Build();
  btCollisionShape* shape() const;
  bool empty() const { return solids_.empty(); }
  // Children are told apart by index only in a compound.
  bool compound() const { return compound_ != nullptr; }
  // The collider of a contact or hit on child `index` (-1 when not a compound); may be nullptr.
  Collider* ColliderAt(int index) const;
  // Inertia of the whole shape for `mass` (a 0.5 m sphere's when empty).
  btVector3 Inertia(float mass) const;
  // Half the smallest extent of the shape's bounds, metres (0.5 when empty).
  float SmallestHalfExtent() const;

 private:
  std::vector<Collider*> solids_;
  std::unique_ptr<btEmptyShape> empty_;
  std::unique_ptr<btCompoundShape> compound_;  // set when more than the direct shape is needed
  btCollisionShape* direct_ = nullptr;         // the single solid's own shape, or nullptr
};

}  // namespace engine
