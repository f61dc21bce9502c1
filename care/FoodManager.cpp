/*
 * Runs the feeding of the animals: food bought with gold, the mystery food, the bar and fatness
 * that grow from it, hunger over time, and the switch between feeding layout and main page. Start
 * loads the stored records, applies hunger and shows the current animal. A bought meal goes from
 * OnFeedAnimal through OnAnimalEat to FillBar, which moves the bar one unit per step and stores
 * records and gold at the end. currentAnimalIndex is a position in AnimalOrder, while records,
 * models and food pictures are indexed by Animals value, so CurrentAnimal has to translate.
 */
#include "care/FoodManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "care/DateText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WallClock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "hazards/MainCamera.h"
#include "screens/AudioManager.h"
#include "screens/MessagePopup.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "utilities/JsonHelper.h"

namespace {

constexpr int kLevelFourStop = 4;
// Start ends early at that level when exactly this many of the scene's records have a fatRatio of
// 100 or more.
constexpr int kFullAnimalsAtLevelFour = 3;

// Rounds halves away from zero before printing, because printf alone usually rounds them to even:
// 62.5 gives "63" here, not "62".
std::string Format(float value, const char* format) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(std::round(value)));
  return buffer;
}

// The ping-pong has no end of its own; whoever starts a pulse that must stop has to cancel the
// target's tweens and reset its scale, as EndTutorial does.
void Pulse(engine::GameObject& target, float scale, float seconds) {
  engine::Tween::Scale(target, glm::vec3(scale), seconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::PingPong);
}

void Toast(std::string_view text) {
  if (GameManager* game = GameManager::Instance())
    game->Notification(std::string(text));
  else
    engine::Log::Warning("FoodManager: no game controller for the toast '" + std::string(text) + "'");
}

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(name));
}

void PlayEffect(const engine::Ref<engine::ParticleEffect>& effect) {
  if (engine::ParticleEffect* e = effect.get()) e->Play();
}

}  // namespace

// Integer division adds one animal every second level: levels 1 and 2 give 2, level 3 gives 3,
// level 26 gives 14. Anything outside 1 to 26, zero included, gives kAllAnimals.
int FoodManager::AnimalsToShow(int level) {
  if (level >= 1 && level <= 26) return (level + 3) / 2;
  return kAllAnimals;
}

// Null when the world has no WallClock system; each caller then falls back to the system's time.
const engine::WallClock* FoodManager::Clock() const { return world().GetSystem<engine::WallClock>(); }

int64_t FoodManager::NowUtcTicks() const {
  const engine::WallClock* clock = Clock();
  return clock ? clock->NowUtcTicks() : engine::WallClock::SystemNowUtcTicks();
}

double FoodManager::HoursSince(std::string_view text, std::string_view what) const {
  if (const engine::WallClock* clock = Clock()) return DateText::HoursSince(text, *clock, what);
  const engine::WallClock system;
  return DateText::HoursSince(text, system, what);
}

// The game's own sequence wins if it has entries; otherwise the order is that of the enum values.
// The result is a copy, so callers may hold it across a coroutine's waits.
std::vector<Animals> FoodManager::AnimalOrder() const {
  GameManager* game = GameManager::Instance();
  if (game && game->_SequenceManager && !game->_SequenceManager->animalOrder.empty())
    return game->_SequenceManager->animalOrder;
  // Inside the class, Animals names the list of models, so the enum has to be written ::Animals.
  std::vector<::Animals> order;
  for (int i = 0; i < kAnimalCount; ++i) order.push_back(static_cast<::Animals>(i));
  return order;
}

std::optional<Animals> FoodManager::CurrentAnimal() const {
  const std::vector<::Animals> order = AnimalOrder();
  // The order can be shorter than the number of animals to show, so the position is checked
  // against the list itself.
  if (currentAnimalIndex < 0 || currentAnimalIndex >= static_cast<int>(order.size())) return std::nullopt;
  return order[static_cast<size_t>(currentAnimalIndex)];
}

