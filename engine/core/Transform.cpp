/*
 * Stores a local position, rotation and scale and works out world values from the parent chain
 * when they are asked for. Local setters raise a change count; world setters convert into the
 * parent's space and go through the local ones. derived() caches the combined matrix, rotation and
 * scale and compares counts to see whether they still hold, so a change needs no walk down to the
 * children. SetParent keeps both sides of the parent link in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalised on each write so that rounding does not build up over repeated Rotate calls.
  localRotation_ = glm::normalize(q);
  ++changeCount_;
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

const Transform::Derived& Transform::derived() const {
  if (parent_) {
    // The parent is brought up to date first, as its epoch can only be compared then. A moved
    // grandparent makes the parent derive again, which raises its epoch and so makes this one
    // derive too.
    const Derived& up = parent_->derived();
    if (derivedCount_ == changeCount_ && derivedParent_ == parent_ && derivedParentEpoch_ == parent_->epoch_)
      return derived_;
    derived_.matrix = up.matrix * LocalMatrix();
    derived_.rotation = up.rotation * localRotation_;
    derived_.scale = up.scale * localScale_;
    derivedParentEpoch_ = parent_->epoch_;
  } else {
    if (derivedCount_ == changeCount_ && derivedParent_ == nullptr) return derived_;
    derived_.matrix = LocalMatrix();
    derived_.rotation = localRotation_;
    derived_.scale = localScale_;
  }
  derivedCount_ = changeCount_;
  derivedParent_ = parent_;
  ++epoch_;
  return derived_;
}

glm::mat4 Transform::localToWorldMatrix() const { return derived().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

glm::quat Transform::rotation() const { return parent_ ? derived().rotation : localRotation_; }

glm::vec3 Transform::lossyScale() const { return parent_ ? derived().scale : localScale_; }

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent · local, so local is inverse(parent) · q.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(derived().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // Undo each level's T · R · S from the root down; a zero scale on an axis (a popup shrunk to
  // nothing) maps that axis to 0 instead of dividing by zero.
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // With position 1, scale 2 and no rotation, a point at 5 on that axis becomes (5 - 1) / 2 = 2.
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = localScale_[i] != 0.0f ? unrotated[i] / localScale_[i] : 0.0f;
  return out;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat r = EulerToQuat(eulerDegrees);
  // A factor on the left turns about the world axes, one on the right about the object's own.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 f = worldTarget - position();
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);  // looking straight up or down
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where local x, y and z end up, so +z points at the target; f = (0, 0, 1) with
  // up (0, 1, 0) gives the identity.
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this)))
    throw std::logic_error("SetParent would make a cycle; parent to something outside this subtree");
  if (parent && &parent->gameObject().world() != &gameObject().world())
    throw std::logic_error("SetParent across worlds");
  const bool wasActive = gameObject().activeInHierarchy();
  // The world pose is read before the link changes; afterwards it would be measured against the
  // new parent.
  const glm::vec3 p = position();
  const glm::quat q = rotation();
  const glm::vec3 s = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Per axis, world scale 4 under a parent of 2 gives local 2; a parent scale of 0 cannot be
    // divided out, so the world value is used as it is.
    SetLocalScale(glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
  }
  // Raised even when no local value was set, so changeCount() also shows a new parent.
  ++changeCount_;
  gameObject().world().RefreshActivation(gameObject(), wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so index is the place in the final list: a in [a, b, c] moved to 1
  // gives [b, a, c].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Takes the first child matching each part and never goes back to try another of the same name. An
// empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
