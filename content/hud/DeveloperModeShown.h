#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

// Shows its objects exactly while developer mode is on (hidden at load: the mode is not kept).
class DeveloperModeShown : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;

  void Awake() override;
  void Show(bool on);
};

}  // namespace content