// The pointer leads into _FeedAnimals and must not be kept across LoadStoredList, which replaces
// that list. A negative index becomes a huge size_t and fails the range test, so it gives null.
FeedAnimals* FoodManager::Record(::Animals animal) {
  const auto i = static_cast<size_t>(AnimalIndex(animal));
  return i < _FeedAnimals.size() ? &_FeedAnimals[i] : nullptr;
}

engine::Ref<engine::GameObject> FoodManager::Model(::Animals animal) const {
  const auto i = static_cast<size_t>(AnimalIndex(animal));
  return i < Animals.size() ? Animals[i] : engine::Ref<engine::GameObject>();
}

// Needs both the record, which names the blend shape, and the AnimalFood entry, which holds the
// mesh. The weight is passed in and the record's fatRatio is left alone.
void FoodManager::SetFatWeight(::Animals animal, float weight) {
  const auto i = static_cast<size_t>(AnimalIndex(animal));
  const FeedAnimals* record = Record(animal);
  if (!record || i >= _AnimalFood.size()) return;
  if (engine::MeshRenderer* body = _AnimalFood[i]._SkinnedMeshRenderer.get())
    body->SetBlendShapeWeight(record->skinIndex, weight);
}

void FoodManager::ButtonInteraction(engine::Ref<engine::Button> button, bool interactable) {
  if (engine::Button* b = button.get()) b->interactable = interactable;
}

void FoodManager::Start() {
  if (AdManager* ads = AdManager::Instance()) {
    // The callback outlives this call, so it holds a Ref and looks the manager up again when it
    // runs instead of capturing this.
    const engine::Ref<FoodManager> self(*this);
    ads->FeedSpecialFood = [self] {
      if (FoodManager* food = self.get()) food->FeedSpecialFood();
    };
  }
  GameManager* game = GameManager::Instance();
  const int level = game ? game->levelCounter : 1;
  // Has to be known before ApplyHunger, which goes through only the animals shown at this level.
  totalAnimalToShow = AnimalsToShow(level);
  const Progress progress = Progress::Of(world());
  if (level == kLevelFourStop) {
    // Counted on the scene's records, before the stored list replaces them.
    const auto full = std::count_if(_FeedAnimals.begin(), _FeedAnimals.end(),
                                    [](const FeedAnimals& a) { return a.fatRatio >= 100.0f; });
    if (full == kFullAnimalsAtLevelFour) return;
    if (!progress.IsFoodTutorialFinish()) StartTutorial();
  }
  currentAnimalIndex = 0;
  LoadStoredList();
  // ApplyHunger only ever raises this flag, so it is cleared first; the badge below reads the
  // result.
  showNotification = false;
  const engine::WallClock* clock = Clock();
  currentDate = clock ? clock->NowLocalTicks() : engine::WallClock().NowLocalTicks();
  ApplyHunger();
  if (level > 3) {
    if (engine::GameObject* badge = notificationIcon.get()) badge->SetActive(showNotification);
    // A tutorial started just above skips this check and leaves isDateChecked as it was.
    // OnAnimalEat stores the date of the last meal only while that flag is set.
    if (!isDateChecked && !isTutorial) {
      isDateChecked = true;
      prevDateString = progress.GetPrevDate();
      if (HoursSince(prevDateString, ProgressKeys::kGetPrevDate) > kHungryHours) StartTutorial();
    }
  } else if (engine::GameObject* badge = notificationIcon.get()) {
    badge->SetActive(false);
  }
  ShowContent();
  // StartTutorial has already given the button its faster pulse, and a second one would work on
  // the same scale.
  if (!isTutorial) PulseMysteryButton(0.85f, 0.6f);
}

