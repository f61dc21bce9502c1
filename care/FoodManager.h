#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "care/AnimalFood.h"
#include "care/FeedAnimals.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "racers/Animals.h"
#include "screens/SoundNames.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleEffect;
class Slider;
class Text;
class WallClock;
}  // namespace engine

// The feeding screen of the main page: the animals offered there get hungry a day after their
// last meal, eat food bought with gold up to a bar of 75, and the mystery food (a rewarded video)
// fills the rest up to 100. Per-animal lists are indexed by Animals value; the screen shows the
// first totalAnimalToShow animals of the sequence's animal order.
class FoodManager : public engine::Component {
 public:
  static FoodManager* Instance() { return engine::SceneInstance<FoodManager>::Get(); }

  static constexpr int kFirstFoodPrice = 1000;
  static constexpr int kSecondFoodPrice = 1500;
  static constexpr float kFirstFoodAmount = 20.0f;
  static constexpr float kSecondFoodAmount = 30.0f;
  // Bought food never takes the paid part past this; the rest is the mystery food's.
  static constexpr float kPaidLimit = 75.0f;
  static constexpr float kFullBar = 100.0f;
  // After a meal the badge shows while an offered animal's bar is below this.
  static constexpr float kBadgeBar = 90.0f;
  static constexpr double kHungryHours = 24.0;
  static constexpr int kMysteryFoodIndex = 2;
  // SetRVEnum's index of the mystery food.
  static constexpr int kMysteryFoodVideo = 3;
  // The animal at this position of the order makes no sound of its own when filled.
  static constexpr int kSilentIndex = 2;
  static constexpr int kAllAnimals = 15;

  static constexpr std::string_view kNotHungryText = "I AM NOT HUNGRY NOW.";
  static constexpr std::string_view kMysteryFoodText = "GIVE MYSTERY FOOD\nTO ANIMAL.";
  static constexpr std::string_view kNoGoldText = "金币不够";
  static constexpr std::string_view kTutorialTitle = "动物们饿了";
  static constexpr std::string_view kTutorialText = "你的动物饿了.去喂它";
  static constexpr std::string_view kFoodBite = sound_names::kFoodBite;
  static constexpr std::string_view kLevelUp = sound_names::kAnimalLevelUp;
  static constexpr std::string_view kFeedParameter = "Feed";

  // Views: the models' common parent, the light and the camera rig.
  static constexpr glm::vec3 kFeedParentPosition{19.49f, 1.75f, -12.06f};
  static constexpr glm::vec3 kFeedParentRotation{0.0f, -120.0f, 0.0f};
  static constexpr glm::vec3 kFeedLightRotation{180.0f, 180.0f, 0.0f};
  static constexpr glm::vec3 kMainLightRotation{151.34f, 143.2f, 4.0f};
  static constexpr glm::vec3 kFeedCameraRotation{15.0f, 90.0f, 0.0f};
  static constexpr glm::vec3 kMainCameraRotation{15.0f, -20.0f, 0.0f};
  // Flights of the bought foods, local to their buttons.
  static constexpr glm::vec3 kFirstFoodTarget{300.0f, 550.0f, 100.0f};
  static constexpr glm::vec3 kSecondFoodTarget{-300.0f, 550.0f, 100.0f};
  static constexpr float kFlightSeconds = 0.75f;

  bool isFoodManagerOpen = false;
  engine::Ref<engine::GameObject> foodPanel;
  std::vector<engine::Ref<engine::GameObject>> Animals;  // by Animals value
  std::vector<glm::vec3> _AnimalsPosition;
  std::vector<glm::vec3> _AnimalsScale;
  engine::Ref<engine::GameObject> DefaultAniamalReference;
  engine::Ref<engine::GameObject> DirectionalLight;
  engine::Ref<engine::Button> previousButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Text> animalNameText;
  engine::Ref<engine::Text> sliderValueText;
  engine::Ref<engine::Slider> levelSlider;
  std::vector<engine::Ref<engine::Image>> foodImage;
  engine::Ref<engine::ParticleEffect> EatEffect;
  engine::Ref<engine::ParticleEffect> StarEffect;
  std::vector<engine::Ref<engine::Button>> foodButtons;
  engine::Ref<engine::Image> dialogueBalloon;
  engine::Ref<engine::Image> dialogueImage;
  float preSliderValue = 0.0f;
  std::vector<FeedAnimals> _FeedAnimals;  // by Animals value
  std::vector<AnimalFood> _AnimalFood;    // by Animals value
  int currentAnimalIndex = 0;
  bool isFull = false;
  int64_t currentDate = 0;  // local ticks at creation
  std::string prevDateString;
  engine::Ref<engine::GameObject> notificationIcon;
  bool showNotification = false;
  bool isTutorial = false;
  int totalAnimalToShow = 0;
  engine::Ref<engine::GameObject> tutorialHand;
  engine::Ref<engine::GameObject> tutorialHandFoodButton;
  engine::Ref<engine::Animator> mystryFood;
  bool isDateChecked = false;

  // How many animals of the order the screen offers at level number `level`.
  static int AnimalsToShow(int level);

  // Creation of the screen.
  void Start() override;

  void OnClickFood();
  void OnChangeAnimal(bool isNext);
  void OnFeedAnimal(bool isFirstButton);
  void OnSpecialFood();
  void FeedSpecialFood();
  // `food` is the flying picture (may be empty), `buttonIndex` 0, 1 or 2.
  void OnAnimalEat(engine::Ref<engine::GameObject> food, float amount, int buttonIndex);
  void ButtonInteraction(engine::Ref<engine::Button> button, bool interactable);
  void CheckAllAnimalFat();

  // The animal shown now, or nullopt when the order or the lists are too short (reported).
  std::optional<::Animals> CurrentAnimal() const;
  // The animal order in force: the sequence's, or the Animals values in order.
  std::vector<::Animals> AnimalOrder() const;

 private:
  void StartTutorial();
  void EndTutorial();
  void ShowContent();
  void PulseMysteryButton(float scale, float seconds);
  void LoadStoredList();
  void ApplyHunger();
  void SetFatWeight(::Animals animal, float weight);
  void SaveList();
  FeedAnimals* Record(::Animals animal);
  engine::Ref<engine::GameObject> Model(::Animals animal) const;
  const engine::WallClock* Clock() const;
  int64_t NowUtcTicks() const;
  double HoursSince(std::string_view text, std::string_view what) const;
  engine::Routine Relayout();
  engine::Routine FillBar(float amount);
  engine::Routine PlayLater(std::string name, double seconds);
};
