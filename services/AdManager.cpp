/*
 * Asks the world's video kit for rewarded videos and turns its callbacks into audio pauses,
 * analytics events and payouts. A single request object serves repeated shows; its callbacks lead
 * to RVStart and RVComplete, and the latter ends in ClaimRewards. That finds the current purpose
 * in a table of landing operations, and Land calls the hook set for each. The purpose, `_RVtype`,
 * is shared by all these steps, so changing it while a video runs changes what is reported and
 * paid.
 */
#include "services/AdManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/MediationKit.h"
#include "engine/platform/RewardedVideoKit.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"
#include "services/PelloraAnalytics.h"

namespace {

using Landing = AdManager::Landing;

// What each purpose pays, by RVtype value: the landing operations, in order.
struct Payout {
  Landing first;
  std::optional<Landing> then;
};
// Indexed by the numeric RVtype value, so the rows must stay in the enum's order. Two purposes
// have a second landing: DoubleCoins, for example, runs DoubleCoinReward and then
// DoubleCoinsClaim.
constexpr std::array<Payout, kRVtypeCount> kPayouts = {{
    {Landing::OnRewardContinueGame, std::nullopt},           // Revive
    {Landing::DoubleCoinReward, Landing::DoubleCoinsClaim},  // DoubleCoins
    {Landing::LoosIt, Landing::ClaimAnimal},                 // ClaimAnimal
    {Landing::OnAnimalUpgraded, std::nullopt},               // UnlockSkin
    {Landing::FeedSpecialFood, std::nullopt},                // MysteryFood
    {Landing::ClaimSkin, std::nullopt},                      // ClaimSkin
    {Landing::BonusClaimReward, std::nullopt},               // BonusClaimReward
    {Landing::OnPlayBonusLevel, std::nullopt},               // BonusPlayReward
}};

// Must follow the order of Landing. Too few names would still compile and leave empty ones at the
// end.
constexpr std::array<std::string_view, AdManager::kLandingCount> kLandingNames = {
    "OnRewardContinueGame", "DoubleCoinReward", "DoubleCoinsClaim", "LoosIt",           "ClaimAnimal",
    "OnAnimalUpgraded",     "FeedSpecialFood",  "ClaimSkin",        "BonusClaimReward", "OnPlayBonusLevel"};

}  // namespace

std::string_view AdManager::LandingName(Landing landing) {
  const auto i = static_cast<size_t>(landing);
  return i < kLandingNames.size() ? kLandingNames[i] : std::string_view("?");
}

// With sequence "2" and level counter 7 the text ends in ":LevelSquence_2:7".
std::string AdManager::EventText(std::string_view prefix, RVtype type, std::string_view sequence, int levelCounter) {
  std::string text(prefix);
  text += RVtypeName(type);
  text += kSequencePart;
  text += sequence;
  text += ':';
  text += std::to_string(levelCounter);
  return text;
}

void AdManager::Start() {
  if (!_ShowRewardedAdRequest) MakeRequest();  // unless a video was asked for before
}

void AdManager::MakeRequest() {
  _ShowRewardedAdRequest = std::make_shared<engine::RewardedShowRequest>();
  // The kit may report after this component is gone (a reload during a video): the handle
  // reads empty then, and nothing is paid. The purpose is read when each callback fires.
  const engine::Ref<AdManager> self(this);
  engine::RewardedShowRequest& request = *_ShowRewardedAdRequest;
  request.onDisplayed = [self](const std::string&) {
    if (AdManager* ads = self.get()) ads->RVStart(ads->_RVtype);
  };
  request.onClicked = [](const std::string& adUnitId) { engine::Log::Info(std::string(kClickedLog) + adUnitId); };
  // The pause is global: it is lifted even when the scene that asked is gone.
  request.onHidden = [](const std::string&) { PauseAudio(false); };
  // Only logs: the audio pause begins in onDisplayed, so a video that never appeared has left
  // nothing to undo.
  request.onFailedToDisplay = [](const std::string& adUnitId, int errorCode) {
    engine::Log::Error(std::string(kFailedLog) + std::to_string(errorCode) + std::string(kFailedLogUnit) + adUnitId);
  };
  request.onRewardReceived = [self](const std::string&, const engine::RewardedShowRequest::Reward&) {
    if (AdManager* ads = self.get()) ads->RVComplete(ads->_RVtype);
  };
}