void FoodManager::LoadStoredList() {
  const std::string stored = Progress::Of(world()).FeedAnimals();
  // With nothing stored, the records set in the scene stay in use.
  if (stored.empty()) return;
  std::vector<FeedAnimals> list = PELLORA::JsonHelper::FromJson<FeedAnimals>(stored);
  if (list.size() < static_cast<size_t>(kAnimalCount)) {
    engine::Log::Error("FoodManager: the stored \"FeedAnimals\" list holds " + std::to_string(list.size()) +
                       " readable records, not " + std::to_string(kAnimalCount) +
                       "; the scene's records stand in for the missing ones.");
    // The stored records that did read keep their places.
    for (size_t i = list.size(); i < _FeedAnimals.size(); ++i) list.push_back(_FeedAnimals[i]);
  }
  _FeedAnimals = std::move(list);
}

void FoodManager::ApplyHunger() {
  const std::vector<::Animals> order = AnimalOrder();
  // The smaller of the two counts keeps the loop inside an order that is shorter than the number
  // of animals to show.
  const int shown = std::min(totalAnimalToShow, static_cast<int>(order.size()));
  for (int i = 0; i < shown; ++i) {
    const ::Animals animal = order[static_cast<size_t>(i)];
    FeedAnimals* record = Record(animal);
    if (!record) continue;
    // An animal that never ate has an empty date, which counts as now, so it does not land in this
    // branch; its fatRatio decides about the badge in the other one.
    if (HoursSince(record->date, "FeedAnimals date of " + record->name) > kHungryHours) {
      SetFatWeight(animal, 0.0f);
      record->fatRatio = 0.0f;
      record->levelSliderValue = 0.0f;
      // The paid part goes with the bar: otherwise food could never feed this animal again.
      record->preSliderValue = 0.0f;
      showNotification = true;
    } else {
      SetFatWeight(animal, record->fatRatio);
      if (record->fatRatio < 100.0f) showNotification = true;
    }
  }
}

// Puts the screen into tutorial mode, which lasts until the first meal calls EndTutorial. The
// tap-to-play button stays hidden until then, and OnSpecialFood gives the mystery food without a
// video when there is no connection.
void FoodManager::StartTutorial() {
  if (UIManager* ui = UIManager::Instance())
    if (engine::GameObject* tap = ui->tapToPlayButton.get()) tap->SetActive(false);
  if (MessagePopup* popup = MessagePopup::Instance())
    popup->ShowPopup(std::string(kTutorialTitle), std::string(kTutorialText));
  if (engine::GameObject* hand = tutorialHand.get()) {
    hand->SetActive(true);
    // The pulse runs on the hand's parent, so EndTutorial has to cancel it and reset the scale
    // there, not on the hand.
    if (engine::Transform* parent = hand->transform().parent()) Pulse(parent->gameObject(), 0.8f, 0.25f);
  }
  isTutorial = true;
  if (engine::GameObject* hand = tutorialHandFoodButton.get()) hand->SetActive(true);
  PulseMysteryButton(0.8f, 0.25f);
}

// Undoes what StartTutorial set up and records the tutorial as finished, so that Start does not
// open it again at level 4 on that ground. Both ways of feeding call it before anything else.
void FoodManager::EndTutorial() {
  isTutorial = false;
  if (engine::GameObject* hand = tutorialHand.get()) {
    hand->SetActive(false);
    if (engine::Transform* parent = hand->transform().parent()) {
      engine::Tween::CancelAll(parent->gameObject());
      // Cancelling can catch the pulse in mid-swing, so the full scale is put back by hand.
      parent->SetLocalScale(glm::vec3(1.0f));
    }
  }
  if (engine::GameObject* hand = tutorialHandFoodButton.get()) hand->SetActive(false);
  if (foodButtons.size() > static_cast<size_t>(kMysteryFoodIndex))
    if (engine::Button* mystery = foodButtons[kMysteryFoodIndex].get()) {
      // The fast tutorial pulse must be gone before the slower one starts below; two endless
      // tweens would otherwise both drive this scale. The reset makes the new pulse start from 1.
      engine::Tween::CancelAll(mystery->gameObject());
      mystery->gameObject().transform().SetLocalScale(glm::vec3(1.0f));
    }
  PulseMysteryButton(0.85f, 0.6f);
  if (UIManager* ui = UIManager::Instance())
    if (engine::GameObject* tap = ui->tapToPlayButton.get()) tap->SetActive(true);
  Progress::Of(world()).SetIsFoodTutorialFinish(true);
}

