#pragma once

#include <atomic>

#include "engine/core/Component.h"

namespace PELLORA {

// Singleton<T> is the base of a scene's one manager of type T; Singleton<> (this
// specialisation) is the common root of all of them and holds what they share.
template <class T = void>
class Singleton;

// The non-generic root: a scene component that notes the application's quit.
template <>
class Singleton<void> : public engine::Component {
 public:
  // False at start; true from the application's quit on, after which no instance is returned.
  static bool Quitting() { return quitting_.load(); }
  static void SetQuitting(bool quitting) { quitting_.store(quitting); }

  // Every Singleton component marks the quit.
  void OnApplicationQuit() override { SetQuitting(true); }

 private:
  static inline std::atomic<bool> quitting_{false};
};

}  // namespace PELLORA
