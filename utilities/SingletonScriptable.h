#pragma once

#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "utilities/SingletonLookup.h"
#include "utilities/SingletonScriptableRoot.h"
#include "utilities/TypeName.h"

namespace PELLORA {

// Base of a settings asset that exists once and is reached from anywhere as T::Instance().
// T derives from SingletonScriptable<T> and is default-constructible.
//
// Instance() returns the cached T while it lives; otherwise it takes the registered assets of
// type T (Resources::LoadAll): none → a new T with default values is registered (with a log
// line); several → the first is used and the others are destroyed (with a warning). After the
// application began to quit it returns nullptr with a warning, on every call.
template <class T>
class SingletonScriptable : public SingletonScriptable<> {
 public:
  static T* Instance();

 private:
  static constexpr const char* kBase = "SingletonScriptable";

  // Recursive for the same reason as Singleton<T>'s; held only for the lookup.
  static inline std::recursive_mutex Lock;
  static inline engine::Ref<T> _instance;  // empty until first asked for, and once destroyed
};

template <class T>
T* SingletonScriptable<T>::Instance() {
  static_assert(std::is_base_of_v<SingletonScriptable<T>, T>, "T must derive from SingletonScriptable<T>");
  const std::string& type = TypeName<T>();
  if (SingletonScriptable<>::Quitting()) {
    engine::Log::Warning(SingletonLookup::QuittingWarning(kBase, type));
    return nullptr;
  }
  return SingletonLookup::Resolve<T>(
      Lock, _instance, kBase, type, [] { return engine::Resources::LoadAll<T>(); },
      []() -> T* { return &engine::Resources::Create<T>(); }, [](T& extra) { engine::Resources::Destroy(extra); });
}

}  // namespace PELLORA