void FoodManager::PulseMysteryButton(float scale, float seconds) {
  if (foodButtons.size() <= static_cast<size_t>(kMysteryFoodIndex)) return;
  if (engine::Button* mystery = foodButtons[kMysteryFoodIndex].get()) Pulse(mystery->gameObject(), scale, seconds);
}

// Brings texts, bar, pictures and balloon in line with the current animal's record. It also resets
// preSliderValue and isFull, which the feeding methods rely on, so it has to run after each change
// of animal.
void FoodManager::ShowContent() {
  const auto animal = CurrentAnimal();
  FeedAnimals* record = animal ? Record(*animal) : nullptr;
  if (!record) {
    engine::Log::Error("FoodManager: no feeding record for the animal at position " +
                       std::to_string(currentAnimalIndex) + " of the order.");
    return;
  }
  if (engine::Text* name = animalNameText.get()) name->text = record->name;
  if (engine::Text* value = sliderValueText.get()) value->text = Format(record->levelSliderValue, "%.0f");
  if (engine::Slider* bar = levelSlider.get()) {
    bar->SetMaxValue(kFullBar);
    bar->SetValue(record->levelSliderValue);
  }
  // This is the working copy that meals add to; FillBar writes it back to the record when the bar
  // has stopped.
  preSliderValue = record->preSliderValue;
  const auto index = static_cast<size_t>(AnimalIndex(*animal));
  const AnimalFood* food = index < _AnimalFood.size() ? &_AnimalFood[index] : nullptr;
  const float bar = levelSlider ? levelSlider->value() : record->levelSliderValue;
  // Fullness is measured against the animal's own maxFat: with a maxFat of 80, a bar of 80 already
  // hides the balloon and blocks further food.
  if (bar >= static_cast<float>(record->maxFat)) {
    if (engine::Image* balloon = dialogueBalloon.get()) balloon->gameObject().SetActive(false);
    isFull = true;
  } else {
    // The wish is the sprite at the last food image's position: with three images it is
    // sprites[2]. An animal with fewer sprites than images keeps the picture shown before.
    if (engine::Image* picture = dialogueImage.get())
      if (food && !foodImage.empty() && foodImage.size() <= food->sprites.size())
        picture->sprite = food->sprites[foodImage.size() - 1];
    if (engine::Image* balloon = dialogueBalloon.get()) {
      balloon->gameObject().SetActive(true);
      Pulse(balloon->gameObject(), 0.85f, 0.6f);
    }
    isFull = false;
  }
  for (size_t i = 0; i < foodImage.size(); ++i)
    if (engine::Image* image = foodImage[i].get())
      if (food && i < food->sprites.size()) image->sprite = food->sprites[i];
}

// Steps through the shown animals and wraps at both ends: with five shown, next goes from 4 to 0
// and previous from 0 to 4. The old model is hidden before the index moves, because Model is found
// through it.
void FoodManager::OnChangeAnimal(bool isNext) {
  if (totalAnimalToShow <= 0) return;
  if (const auto animal = CurrentAnimal())
    if (engine::GameObject* model = Model(*animal).get()) model->SetActive(false);
  if (isNext)
    currentAnimalIndex = currentAnimalIndex >= totalAnimalToShow - 1 ? 0 : currentAnimalIndex + 1;
  else
    currentAnimalIndex = currentAnimalIndex <= 0 ? totalAnimalToShow - 1 : currentAnimalIndex - 1;
  if (const auto animal = CurrentAnimal()) {
    if (engine::GameObject* model = Model(*animal).get()) {
      model->SetActive(true);
      // Children from index 1 on are hidden, while child 0 is left as it is.
      if (isNext && *animal == ::Animals::Duck)
        for (int c = 1; c < model->transform().childCount(); ++c)
          model->transform().GetChild(c).gameObject().SetActive(false);
    }
  }
  ShowContent();
}

