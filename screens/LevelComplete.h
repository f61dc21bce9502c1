#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "screens/SliderManager.h"
#include "screens/SoundNames.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The screen after a won race: one to three stars with their rating word, the gold they earn
// flying into the gold counter, the animal unlock bar and its celebration, then the continue
// button. Sits on the screen's root; widgets are set by the scene builder. The screen's child 2
// is the card that holds the stars and the gold: it shrinks to 700 high when the bar is not in use.
class LevelComplete : public engine::Component {
 public:
  // Found only while the screen is shown.
  static LevelComplete* Instance() { return engine::SceneInstance<LevelComplete>::Get(); }

  // Rating words of the first, second and third star.
  static constexpr std::string_view kStarWords[] = {"美好的", "伟大的", "完美的"};
  static constexpr std::string_view kStarSounds[] = {sound_names::kCombo1, sound_names::kCombo2, sound_names::kCombo3};
  static constexpr std::string_view kPercentSuffix = "% 完成";
  // From this level number on (the one after the level won) the unlock bar is not used.
  static constexpr int kLastBarLevel = 27;
  static constexpr float kCompactCardHeight = 700.0f;
  // The double-coins label: gold of the run counted three times, per star.
  static constexpr int kDoubleCoinsPerStar = 600;
  // "AnimalProgress" plays up to this level number.
  static constexpr int kLastProgressSoundLevel = 17;
  // The payout's debug log line: kPayoutLog, the gold earned, kPayoutTotalLog, the gold in all.
  static constexpr std::string_view kPayoutLog = "LevelComplete: paid ";
  static constexpr std::string_view kPayoutTotalLog = " gold, stored gold ";
  // The coins' flight to the counter: it starts kCoinFlyDelay seconds in, with kCoinSounds
  // kCoinSpawnSound spaced kCoinSoundSpacing apart, and kIncCoinSound once the gold is in.
  static constexpr double kCoinFlyDelay = 0.1;
  static constexpr int kCoinSounds = 10;
  static constexpr double kCoinSoundSpacing = 0.085;
  static constexpr std::string_view kCoinSpawnSound = sound_names::kCoinSpawn;
  static constexpr std::string_view kIncCoinSound = sound_names::kIncCoin;
  // The level number at which the player is asked for a store review.
  static constexpr int kReviewLevel = 2;

  engine::Ref<engine::GameObject> stars;  // child i: star i
  engine::Ref<engine::GameObject> doubleCoinButton;
  engine::Ref<engine::GameObject> continueButton;
  engine::Ref<engine::GameObject> earnCoins;
  engine::Ref<engine::GameObject> ps;
  engine::Ref<engine::GameObject> starPs;  // child i: particles of star i
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<engine::GameObject> unlockText;
  engine::Ref<engine::GameObject> loseText;
  engine::Ref<engine::GameObject> newSkinPanel;
  engine::Ref<engine::GameObject> skinClaimButton;
  engine::Ref<engine::GameObject> lossSkinButton;
  engine::Ref<engine::Text> resultText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> doublecoinText;
  engine::Ref<engine::Text> animalUnlockText;
  int totalAnimateStars = 0;  // 3 − the player's falls; may be 0 or less
  int coinAddPerStar = 0;     // each star earns twice this
  int currentGold = 0;        // earned on this screen
  float minSlider = 0.0f;     // unlock bar before this level: 0 or 0.5
  float maxSlider = 0.0f;     // and after it: 0.5 or 1
  std::string unlockAnimalText;
  engine::Ref<engine::Slider> _Slider;  // carries the bar's background image on its object
  engine::Ref<engine::Image> sliderFillImage;
  std::vector<SliderManager> _SliderManager;  // one per Animals value
  engine::Ref<engine::Image> bg;
  int animalIndex = 0;
  engine::Ref<engine::GameObject> PopupOkButton;

  // Bar and buttons for the level just won.
  void Start() override;

  // The star sequence; run by the HUD on a win.
  engine::Routine Animate();
  // One star's start: rating word, gold, and after the last star the payout and the bar.
  void OnAnimateStars(engine::Image& image, int i);
  // One coin fly into the gold counter with its sounds.
  engine::Routine CoinSpawn();
  // Pays the gold, asks for a review at level 2, then shows the continue button.
  engine::Routine DelayOperation();
  void UpdateSlider(float value);
  void UnlockPanel();
  void OnChangeBgColor(const glm::vec4& newColor);
  void OnAnimalUnlock();
  engine::Routine OnEnableClaim();
  // Closes the unlock celebration (after the claim, or when it is declined).
  void LoosIt();
  // The continue button: on to the next level.
  void OnOpenSkinPanel();
  // The skin panel: the card gives way to the panel offering a skin of `animalIndex` by video.
  void OpenSkinPanel();
  void ShowSkinUnlockPanel();
  engine::Routine OnEnableSkinClaim();
  // The skin video's reward: the offered skin of `animalIndex` is unlocked.
  void ClaimSkin();

  static constexpr std::string_view kSkinPopupTitle = "CONGRATULATION";
  static constexpr std::string_view kSkinPopupContent = "YOU HAVE UNLOCKED NEW SKIN";

 private:
  // The controller's level number (it already counts the level just won); 1 without one.
  int LevelNumber() const;
  // The unlock bar's look for the animal the level just won unlocks; nullptr when unknown.
  const SliderManager* UnlockAnimal() const;
  engine::GameObject* Card();
  void SetCardHeight(float height);
  // No star: nothing to pay or fill, the continue button still comes.
  engine::Routine ContinueWithoutStars();
};
