#pragma once

#include <string>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

// An in-memory asset: settings and other data that live outside any scene. Assets are owned by
// Resources once registered; code keeps `Ref<T>` to them, which reads as empty once the asset is
// destroyed. Scene loads leave assets alone.
class ScriptableObject : public Lifetime {
 public:
  ScriptableObject() = default;
  ~ScriptableObject() override = default;

  // May be empty (an asset made at run time has no name unless given one).
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The application is quitting; delivered by Resources::NotifyQuit to every registered asset.
  virtual void OnApplicationQuit() {}

 private:
  friend class Resources;
  void Expire() { ExpireToken(); }

  std::string name_;
};

}  // namespace engine
