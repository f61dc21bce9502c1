#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "care/AnimalButtonManager.h"
#include "care/UnlockManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Template.h"
#include "racers/Animals.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

// The HUD of the game scene: main page, race view, result popups, bonus panels, tutorial hand.
// Widgets are set by the scene builder.
class UIManager : public engine::Component {
 public:
  // Gold shown while the remote sequence test's debug mode is on and none is stored.
  static constexpr int kDebugGold = 9999999;
  static UIManager* Instance() { return engine::SceneInstance<UIManager>::Get(); }

  // Result popup texts of a race lost at the finish line, and of a game over with a revive offer.
  static constexpr std::string_view kLoseText = "YOU LOSE";
  static constexpr std::string_view kLevelFailedText = "LEVEL FAILED";
  static constexpr std::string_view kContinueText = "继续?";
  // Button texts of the level-complete card and the offers.
  static constexpr std::string_view kClaimText = "CLAIM";
  static constexpr std::string_view kNoThanksText = "NO THANKS";
  static constexpr std::string_view kContinueButtonText = "CONTINUE";
  // The upgrade prices: a button is paid by video with this chance; otherwise gold, 100 × m with m
  // in kFirstPrice (animal at skin level 0) or kLaterPrice.
  static constexpr float kVideoPriceChance = 0.7f;
  static constexpr int kPriceStep = 100;
  static constexpr int kFirstPriceMin = 15, kFirstPriceMax = 19;
  static constexpr int kLaterPriceMin = 21, kLaterPriceMax = 24;
  // The upgrade burst over a button: its scale, its lift above the button and its life.
  static constexpr float kUpgradeEffectScale = 50.0f;
  static constexpr float kUpgradeEffectLift = 25.0f;
  static constexpr float kUpgradeEffectSeconds = 3.0f;
  static constexpr float kFlipSeconds = 0.25f;
  // Stars of a race won without a death; each death costs one.
  static constexpr int kMaxStars = 3;
  // The revive offer's countdown: its ring empties over kReviveSeconds while its digits count
  // down from kReviveCountFrom.
  static constexpr float kReviveSeconds = 5.0f;
  static constexpr float kReviveCountFrom = 5.0f;
  // The continue button below `levelComplete`, found by this name.
  static constexpr std::string_view kContinueButtonName = "continueButton";

  engine::Ref<engine::GameObject> mainPagePanel;
  engine::Ref<engine::GameObject> inGame;
  engine::Ref<engine::GameObject> levelComplete;
  engine::Ref<engine::GameObject> watchVideoButton;
  engine::Ref<engine::GameObject> gameover;
  engine::Ref<engine::GameObject> rewardButton;
  engine::Ref<engine::GameObject> goldGO;
  engine::Ref<engine::GameObject> upgradePanel;
  engine::Ref<engine::GameObject> mainCanvas;
  engine::Ref<engine::GameObject> debugLevelPanel;
  engine::Ref<engine::GameObject> tryAgainButton;
  engine::Ref<engine::GameObject> touchPad;
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::Text> nextLevel;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Text> gameOverPrimaryText;
  engine::Ref<engine::Text> gameOverSecondaryText;
  engine::Ref<engine::ParticleEffect> unlockEffect;
  engine::Template upgradeEffectPrefab;
  engine::Ref<engine::Button> currentAnimalButton;
  std::vector<engine::Ref<engine::Button>> animalButtons;  // one per Animals value
  engine::Ref<engine::Slider> _Slider;
  // The rivals' marks on the progress bar, each following its racer's z as the bar follows the
  // player's, so the race's standing shows while the rivals are off screen.
  struct RivalMark {
    engine::Ref<engine::GameObject> racer;
    engine::Ref<engine::RectTransform> mark;
  };
  std::vector<RivalMark> rivalMarks;
  std::vector<engine::Ref<engine::GameObject>> animalUpgradeButtons;
  std::vector<engine::Ref<engine::Text>> animalUpgradePrice;
  engine::Ref<engine::Image> countDownFill;
  int gold = 0;
  std::vector<int> animalPrice;
  int animalSkinLevelCounter = 0;
  std::vector<int> animalLevels;
  std::vector<UnlockManager> _UnlockManager;  // one per Animals value
  engine::Ref<engine::GameObject> tapToPlayButton;
  engine::Ref<engine::GameObject> tamberDebugger;
  engine::Ref<engine::GameObject> bonusLevelPlayPopup;
  engine::Ref<engine::GameObject> bonusLevelPanel;
  engine::Ref<engine::Image> animalSkin;
  engine::Ref<engine::GameObject> coinBundle;
  engine::Ref<engine::GameObject> skinBundle;
  engine::Ref<engine::GameObject> bonusLossIt;
  engine::Ref<engine::GameObject> bonusClaim;
  engine::Ref<engine::GameObject> claimText;
  engine::Ref<engine::GameObject> bonusClaimContinue;
  engine::Ref<engine::ParticleEffect> claimAnimalBackEffect;
  engine::Ref<engine::ParticleEffect> claimAnimalFrontEffect;
  engine::Ref<engine::GameObject> coinSpawnArea;
  engine::Ref<engine::GameObject> titleBg;
  Animals _AnimalTutorial = Animals::Leopard;
  engine::Ref<engine::Text> tutorialText;
  engine::Ref<engine::GameObject> activeButton;
  engine::Ref<engine::GameObject> handImage;
  bool isTutorial = false;
  std::vector<AnimalButtonManager> _AnimalButtonManager;  // one per level index; may be shorter

  // Binds the result popups' buttons that reload the scene.
  void Awake() override;
  // The main page: level numbers, progress bar start and gold.
  void Start() override;
  // The progress bar follows the player's racer along the course.
  void Update() override;

  void OnTapToStart();
  void OnRaceComplete(bool isWin, const std::string& primaryText, const std::string& secondaryText);
  void OnButtonClick(engine::Button& button);
  void OnQuillrun(const std::string& creatureName);
  // The skin check of the first `length` animals of the sequence's animal order.
  void OnCheckUpgradeButton(int length);
  // The upgrade burst over button `index` and the button's flip.
  void OnAnimateAnimalPopup(int index);
  // How many animals of the animal order take part in the skin check at level number n.
  static int SkinCheckLength(int levelNumber);
  // The price face of upgrade button `i`: 0 is gold, 1 the video.
  void ShowPriceFace(int i, int face);
  void OnCompleteBonusLevel();
  void OnAnimateBonusLevelTitle();
  void OnCompleteTutorial();
  void OnUnlockNewAnimal();
  // The revive countdown's ring (1 .. 0) and digits (5 .. 0, as whole numbers); the try-again
  // button shows when the count reaches exactly 0.
  void SetCountDownFill(float value);
  void SetCountDownDigits(float value);

 private:
  engine::Routine ShowBonusLossIt();
  engine::Routine FlipButton(engine::Ref<engine::GameObject> button);
  void RollPrices();
  void ShowLevelCompleteScreen();
};
