/*
 * Holds an object's own active and persistent flags and its components, and tells the world when
 * activation or the component list changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::Alive(const Component& component) { return component.alive(); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes, so the world can compare old and new state; under an
  // inactive parent both are false.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  world_->RefreshActivation(*this, wasActive);
}

void GameObject::MarkPersistent() { transform_.root().gameObject().persistent_ = true; }

bool GameObject::persistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move below empties the pointer; object_ is set before the world sees the
  // component.
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  ++componentsAdded_;
  world_->OnComponentAttached(c);
}

}  // namespace engine