// Toggles the feeding screen. The camera turns for one second and Relayout moves the models half a
// second in. When opening, the panel is activated at once but grows only after a 0.5 second delay;
// when closing, it shrinks at once and Relayout deactivates it later.
void FoodManager::OnClickFood() {
  isFoodManagerOpen = !isFoodManagerOpen;
  engine::GameObject* rig = nullptr;
  if (MainCamera* camera = MainCamera::Instance()) rig = &camera->gameObject();
  UIManager* ui = UIManager::Instance();
  engine::GameObject* mainPage = ui ? ui->mainPagePanel.get() : nullptr;
  engine::GameObject* panel = foodPanel.get();
  if (isFoodManagerOpen) {
    if (panel) panel->SetActive(true);
    if (mainPage) mainPage->SetActive(false);
    if (rig) engine::Tween::Rotate(*rig, kFeedCameraRotation, 1.0f);
    if (panel) engine::Tween::Scale(*panel, glm::vec3(1.0f), 0.5f).SetDelay(0.5f);
  } else {
    if (rig) engine::Tween::Rotate(*rig, kMainCameraRotation, 1.0f);
    if (panel) engine::Tween::Scale(*panel, glm::vec3(0.0f), 0.5f);
    if (mainPage) mainPage->SetActive(true);
  }
  if (engine::GameObject* snake = Model(::Animals::Snake).get())
    if (snake->transform().childCount() > 0)
      if (auto* animator = snake->transform().GetChild(0).gameObject().GetComponent<engine::Animator>())
        animator->SetEnabled(true);
  StartCoroutine(Relayout());
}

// Moves the parent, light and models to the feeding layout or back to the places of the reference
// object's children. Every object is looked up after the wait, since it may have changed in the
// meantime.
engine::Routine FoodManager::Relayout() {
  co_await engine::WaitSeconds{0.5};
  engine::GameObject* first = Animals.empty() ? nullptr : Animals[0].get();
  engine::Transform* parent = first ? first->transform().parent() : nullptr;
  const std::vector<::Animals> order = AnimalOrder();
  const auto current = CurrentAnimal();
  // Read after the wait, so a second click within that half second makes both running coroutines
  // follow the latest state.
  if (isFoodManagerOpen) {
    if (parent) {
      parent->SetLocalPosition(kFeedParentPosition);
      parent->SetEulerAngles(kFeedParentRotation);
    }
    if (engine::GameObject* light = DirectionalLight.get()) light->transform().SetLocalEulerAngles(kFeedLightRotation);
    // All models are hidden first and the current one is shown afterwards, which leaves a single
    // model visible. Position and scale lists may be shorter than the model list; a model without
    // an entry keeps its values.
    for (size_t i = 0; i < Animals.size(); ++i) {
      engine::GameObject* model = Animals[i].get();
      if (!model) continue;
      model->SetActive(false);
      if (i < _AnimalsPosition.size()) model->transform().SetLocalPosition(_AnimalsPosition[i]);
      if (i < _AnimalsScale.size()) model->transform().SetLocalScale(_AnimalsScale[i]);
    }
    if (current)
      if (engine::GameObject* model = Model(*current).get()) model->SetActive(true);
    co_return;
  }
  engine::GameObject* reference = DefaultAniamalReference.get();
  if (parent && reference) parent->SetLocalPosition(reference->transform().localPosition());
  if (parent) parent->SetEulerAngles(glm::vec3(0.0f));
  if (engine::GameObject* light = DirectionalLight.get()) light->transform().SetEulerAngles(kMainLightRotation);
  for (size_t i = 0; i < Animals.size(); ++i) {
    engine::GameObject* model = Animals[i].get();
    // Models and reference children are paired by index; a model without a counterpart stays where
    // it is.
    if (!model || !reference || static_cast<int>(i) >= reference->transform().childCount()) continue;
    const engine::Transform& spot = reference->transform().GetChild(static_cast<int>(i));
    model->transform().SetLocalPosition(spot.localPosition());
    model->transform().SetLocalScale(spot.localScale());
  }
  // Hiding comes before showing the first model: when the current animal is Animals[0], the other
  // order would leave no model visible.
  if (current)
    if (engine::GameObject* model = Model(*current).get()) model->SetActive(false);
  if (first) first->SetActive(true);
  // The panel has to stay active while its 0.5 second shrink runs; this second wait puts its
  // deactivation about one second after the click.
  co_await engine::WaitSeconds{0.5};
  if (engine::GameObject* panel = foodPanel.get()) panel->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    if (engine::GameObject* mainPage = ui->mainPagePanel.get()) mainPage->SetActive(true);
  if (order.size() >= static_cast<size_t>(kAllAnimals))
    if (engine::GameObject* last = Model(order[kAllAnimals - 1]).get())
      for (int c = 1; c < last->transform().childCount(); ++c)
        last->transform().GetChild(c).gameObject().SetActive(false);
}

