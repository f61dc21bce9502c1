#pragma once

#include <cstdint>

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
  // The three step and frame hooks. These base versions do nothing but note that the kind leaves
  // the hook empty, and the world then drops the component from that pass: an override must not
  // call them.
  virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdateHook; }  // each physics step, before the simulation
  virtual void Update() { emptyHooks_ |= kUpdateHook; }            // each frame
  virtual void LateUpdate() { emptyHooks_ |= kLateUpdateHook; }    // each frame, after tweens and animators
  // False for a kind whose three step and frame hooks above are all empty: the world then leaves
  // it out of those passes from the start (a scene holds thousands of renderers and colliders).
  // Asked once, when the component starts.
  virtual bool UsesFrameHooks() const { return true; }
  virtual void OnDestroy() {}  // at the end of the frame of its destruction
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

  GameObject* object_ = nullptr;
  uint64_t serial_ = 0;     // creation order across the world
  uint8_t emptyHooks_ = 0;  // step and frame hooks this kind leaves to the base
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable is owed
  bool destroyRequested_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
