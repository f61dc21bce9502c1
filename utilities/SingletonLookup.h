#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace PELLORA {

// The lookup shared by Singleton<T> and SingletonScriptable<T>, and its log texts. `base` is
// the base's name ("Singleton" or "SingletonScriptable"), `type` the full type name of T.
class SingletonLookup {
 public:
  static std::string QuittingWarning(std::string_view base, std::string_view type);
  static std::string CreatingLine(std::string_view base, std::string_view type);
  static std::string DuplicatesWarning(std::string_view base, std::string_view type, size_t found);
  // Name of the scene object made for a missing instance: "(Singleton)PELLORA.CoinAnimator".
  static std::string CreatedObjectName(std::string_view base, std::string_view type);

  // Under `lock`: the cached instance while it lives; otherwise the first of find(), after the
  // others went to discard(); otherwise create() (with the log line). The result is cached and
  // may be nullptr only when create() fails. The lock is released on every exit.
  template <class T, class Lock, class Find, class Create, class Discard>
  static T* Resolve(Lock& lock, engine::Ref<T>& cache, std::string_view base, std::string_view type, Find&& find,
                    Create&& create, Discard&& discard) {
    std::lock_guard guard(lock);
    if (T* cached = cache.get()) return cached;
    std::vector<T*> found = find();
    T* result = nullptr;
    if (found.empty()) {
      engine::Log::Info(CreatingLine(base, type));
      result = create();
    } else {
      if (found.size() > 1) {
        engine::Log::Warning(DuplicatesWarning(base, type, found.size()));
        for (size_t i = 1; i < found.size(); ++i) discard(*found[i]);
      }
      result = found.front();
    }
    cache = result;
    return result;
  }
};

}  // namespace PELLORA
