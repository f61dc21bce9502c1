#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// A scene object: name, tag, active flag, transform and components. Owned by its world; code
// keeps `Ref<GameObject>` to it, which reads as empty once it is destroyed.
class GameObject final : public Lifetime {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // It and all its parents are active.
  bool activeInHierarchy() const;
  // Activation runs the deferred creation hooks, then enable hooks; deactivation runs disable
  // hooks and stops the routines of the components below.
  void SetActive(bool active);

  // Survives scene loads; applies to the root of this object's tree.
  void MarkPersistent();
  bool persistent() const;

  // True from the destroy call until the end of that frame, when the object goes away.
  bool destroyRequested() const { return destroyRequested_; }

  // Adds a component. Its creation hook runs now if the object is active in hierarchy (or when
  // the current build batch ends), otherwise at the object's first activation.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned->frameHooks_ = T::template FrameHooksOf<T>();  // from the type: no hook body can lose it
    Attach(std::move(owned));
    return ref;
  }

  // The first component of type T (or derived) on this object; nullptr when none. Destroyed
  // components are never found, though their memory may stay listed until the world compacts.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(*c)) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive children are searched only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false);
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
  template <class T>
  T* GetComponentInParent();

  // In the order added; may include destroyed ones (not alive()) until the world compacts.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Grows with every component added. While it stays, a lookup by type finds what it found
  // before, unless that has been destroyed since.
  uint64_t componentsAdded() const { return componentsAdded_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  static bool Alive(const Component& component);  // Component is incomplete here
  void Expire() { ExpireToken(); }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsAdded_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeSelf()) continue;
    if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  auto mine = GetComponents<T>();
  out.insert(out.end(), mine.begin(), mine.end());
  for (Transform* child : transform_.children()) {
    GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeSelf()) continue;
    auto sub = go.GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() {
  for (Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
