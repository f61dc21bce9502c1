#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Watches the publisher kit's consent status every frame and shows the privacy button once the
// consent rules are found to apply; from then on it no longer looks. The button reopens the
// kit's consent dialog.
class GDPRConcent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> privacyButton;  // inactive until consent rules apply
  bool isApplies = false;

  void Update() override;
  void ShowConsentDialog();
};
