#pragma once

#include "engine/core/Component.h"

namespace PELLORA {

// Play time in scaled seconds, kept across scene loads by the first copy (later ones remove
// their own object).
class GameTimer : public engine::Component {
 public:
  static GameTimer* Instance();
  float _timer = 0.0f;

  void Awake() override;
  void Update() override;
  void ResetTimer() { _timer = 0.0f; }
  static bool CanShowAd() { return true; }
};

}  // namespace PELLORA