// Sells one portion. Every refusal comes before the gold is taken, and only then do the flight,
// the bar and the record start to change.
void FoodManager::OnFeedAnimal(bool isFirstButton) {
  if (isTutorial) EndTutorial();
  if (isFull) {
    Toast(kNotHungryText);
    return;
  }
  const auto animal = CurrentAnimal();
  FeedAnimals* record = animal ? Record(*animal) : nullptr;
  if (!record) return;
  const float bar = levelSlider ? levelSlider->value() : record->levelSliderValue;
  if (bar >= kPaidLimit) {
    Toast(kMysteryFoodText);
    return;
  }
  const int price = isFirstButton ? kFirstFoodPrice : kSecondFoodPrice;
  const float portion = isFirstButton ? kFirstFoodAmount : kSecondFoodAmount;
  float amount = portion;
  // The last portion is cut to what is left below the limit: with 70 paid, a portion of 10 and a
  // limit of 75, the amount is 5. The price stays the same.
  if (preSliderValue + portion >= kPaidLimit) amount = kPaidLimit - preSliderValue;
  // Food that would move nothing is refused before it is paid for: only the mystery food is left.
  if (amount <= 0.0f) {
    Toast(kMysteryFoodText);
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui || ui->gold < price) {
    Toast(kNoGoldText);
    return;
  }
  // This changes only the gold in memory; FillBar stores it together with the records once the bar
  // has stopped.
  ui->gold -= price;
  if (engine::Text* goldText = ui->goldText.get()) goldText->text = std::to_string(ui->gold);

  const int buttonIndex = isFirstButton ? 0 : 1;
  engine::Ref<engine::GameObject> flying;
  if (static_cast<size_t>(buttonIndex) < foodImage.size())
    if (engine::Image* image = foodImage[static_cast<size_t>(buttonIndex)].get()) {
      // The copy is a child of the food image, so the flight target is relative to that image and
      // the original stays in place.
      engine::GameObject& copy = world().CreateObject("Food", &image->gameObject().transform());
      auto& rect = copy.AddComponent<engine::RectTransform>();
      if (auto* source = image->gameObject().GetComponent<engine::RectTransform>())
        rect.SetSizeDelta(source->sizeDelta());
      auto& picture = copy.AddComponent<engine::Image>();
      picture.sprite = image->sprite;
      picture.color = image->color;
      flying = copy;
    }
  // The button stays off during the flight; OnAnimalEat turns it on again.
  if (static_cast<size_t>(buttonIndex) < foodButtons.size()) ButtonInteraction(foodButtons[buttonIndex], false);
  preSliderValue += portion;
  const engine::Ref<FoodManager> self(*this);
  if (engine::GameObject* copy = flying.get()) {
    engine::Tween::MoveLocal(*copy, isFirstButton ? kFirstFoodTarget : kSecondFoodTarget, kFlightSeconds)
        .OnComplete([self, flying, amount, buttonIndex] {
          if (FoodManager* food = self.get()) food->OnAnimalEat(flying, amount, buttonIndex);
        });
  } else {
    // Without a picture to fly, the meal is served at once. FillBar waits before it touches the
    // bar, so the lines below still run first.
    OnAnimalEat({}, amount, buttonIndex);
  }
  // The record takes the whole amount now while the slider follows in single steps, so
  // CheckAllAnimalFat sees the final value early. At the end FillBar replaces it with the slider's
  // value.
  record->levelSliderValue += amount;
  // FillBar looks up the current animal again at each step, so changing animals during a meal
  // would feed the wrong one. Its last step turns both buttons on again.
  ButtonInteraction(previousButton, false);
  ButtonInteraction(nextButton, false);
}

