#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace PELLORA {
class DeveloperOptions;
}  // namespace PELLORA

namespace content {

// Tells the developer options when the hidden trigger (an invisible button) is pressed and
// released.
class HoldTrigger : public engine::Component {
 public:
  engine::Ref<engine::Button> trigger;
  engine::Ref<PELLORA::DeveloperOptions> options;

  void Update() override;

 private:
  bool held_ = false;
};

}  // namespace content
