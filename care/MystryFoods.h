#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/SoundNames.h"

namespace engine {
class Animator;
}

// Sits on the mystery-food animation and answers its two events: the sound on the way, and the
// meal at the end.
class MystryFoods : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr std::string_view kSound = sound_names::kMystryFood;

  engine::Ref<engine::Animator> mystryFood;

  // The animal eats the mystery food; "Feed" goes back to false.
  void OnEatFood();
  void PlaySound();

  void OnAnimationEvent(const std::string& name, const std::string& argument) override;
};