void FoodManager::OnSpecialFood() {
  const auto* network = world().GetSystem<engine::NetworkReachability>();
  // A world without a reachability system counts as online.
  const bool online = !network || network->internetReachable();
  if (isTutorial && !online) {
    FeedSpecialFood();
  } else if (isFull) {
    Toast(kNotHungryText);
  } else if (AdManager* ads = AdManager::Instance()) {
    ads->SetRVEnum(kMysteryFoodVideo);
  } else {
    engine::Log::Warning("FoodManager: no rewarded-video controller for the mystery food.");
  }
}

// Fills the bar to the top, whatever was paid before. This is the callback handed to the ad
// controller in Start, and OnSpecialFood calls it directly in an offline tutorial.
void FoodManager::FeedSpecialFood() {
  if (isTutorial) EndTutorial();
  // Set before the bar moves, so that OnFeedAnimal and OnSpecialFood refuse more food while this
  // meal is under way.
  isFull = true;
  if (foodButtons.size() > static_cast<size_t>(kMysteryFoodIndex))
    ButtonInteraction(foodButtons[kMysteryFoodIndex], false);
  const auto animal = CurrentAnimal();
  if (FeedAnimals* record = animal ? Record(*animal) : nullptr) {
    const float bar = levelSlider ? levelSlider->value() : record->levelSliderValue;
    // Adds only what the slider lacks: at 60 of 100 the record gains 40.
    record->levelSliderValue += kFullBar - bar;
  }
  engine::Animator* animator = mystryFood.get();
  if (animator && animator->gameObject().activeInHierarchy()) {
    animator->SetBool(kFeedParameter, true);
  } else {
    // A hidden animation would never reach its end and the meal would wait for the next opening.
    if (!animator) engine::Log::Warning("FoodManager: no mystery-food animation; the meal is served at once.");
    // FillBar copies this into the record, which marks the whole bar as paid.
    preSliderValue = kFullBar;
    const float bar = levelSlider ? levelSlider->value() : 0.0f;
    OnAnimalEat({}, kFullBar - bar, kMysteryFoodIndex);
  }
  ButtonInteraction(previousButton, false);
  ButtonInteraction(nextButton, false);
}

// The moment the food arrives: stamps the meal, plays the bite, removes the flown picture and
// starts the bar. The new date is only in memory until FillBar stores the list. An empty food Ref
// is fine and means there was no flight.
void FoodManager::OnAnimalEat(engine::Ref<engine::GameObject> food, float amount, int buttonIndex) {
  const std::string now = DateText::Write(NowUtcTicks());
  if (const auto animal = CurrentAnimal())
    if (FeedAnimals* record = Record(*animal)) record->date = now;
  if (isDateChecked) {
    prevDateString = now;
    Progress::Of(world()).SetGetPrevDate(now);
  }
  PlaySound(kFoodBite);
  PlayEffect(EatEffect);
  if (engine::GameObject* picture = food.get()) world().Destroy(*picture);
  if (buttonIndex >= 0 && static_cast<size_t>(buttonIndex) < foodButtons.size())
    ButtonInteraction(foodButtons[static_cast<size_t>(buttonIndex)], true);
  StartCoroutine(FillBar(amount));
}

