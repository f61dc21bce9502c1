#pragma once

#include "engine/core/World.h"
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
  // The quit is the running world's, as for the scene singletons: assets outlive worlds, so a
  // world made after another one quit starts clear.
  static bool Quitting() {
    const engine::World* world = engine::World::Active();
    return world && world->quitNoted();
  }
  static void SetQuitting(bool quitting) {
    if (engine::World* world = engine::World::Active()) world->SetQuitNoted(quitting);
  }

  // Runs when the quit notification reaches registered assets (Resources::NotifyQuit).
  void OnApplicationQuit() override { SetQuitting(true); }
};

}  // namespace PELLORA
