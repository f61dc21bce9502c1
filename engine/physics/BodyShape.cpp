/*
 * Keeps one body's solid colliders sorted by id and turns them into a single Bullet shape. Add and
 * Remove leave the built shape alone, so Build must follow them, and must run before a removed
 * collider's shape is freed. The colliders hold the shapes; the compound and the direct pointer
 * only borrow them.
 */
#include "engine/physics/BodyShape.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {

BodyShape::BodyShape() : empty_(std::make_unique<btEmptyShape>()) {}
BodyShape::~BodyShape() = default;

void BodyShape::Add(Collider& collider) {
  auto at = std::lower_bound(solids_.begin(), solids_.end(), &collider,
                             [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
  if (at != solids_.end() && *at == &collider) return;
  solids_.insert(at, &collider);
}

void BodyShape::Remove(Collider& collider) {
  solids_.erase(std::remove(solids_.begin(), solids_.end(), &collider), solids_.end());
  collider.childIndex_ = -1;
}

void BodyShape::Build() {
  compound_.reset();
  direct_ = nullptr;
  if (solids_.size() == 1) {
    Collider& only = *solids_[0];
    // A lone solid that is offset or rotated still needs the compound, whose child transform
    // carries its pose.
    const bool atOrigin = SamePosition(only.lastPosition_, glm::vec3(0.0f)) &&
                          SameRotation(only.lastRotation_, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (atOrigin) {
      direct_ = only.shape_.get();
      only.childIndex_ = -1;
      return;
    }
  }
  if (solids_.empty()) return;
  compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solids_.size()));
  for (size_t i = 0; i < solids_.size(); ++i) {
    Collider& c = *solids_[i];
    compound_->addChildShape(ToBt(c.lastPosition_, c.lastRotation_), c.shape_.get());
    // addChildShape appends, so child i is solids_[i], which ColliderAt relies on.
    c.childIndex_ = static_cast<int>(i);
  }
}

btCollisionShape* BodyShape::shape() const {
  if (direct_) return direct_;
  if (compound_) return compound_.get();
  return empty_.get();
}

Collider* BodyShape::ColliderAt(int index) const {
  // A direct shape has no children, so every index, -1 included, means its one solid.
  if (direct_) return solids_.empty() ? nullptr : solids_[0];
  if (index < 0 || static_cast<size_t>(index) >= solids_.size()) return nullptr;
  return solids_[static_cast<size_t>(index)];
}

btVector3 BodyShape::Inertia(float mass) const {
  btVector3 inertia(0, 0, 0);
  if (empty()) {
    // 2/5 · m · r² with r² = 0.25: mass 2 gives 0.2 on each axis.
    const float i = 0.4f * mass * 0.25f;  // solid sphere of radius 0.5
    return btVector3(i, i, i);
  }
  shape()->calculateLocalInertia(mass, inertia);
  return inertia;
}

float BodyShape::SmallestHalfExtent() const {
  if (empty()) return 0.5f;
  btVector3 lo, hi;
  shape()->getAabb(btTransform::getIdentity(), lo, hi);
  // Only the span counts, not where the bounds lie: (1, 0, 0) to (3, 4, 0.6) halves to 1, 2 and
  // 0.3, so 0.3 is returned.
  const btVector3 half = (hi - lo) * 0.5f;
  return std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
}

}  // namespace engine
