#pragma once

#include "engine/core/Component.h"

namespace PELLORA {

// The place of the system's tracking-permission prompt; here it only logs pause changes, "True"
// when the application is paused and "False" when it resumes.
class AppTrackingTransparency : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override;
};

}  // namespace PELLORA
