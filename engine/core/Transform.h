#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the ordered children.
// Left-handed, y up, +z forward; angles at this API are degrees. An Euler triple (x, y, z)
// rotates about z, then x, then y (q = qy · qx · qz); angles read back lie in [0, 360).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++changeCount_;
  }
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++changeCount_;
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values, derived through the parents.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Moves by `delta`, in world space or along the object's own axes.
  void Translate(const glm::vec3& delta, bool worldSpace = false);
  // Rotates by Euler degrees about the object's own axes (or world axes).
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  // Turns position and rotation together about a world point and axis.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy. Parent may be none. With worldPositionStays the world pose is kept.
  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path "a/b/c" of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Grows whenever a local value of this transform changes; physics uses it to see code moves.
  uint64_t changeCount() const { return changeCount_; }

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();

  // World values derived through the parents, kept until this transform's change count, its
  // parent or the parent's derivation (its epoch) differ from those they were derived with. They
  // are computed exactly as a fresh derivation would, so reading them is the same as deriving.
  struct Derived {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  const Derived& derived() const;
  glm::mat4 LocalMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t changeCount_ = 0;

  mutable Derived derived_;
  mutable uint64_t derivedCount_ = ~uint64_t{0};  // never a real count: nothing derived yet
  mutable const Transform* derivedParent_ = nullptr;
  mutable uint64_t derivedParentEpoch_ = 0;
  mutable uint64_t epoch_ = 0;  // grows with every derivation
};

}  // namespace engine
