#include "engine/core/StartupHooks.h"

namespace engine {

void StartupHooks::SceneLoaded(World& world) {
  if (ran_) return;
  ran_ = true;
  // A hook may add another; that one is too late for this run.
  const std::vector<Hook> hooks = std::move(hooks_);
  hooks_.clear();
  for (const Hook& hook : hooks) hook(world);
}

}  // namespace engine
