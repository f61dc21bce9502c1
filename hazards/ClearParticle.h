#pragma once

#include "engine/core/Component.h"

// A one-shot effect that removes itself kLifetime seconds (scaled) after its first frame.
class ClearParticle : public engine::Component {
 public:
  static constexpr float kLifetime = 1.0f;

  void Start() override;
};
