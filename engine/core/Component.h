#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
class World;

// Base of all behaviour. The world calls the hooks below; each runs only while the component is
// enabled and its object active in hierarchy, except creation, destruction and the contact hooks.
// Disabling a component stops its step and frame hooks, not its routines or contact hooks.
class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  World& world() const { return object_->world(); }
  const std::string& name() const { return object_->name(); }
  bool CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  // Runs the routine now up to its first wait; it then resumes in the routines phase of later
  // frames. It stops when this object is destroyed or deactivated (not when this component is
  // disabled). Starting on an inactive object is refused with a warning and returns 0.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // --- Hooks, called by the engine. ---
  virtual void Awake() {}      // creation, or first activation
  virtual void OnEnable() {}   // became enabled and active
  virtual void OnDisable() {}  // became disabled or inactive, or is destroyed
  virtual void Start() {}      // once, before the first step or frame hook
  // The three step and frame hooks. A component takes part in the pass of each one its kind
  // overrides, read from its type when it is added (so what a body does, calling the base
  // included, never takes it out); the others never visit it.
  virtual void FixedUpdate() {}  // each physics step, before the simulation
  virtual void Update() {}       // each frame
  virtual void LateUpdate() {}   // each frame, after tweens and animators
  virtual void OnDestroy() {}    // at the end of the frame of its destruction
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Contacts, after each simulation step; delivered also to disabled components.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class World;
  friend class GameObject;

  static constexpr uint8_t kFixedUpdateHook = 1;
  static constexpr uint8_t kUpdateHook = 2;
  static constexpr uint8_t kLateUpdateHook = 4;

  // The step and frame hooks kind T overrides. Lookup from T finds the base's hook only when no
  // class between declares one; a hook T cannot name here was redeclared non-public, so overridden.
  template <class T>
  static constexpr uint8_t FrameHooksOf();

  GameObject* object_ = nullptr;
  uint64_t serial_ = 0;     // creation order across the world
  uint8_t frameHooks_ = 0;  // FrameHooksOf its kind, set when it is added
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable is owed
  bool destroyRequested_ = false;
  bool destroyed_ = false;
};

template <class T>
constexpr uint8_t Component::FrameHooksOf() {
  using Hook = void (Component::*)();
  uint8_t hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) hooks |= kFixedUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) hooks |= kUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) hooks |= kLateUpdateHook;
  return hooks;
}

}  // namespace engine
