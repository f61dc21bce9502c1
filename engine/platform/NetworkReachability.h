#pragma once

#include "engine/core/System.h"

namespace engine {

// Our stand-in for the device's network reachability: the program has no network of its own, so
// it reports what it was told (reachable unless started offline).
class NetworkReachability final : public System {
 public:
  explicit NetworkReachability(bool reachable = true) : reachable_(reachable) {}

  bool internetReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace engine
