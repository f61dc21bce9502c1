/*
 * Serves the mystery-food animation: its events arrive as names, and the code either plays a sound
 * or feeds the animal on the FoodManager screen.
 */
#include "care/MystryFoods.h"

#include "care/FoodManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "screens/AudioManager.h"

void MystryFoods::OnEatFood() {
  if (FoodManager* food = FoodManager::Instance()) {
    food->preSliderValue = FoodManager::kFullBar;
    // The meal is whatever the bar lacks of 100: a bar at 62 gives 38, and with no slider the full
    // 100 is passed.
    const float bar = food->levelSlider ? food->levelSlider->value() : 0.0f;
    food->OnAnimalEat({}, FoodManager::kFullBar - bar, FoodManager::kMysteryFoodIndex);
  } else {
    engine::Log::Warning("MystryFoods: no feeding screen to serve the mystery food to.");
  }
  if (engine::Animator* animator = mystryFood.get()) animator->SetBool(FoodManager::kFeedParameter, false);
}

void MystryFoods::PlaySound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(kSound));
}

void MystryFoods::OnAnimationEvent(const std::string& name, const std::string& /*argument*/) {
  if (name == "OnEatFood")
    OnEatFood();
  else if (name == "PlaySound")
    PlaySound();
}