// Moves the bar by one unit, then starts itself again with one less; the call that gets zero or
// less settles and stores everything. An amount of 5 makes five steps and a sixth, final call.
engine::Routine FoodManager::FillBar(float amount) {
  co_await engine::WaitSeconds{0.01};
  const auto animal = CurrentAnimal();
  FeedAnimals* record = animal ? Record(*animal) : nullptr;
  engine::Slider* bar = levelSlider.get();
  if (amount > 0.0f) {
    const float value = (bar ? bar->value() : 0.0f) + 1.0f;
    if (bar) bar->SetValue(value);
    if (engine::Text* text = sliderValueText.get()) text->text = Format(value, "%02.0f");
    // An exact comparison, so the full-bar effects run on the one step that lands on the value. It
    // relies on a bar of whole numbers: 99 + 1 meets it, 99.5 + 1 does not.
    if (value == kFullBar) {
      isFull = true;
      PlaySound(kLevelUp);
      const auto index = animal ? static_cast<size_t>(AnimalIndex(*animal)) : _AnimalFood.size();
      // The animal's own sound comes a second later, after the level-up sound has started.
      if (currentAnimalIndex != kSilentIndex && index < _AnimalFood.size())
        StartCoroutine(PlayLater(_AnimalFood[index].name, 1.0));
      PlayEffect(StarEffect);
      if (engine::Image* balloon = dialogueBalloon.get()) balloon->gameObject().SetActive(false);
      CheckAllAnimalFat();
    }
    // The weight is scaled by maxFat and uses the ratio from before this step's increase: with a
    // maxFat of 80 and a ratio of 40 it is 32, and the ratio then becomes 41.
    if (record && record->fatRatio <= static_cast<float>(record->maxFat)) {
      SetFatWeight(*animal, record->fatRatio * static_cast<float>(record->maxFat) / 100.0f);
      record->fatRatio += 1.0f;
    }
    StartCoroutine(FillBar(amount - 1.0f));
    co_return;
  }
  // A fractional amount is rounded up by the steps, since 4.5 takes five of them, so the bar can
  // end past the top and is cut back here.
  if (bar && bar->value() > kFullBar) bar->SetValue(kFullBar);
  if (record) {
    // The slider has the last word over the amount added in advance, so the stored value matches
    // what is shown.
    if (bar) record->levelSliderValue = bar->value();
    record->preSliderValue = preSliderValue;
  }
  Progress progress = Progress::Of(world());
  progress.SetFeedAnimals(PELLORA::JsonHelper::ToJson(_FeedAnimals, true));
  if (UIManager* ui = UIManager::Instance()) progress.SetGold(ui->gold);
  ButtonInteraction(previousButton, true);
  ButtonInteraction(nextButton, true);
  CheckAllAnimalFat();
}

// The name is taken by value because the coroutine needs its own copy until the wait is over.
engine::Routine FoodManager::PlayLater(std::string name, double seconds) {
  co_await engine::WaitSeconds{seconds};
  PlaySound(name);
}

// Shows the badge while at least one of the animals shown at this level has a bar below kBadgeBar.
// It reads the records, not the slider, so they must be up to date before the call; animals
// without a record are passed over.
void FoodManager::CheckAllAnimalFat() {
  const std::vector<::Animals> order = AnimalOrder();
  const int shown = std::min(totalAnimalToShow, static_cast<int>(order.size()));
  bool hungry = false;
  for (int i = 0; i < shown; ++i)
    if (const FeedAnimals* record = Record(order[static_cast<size_t>(i)]))
      hungry = hungry || record->levelSliderValue < kBadgeBar;
  if (engine::GameObject* badge = notificationIcon.get()) badge->SetActive(hungry);
}
