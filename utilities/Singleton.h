#pragma once

#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "utilities/SingletonLookup.h"
#include "utilities/SingletonRoot.h"
#include "utilities/TypeName.h"

namespace PELLORA {

// Base of a scene manager that exists once and is reached from anywhere as T::Instance().
// T derives from Singleton<T> and is default-constructible.
//
// Instance() returns the cached T while it lives; otherwise it looks through the active objects
// of the active world: none found → a new object "(Singleton)<type>" with a T is made; several
// → the first is used and the other components are destroyed (with a warning). After the
// application began to quit it returns nullptr with a warning, on every call.
template <class T>
class Singleton : public Singleton<> {
 public:
  static T* Instance();

  // Set in the scene: the object survives scene loads.
  bool _persistent = false;

  // Creation hook: marks the object persistent when _persistent is set, then OnAwake(). A
  // derived class may override Awake itself instead, which replaces both.
  void Awake() override {
    if (_persistent) gameObject().MarkPersistent();
    OnAwake();
  }

 protected:
  // The creation hook for derived classes; the base does nothing.
  virtual void OnAwake() {}

 private:
  static constexpr const char* kBase = "Singleton";

  // Recursive: a creation hook run during the lookup may ask
  // for Instance() again on the same thread (it then finds the new component). Held only for
  // the lookup.
  static inline std::recursive_mutex Lock;
  static inline engine::Ref<T> _instance;  // empty until first asked for, and once destroyed
};

template <class T>
T* Singleton<T>::Instance() {
  static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
  const std::string& type = TypeName<T>();
  if (Singleton<>::Quitting()) {
    engine::Log::Warning(SingletonLookup::QuittingWarning(kBase, type));
    return nullptr;
  }
  engine::World* world = engine::World::Active();
  if (!world) {
    engine::Log::Error("[Singleton<" + type + ">] Instance needs a running world; none is active.");
    return nullptr;
  }
  return SingletonLookup::Resolve<T>(
      Lock, _instance, kBase, type,
      [world] {
        std::vector<T*> live;
        for (T* c : world->FindObjectsOfType<T>())
          if (c->alive()) live.push_back(c);
        return live;
      },
      [world, &type]() -> T* {
        engine::GameObject& object = world->CreateObject(SingletonLookup::CreatedObjectName(kBase, type));
        return &object.AddComponent<T>();
      },
      [world](T& extra) { world->Destroy(extra); });
}

}  // namespace PELLORA