void AdManager::ShowRewarded() {
  if (!_ShowRewardedAdRequest) MakeRequest();  // asked before the first frame
  auto* kit = world().GetSystem<engine::RewardedVideoKit>();
  if (!kit) {
    engine::Log::Error("AdManager: the world has no rewarded-video kit; no video is shown.");
    return;
  }
  // The request is reused, so its level is refreshed before each show.
  _ShowRewardedAdRequest->level = LevelCounter();
  kit->ShowRewarded(_ShowRewardedAdRequest, kShowLevel);
}

void AdManager::SetRVEnum(int index) {
  // The index is not the RVtype value: index 1 selects ClaimAnimal, which is row 2 of the payout
  // table.
  if (index >= 0 && index < static_cast<int>(kRVEnumIndex.size())) _RVtype = kRVEnumIndex[static_cast<size_t>(index)];
  ShowRewarded();
}

void AdManager::RVStart(RVtype type) {
  PauseAudio(true);
  SendEvent(kStartEvent, type);
}

// `type` only names the event; the payout follows `_RVtype`, so a direct caller must keep the two
// equal. The event goes out first and so carries the level counter from before any hook has run.
void AdManager::RVComplete(RVtype type) {
  PauseAudio(false);
  SendEvent(kCompleteEvent, type);
  ClaimRewards();
}

void AdManager::ClaimRewards() {
  const auto i = static_cast<int32_t>(_RVtype);
  if (i < 0 || i >= kRVtypeCount) {
    engine::Log::Error("AdManager: rewarded-video purpose " + std::to_string(i) + " is unknown; nothing is paid.");
    return;
  }
  // Refers to the constant table, so a first hook that changes `_RVtype` does not alter the second
  // landing.
  const Payout& payout = kPayouts[static_cast<size_t>(i)];
  Land(payout.first);
  if (payout.then) Land(*payout.then);
}

void AdManager::Land(Landing landing) {
  const std::function<void()>* hook = nullptr;
  switch (landing) {
    case Landing::OnRewardContinueGame: hook = &OnRewardContinueGame; break;
    case Landing::DoubleCoinReward: hook = &DoubleCoinReward; break;
    case Landing::DoubleCoinsClaim:
      // This hook takes an argument and cannot go through `hook`. It gets the counter less one: 8
      // passes 7. When it is empty, `hook` stays null and the warning at the end reports it.
      if (DoubleCoinsClaim) {
        DoubleCoinsClaim(LevelCounter() - 1);
        return;
      }
      break;
    case Landing::LoosIt: hook = &LoosIt; break;
    case Landing::ClaimAnimal: hook = &ClaimAnimal; break;
    case Landing::OnAnimalUpgraded: hook = &OnAnimalUpgraded; break;
    case Landing::FeedSpecialFood: hook = &FeedSpecialFood; break;
    case Landing::ClaimSkin: hook = &ClaimSkin; break;
    case Landing::BonusClaimReward: hook = &BonusClaimReward; break;
    case Landing::OnPlayBonusLevel: hook = &OnPlayBonusLevel; break;
  }
  if (hook && *hook) {
    const std::function<void()> call = *hook;  // a hook may replace itself while it runs
    call();
    return;
  }
  engine::Log::Warning("AdManager: nothing grants " + std::string(LandingName(landing)) + " yet; it is not paid.");
}

int AdManager::LevelCounter() const {
  if (const GameManager* game = GameManager::Instance()) return game->levelCounter;
  engine::Log::Warning("AdManager: the scene has no game controller; level counter 0 is used.");
  return 0;
}

// The level counter is read at sending time, not taken from the request. Without an analytics
// component the event is dropped.
void AdManager::SendEvent(std::string_view prefix, RVtype type) {
  const std::string sequence = Progress::Of(world()).SequenceNumber();
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance())
    analytics->LogDesignEvent(EventText(prefix, type, sequence, LevelCounter()));
}

// Static, so the hidden callback can resume the audio without a live AdManager; it uses whichever
// audio manager the scene has at that moment.
void AdManager::PauseAudio(bool paused) {
  if (AudioManager* audio = AudioManager::Instance())
    audio->PauseAllAudio(paused);
  else
    engine::Log::Warning("AdManager: the scene has no audio manager; the game's audio is not paused or resumed.");
}

void AdManager::OpenDebugger() {
  if (auto* mediation = world().GetSystem<engine::MediationKit>()) mediation->ShowMediationDebugger();
}
