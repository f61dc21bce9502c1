#pragma once

#include <functional>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// The start-up hooks of an application run: each runs once, after the first scene's creation
// hooks and before its first frame, so a hook may reach the components of that scene. A hook
// added after that first load never runs.
class StartupHooks final : public System {
 public:
  using Hook = std::function<void(World&)>;

  void Add(Hook hook) { hooks_.push_back(std::move(hook)); }
  bool ran() const { return ran_; }

  void SceneLoaded(World& world) override;

 private:
  std::vector<Hook> hooks_;
  bool ran_ = false;
};

}  // namespace engine
