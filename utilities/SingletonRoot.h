#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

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
  // The quit is the running world's: a world made after another one quit starts clear.
  static bool Quitting() {
    const engine::World* world = engine::World::Active();
    return world && world->quitNoted();
  }
  static void SetQuitting(bool quitting) {
    if (engine::World* world = engine::World::Active()) world->SetQuitNoted(quitting);
  }

  // Every Singleton component marks the quit of its own world.
  void OnApplicationQuit() override { world().SetQuitNoted(true); }
};

}  // namespace PELLORA
