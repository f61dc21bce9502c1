#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"
#include "engine/platform/RewardedShowRequest.h"
#include "services/RVtype.h"

// The scene's one controller of rewarded videos. A screen sets the purpose (`_RVtype`, directly
// or through SetRVEnum) and asks for a video; the world's RewardedVideoKit shows it and reports
// back through one show-request made before the first frame. On display the game's audio pauses
// and "RV_Start:…" is sent; on reward the audio resumes, "RV_Complete:…" is sent and the reward
// of the purpose current at that moment is paid (ClaimRewards); on hide the audio resumes. A
// video closed early or failing to display pays nothing.
class AdManager : public engine::Component {
 public:
  static AdManager* Instance() { return engine::SceneInstance<AdManager>::Get(); }

  static constexpr std::string_view kStartEvent = "RV_Start:";
  static constexpr std::string_view kCompleteEvent = "RV_Complete:";
  static constexpr std::string_view kSequencePart = ":LevelSquence_";
  static constexpr std::string_view kClickedLog = "Clicked Rewarded Ad :: Ad Unit ID = ";
  static constexpr std::string_view kFailedLog = "Failed To Display Rewarded Ad :: Error = ";
  static constexpr std::string_view kFailedLogUnit = " :: Ad Unit ID = ";
  // The kit's separate level argument of every show.
  static constexpr int kShowLevel = -1;
  // SetRVEnum's index → purpose; UnlockSkin has no index (it is only set directly).
  static constexpr std::array<RVtype, 7> kRVEnumIndex = {
      RVtype::Revive,    RVtype::ClaimAnimal,      RVtype::DoubleCoins,    RVtype::MysteryFood,
      RVtype::ClaimSkin, RVtype::BonusClaimReward, RVtype::BonusPlayReward};

  // The operations that grant a reward, in the order ClaimRewards may call them. Each is a hook
  // that the class owning the operation sets when it comes; one left empty is reported.
  enum class Landing {
    OnRewardContinueGame,  // Player: the revive
    DoubleCoinReward,      // GameManager
    DoubleCoinsClaim,      // GameManager, given levelCounter - 1
    LoosIt,                // LevelComplete: closes the animal unlock
    ClaimAnimal,           // GameManager
    OnAnimalUpgraded,      // GameManager
    FeedSpecialFood,       // FoodManager
    ClaimSkin,             // LevelComplete
    BonusClaimReward,      // GameManager
    OnPlayBonusLevel,      // GameManager
  };
  static constexpr int kLandingCount = 10;
  static std::string_view LandingName(Landing landing);

  std::shared_ptr<engine::RewardedShowRequest> _ShowRewardedAdRequest;  // empty until the first frame
  RVtype _RVtype = RVtype::Revive;

  // The landing hooks (plugs until their owners exist: the revive, the level-complete screen,
  // the feeding screen and the controller's payouts set them).
  std::function<void()> OnRewardContinueGame;
  std::function<void()> DoubleCoinReward;
  std::function<void(int levelNo)> DoubleCoinsClaim;
  std::function<void()> LoosIt;
  std::function<void()> ClaimAnimal;
  std::function<void()> OnAnimalUpgraded;
  std::function<void()> FeedSpecialFood;
  std::function<void()> ClaimSkin;
  std::function<void()> BonusClaimReward;
  std::function<void()> OnPlayBonusLevel;

  // Makes the show-request and attaches its callbacks.
  void Start() override;

  // Asks the kit for a video for the current `_RVtype`, at the controller's level counter.
  void ShowRewarded();
  // Sets `_RVtype` from kRVEnumIndex (an index outside it keeps the purpose), then ShowRewarded.
  void SetRVEnum(int index);
  // Opens the ad mediation SDK's mediation debugger.
  void OpenDebugger();
  // Pays the reward of `_RVtype`.
  void ClaimRewards();
  // The video is displayed: audio paused, then "RV_Start:…".
  void RVStart(RVtype type);
  // The reward is earned: audio resumed, "RV_Complete:…", then ClaimRewards.
  void RVComplete(RVtype type);

  // `prefix` + name of `type` + ":LevelSquence_" + `sequence` + ":" + `levelCounter`.
  static std::string EventText(std::string_view prefix, RVtype type, std::string_view sequence, int levelCounter);

 private:
  void MakeRequest();
  // The controller's level counter; 0 (with a warning) when the scene has no controller.
  int LevelCounter() const;
  void SendEvent(std::string_view prefix, RVtype type);
  // Through the scene's audio manager.
  static void PauseAudio(bool paused);
  void Land(Landing landing);
};
