#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Template.h"
#include "flow/CourseMeasures.h"
#include "flow/Environments.h"
#include "flow/SequenceManager.h"
#include "flow/TrackManager.h"
#include "racers/AnimalNames.h"
#include "racers/Animals.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class UpgradeManager;

// The one game controller of the game scene: level counters, the level build, the race start,
// win and loss, the bonus cadence, restarts, toasts and the sky animations.
class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  static constexpr int kGameSceneIndex = 0;
  static constexpr int kTargetFrameRate = 60;
  // Level indexes 0 .. kLevelsPlayed - 1 are played once; then kRepeatFromIndex .. the last repeat.
  static constexpr int kLevelsPlayed = 80;
  static constexpr int kRepeatFromIndex = 6;
  // A bonus level is offered at every index that is a multiple of this (from 1 on).
  static constexpr int kBonusEvery = 4;
  // A Monkey piece stands this much higher (metres, world up), and with it everything after it.
  static constexpr float kMonkeyLift = course_measures::kMonkeyLift;
  // Chance that an Elephant or Bull piece right after a Leopard piece shows its hunter.
  static constexpr float kHunterChance = 0.25f;
  // Local z of a tutorial hint taken out of sight by the hunter variant.
  static constexpr float kHiddenHintZ = -7500.0f;
  // Game seconds the tap-to-play button stays hidden at the start of a bonus level.
  static constexpr float kBonusTapDelay = 2.25f;
  // The first frame's pulse of the tap-to-play prompt: scale and half-period in seconds.
  static constexpr float kTapPulseScale = 0.75f;
  static constexpr float kTapPulseSeconds = 0.5f;
  // Where the toast goes, and the clip whose length decides how long it stays.
  static constexpr std::string_view kNotificationCanvas = "MainGameCanvas";
  static constexpr std::string_view kNotificationClip = "Notification";
  // Seconds a toast stays after its clip; and the clip length assumed for a toast without an
  // animator.
  static constexpr float kNotificationLinger = 0.5f;
  static constexpr float kNotificationDefaultClipSeconds = 1.5f;
  // The heavy form racers come back in: the Bull where the level offers it, else the Elephant.
  static constexpr Animals kGiantBull = Animals::Bull;
  static constexpr Animals kGiantElephant = Animals::Elephant;
  // Debug log lines of the level events.
  static constexpr std::string_view kLogGameStarted = "GameStarted";
  static constexpr std::string_view kLogLevelComplete = "Level Compelete";
  static constexpr std::string_view kLogLevelFail = "Level Fail";

  // Raised when a race ends in a game over. Racers add themselves at creation.
  static inline engine::Event<> OnGameFinish;
  static void InvokeOnGameFinish() { OnGameFinish.Raise(); }

  bool isDebugMode = false;
  std::shared_ptr<PELLORA::SequenceManager> _SequenceManager;  // may be empty
  glm::vec3 initialPos{0.0f};
  std::vector<TrackManager> _TrackManager;           // one per Animals value
  std::vector<PELLORA::Environments> _Environments;  // one per EnvironmentType value
  std::shared_ptr<engine::Material> track;
  std::shared_ptr<engine::Material> sideTracks;
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::GameObject> finishLine;
  bool isLevelComplete = false;
  bool isGameStart = false;
  engine::Ref<engine::GameObject> levels;
  engine::Ref<engine::GameObject> bonusLevels;
  int levelCounter = 1;
  int levelManager = 0;
  // The level (or bonus course) of this load was built; a race on nothing is no win.
  bool levelBuilt = false;
  engine::Ref<engine::GameObject> cloud;
  engine::Ref<engine::GameObject> tapToPlay;
  engine::Ref<engine::GameObject> balloon;
  engine::Ref<engine::GameObject> sun;
  std::string giantAnimal{AnimalName(kGiantElephant)};
  engine::Ref<UpgradeManager> _Enemy1UpgradeManager;
  engine::Ref<UpgradeManager> _Enemy2UpgradeManager;
  engine::Template _notificationPrefab;
  bool isBonusLevel = false;
  bool isBonusSkinUnlock = false;
  int tempAnimalIndex = 0;
  engine::Ref<engine::GameObject> PopupOkButton;

  // Creation: frame rate, reward hooks, counters, bonus cadence and the level build.
  void Awake() override;
  // First frame: the tap prompt, the giant form and the sky decoration.
  void Start() override;

  void OnTapToStart();
  // The player won: counters advance and are stored; rivals may gain a skin level.
  void OnLevelCompleted();
  // The player lost: reported only; the same level is played again.
  void OnLevelFail();
  void OnLevelupEnemy();
  void LevelStartEvent(int LevelNo);
  void LevelCompleteEvent(int LevelNo);
  void LevelFailEvent(int LevelNo);
  // Time scale 1, then scene 0 is loaded again at the end of this frame.
  void OnRestartGame();
  void PauseGame();
  void UnPauseGame();
  // The debug level picker is shown exactly while `isOn`.
  void OnChangeDebugMode(bool isOn);
  // Stores index `levelNumber` and number `levelNumber` + 1, then reloads.
  void OnChangeLevel(int levelNumber);
  // A toast under "MainGameCanvas" showing `message`, gone after its clip.
  void Notification(const std::string& message);
  void AnimateCloud();
  void AnimateBalloon();
  void AnimateSun();

  // Builds the normal level at index levelManager of the stored sequence.
  void SetLevel();
  // Builds bonus course "BonusLevel" instead, with the player alone on it.
  void SetBonusLevel();
  engine::Routine DelayTapTopPlay();

  // --- Revive ---
  // The drowning's countdown: the ring from full to empty and the digits 5 to 0 over 5 s of real
  // time, with the world stopped (time scale 0) meanwhile.
  void ReviveCountDown();
  void PlayerDecreaseSlider(float value);
  // The digits; the try-again button shows when the count reaches exactly 0.
  void PlayerCounterDown(float value);
  // A countdown still running when the player is revived stops where it is.
  void StopReviveCountDown();
  // Analytics of a revive with the form `name` given back.
  void ReviveOnGameOver(int LevelNo, Animals name);

  // --- Rewards and the bonus level ---
  // Debug log lines and design-event prefixes of the claims and upgrades.
  static constexpr std::string_view kLogClaim = "Claim-------------------------------------------------->";
  static constexpr std::string_view kLogLoseClaim = "lose claim";
  static constexpr std::string_view kLogUpgradeAnimal = "Upgrade Animal Event";
  static constexpr std::string_view kEventAnimalClaimed = "AnimalClaimedRV:";
  static constexpr std::string_view kEventLoseAnimalClaimed = "LoseAnimalClaimed:";
  static constexpr std::string_view kEventUpgradeAnimal = "UpgradeAnimalRV:";
  // Gold paid by a claimed bonus level.
  static constexpr int kBonusReward = 3000;
  // "BonusLevel" counts 0 .. kBonusCourses - 1 and "BonusSkinIndex" 0 .. kBonusSkins - 1, both
  // wrapping to 0.
  static constexpr int kBonusCourses = 3;
  static constexpr int kBonusSkins = 10;
  // Game seconds from a payout's start to the gold counter's update.
  static constexpr double kPayoutDelay = 2.25;

  // Analytics of the animal claimed by video after the level just won.
  void ClaimAnimal();
  // Analytics of that animal's claim declined.
  void LoseClaimAnimal();
  // Analytics of a skin upgrade asked for by video.
  void UpgradeAnimal(const std::string& animalName, int animalSkin);
  // A skin-upgrade button: the skin is bought with gold, or (price 0) asked for by video.
  void UpgradeAnimal(int index);
  // The upgrade video's reward: the skin of the animal that waited for it.
  void OnAnimalUpgraded();
  // Opens an http or https link in the desktop's browser; any other link is refused.
  void OnRedirectToLink(const std::string& link);
  static constexpr std::string_view kNotEnoughGold = "金币不够";
  // The new gold price after a gold upgrade: 100 × m, m from kRepriceMin to kRepriceMax.
  static constexpr int kRepriceMin = 21;
  static constexpr int kRepriceMax = 24;
  // The double-coins video's hook for a report of the claim; none is defined, so it does nothing.
  void DoubleCoinsClaim(int LevelNo);
  // The double-coins video's reward: the level's gold is paid twice more.
  void DoubleCoinReward();
  // The bonus offer's video reward: the next load is the bonus course.
  void OnPlayBonusLevel();
  // The bonus end panel's video reward: 3000 gold, then the bonus counters move on.
  void BonusClaimReward();
  // Ends the bonus level (claimed or declined): flags stored, course and skin counters advance.
  void OnBonusLossIt();
  engine::Routine DelayOperation();
  engine::Routine CoinSpawn();
  engine::Routine BonusDelayOperation();

 private:
  // Hands the rewarded-video controller the landings this controller grants.
  void SetRewardHooks();
  // The animal the level just won unlocks (index levelManager - 1); empty, with an error, when
  // there is no such level record.
  std::optional<Animals> ClaimedAnimal() const;

  // Loads the stored sequence (falling back to "1") into _SequenceManager; false when none.
  bool LoadSequence();
  void ApplyEnvironment(const PELLORA::Environments& environment);

  uint64_t reviveFillTween_ = 0;  // 0 while no countdown runs
  uint64_t reviveDigitsTween_ = 0;
};
