#pragma once

#include <atomic>

#include "engine/platform/ScriptableObject.h"

namespace PELLORA {

// SingletonScriptable<T> is the base of a settings asset that exists once and is reached as
// T::Instance(); SingletonScriptable<> (this specialisation) is the common root.
template <class T = void>
class SingletonScriptable;

// The non-generic root: an asset type that notes the application's quit.
template <>
class SingletonScriptable<void> : public engine::ScriptableObject {
 public:
  // False at start; true from the application's quit on, after which no instance is returned.
  static bool Quitting() { return quitting_.load(); }
  static void SetQuitting(bool quitting) { quitting_.store(quitting); }

  // Runs when the quit notification reaches registered assets (Resources::NotifyQuit).
  void OnApplicationQuit() override { SetQuitting(true); }

 private:
  static inline std::atomic<bool> quitting_{false};
};

}  // namespace PELLORA
