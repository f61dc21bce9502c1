// The controller's payouts outside the race: the claims and upgrades reported to analytics, the
// double-coins reward of the level-complete screen, and the bonus level from its offer to its
// end. Most are the landings of rewarded videos, handed to the ad controller as hooks.
#include <string>

#include "care/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/AnimalNames.h"
#include "screens/AudioManager.h"
#include "screens/LevelComplete.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "services/PelloraAnalytics.h"
#include "utilities/CoinAnimator.h"

namespace {

constexpr glm::vec3 kGoldPunch{1.3f};
constexpr float kGoldPunchSeconds = 0.4f;
constexpr glm::vec3 kSkinBundlePunch{1.35f};
constexpr float kSkinBundlePunchSeconds = 0.25f;
// The bonus coin fly starts this far up and right of the coin bundle (canvas units).
constexpr float kCoinSpawnOffset = 75.0f;
// Taken from LevelComplete so that the bonus payout keeps the same timing as the level-complete
// screen; a change there changes both.
constexpr double kCoinFlyDelay = LevelComplete::kCoinFlyDelay;
constexpr int kCoinSounds = LevelComplete::kCoinSounds;
constexpr double kCoinSoundSpacing = LevelComplete::kCoinSoundSpacing;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(name));
}

void DesignEvent(const std::string& text) {
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance()) analytics->LogDesignEvent(text);
}

// The gold counter shows the HUD's gold, which is stored, and gives a punch.
void ShowAndStoreGold(engine::World& world, UIManager& ui) {
  // Stored before the label is looked up, so the gold is kept even when there is no counter to
  // show it.
  Progress::Of(world).SetGold(ui.gold);
  if (engine::Text* label = ui.goldText.get()) {
    label->text = std::to_string(ui.gold);
    engine::Tween::PunchScale(label->gameObject(), kGoldPunch, kGoldPunchSeconds);
  }
}

void ShowAndPlay(const engine::Ref<engine::ParticleEffect>& effect) {
  if (engine::ParticleEffect* fx = effect.get()) {
    fx->gameObject().SetActive(true);
    fx->Play();
  }
}

}  // namespace

// Called from Awake on each load, and each hook is assigned, so the new controller replaces the
// one before it.
void GameManager::SetRewardHooks() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // The hooks hold this reference instead of a bare pointer. Each asks it for the controller when
  // the video lands and does nothing if it gives none.
  const engine::Ref<GameManager> self(*this);
  ads->DoubleCoinReward = [self] {
    if (GameManager* game = self.get()) game->DoubleCoinReward();
  };
  ads->DoubleCoinsClaim = [self](int levelNo) {
    if (GameManager* game = self.get()) game->DoubleCoinsClaim(levelNo);
  };
  ads->ClaimAnimal = [self] {
    if (GameManager* game = self.get()) game->ClaimAnimal();
  };
  ads->BonusClaimReward = [self] {
    if (GameManager* game = self.get()) game->BonusClaimReward();
  };
  ads->OnPlayBonusLevel = [self] {
    if (GameManager* game = self.get()) game->OnPlayBonusLevel();
  };
  ads->OnAnimalUpgraded = [self] {
    if (GameManager* game = self.get()) game->OnAnimalUpgraded();
  };
}

std::optional<Animals> GameManager::ClaimedAnimal() const {
  // The index has already moved past the level just won.
  const int index = levelManager - 1;
  // At levelManager 5 this reads record 4. At 0 the index is -1, so there is no won level to name
  // and the result is empty.
  if (!_SequenceManager || index < 0 || index >= static_cast<int>(_SequenceManager->_Levels.size())) {
    engine::Log::Error("GameManager: no level record at index " + std::to_string(index) +
                       " names the claimed animal; no claim event is sent");
    return std::nullopt;
  }
  return _SequenceManager->_Levels[static_cast<size_t>(index)].animalToUnlock;
}

// Only logs and reports the claim; no skin or gold changes here.
void GameManager::ClaimAnimal() {
  const std::optional<Animals> animal = ClaimedAnimal();
  if (!animal) return;
  const std::string name(AnimalName(*animal));
  engine::Log::Info(std::string(kLogClaim) + name);
  DesignEvent(std::string(kEventAnimalClaimed) + name);
}

void GameManager::LoseClaimAnimal() {
  engine::Log::Info(kLogLoseClaim);
  // The log line above is written either way, while the event needs a level record for the
  // animal's name.
  if (const std::optional<Animals> animal = ClaimedAnimal())
    DesignEvent(std::string(kEventLoseAnimalClaimed) + std::string(AnimalName(*animal)));
}

void GameManager::UpgradeAnimal(const std::string& animalName, int animalSkin) {
  engine::Log::Info(kLogUpgradeAnimal);
  DesignEvent(std::string(kEventUpgradeAnimal) + animalName + ":" + std::to_string(animalSkin));
}

// Price 0 takes the video path and returns without changing a skin; OnAnimalUpgraded does that
// later. Any other price is settled here at once with gold, and the offer then gets a new price.
void GameManager::UpgradeAnimal(int index) {
  UIManager* ui = UIManager::Instance();
  SkinManager* skins = SkinManager::Instance();
  // The index is used on the price list, the skin records and the Animals values, so it must fit
  // all three. The level and price-label lists are checked where they are used, since a short one
  // costs only a number or a text.
  if (!ui || !skins || index < 0 || index >= static_cast<int>(ui->animalPrice.size()) ||
      index >= static_cast<int>(skins->_SkinData.size()) || index >= kAnimalCount) {
    engine::Log::Error("GameManager: no upgrade offer for animal " + std::to_string(index) + "; nothing changes");
    return;
  }
  const int price = ui->animalPrice[static_cast<size_t>(index)];
  if (price == 0) {
    // Remembers the animal across the video. It must be set before the ad is shown, because
    // OnAnimalUpgraded gets no index of its own.
    tempAnimalIndex = index;
    const int level =
        index < static_cast<int>(ui->animalLevels.size()) ? ui->animalLevels[static_cast<size_t>(index)] : 0;
    UpgradeAnimal(std::string(AnimalName(static_cast<Animals>(index))), level);
    if (AdManager* ads = AdManager::Instance()) {
      // The reward kind is set before the show call, so the ad controller has it when the video
      // begins.
      ads->_RVtype = RVtype::UnlockSkin;
      ads->ShowRewarded();
    }
    return;
  }
  // Gold equal to the price is enough: 2100 gold buys a skin at 2100 and leaves 0.
  if (ui->gold < price) {
    Notification(std::string(kNotEnoughGold));
    return;
  }
  ui->gold -= price;
  engine::Log::Info("GameManager: " + std::to_string(price) + " gold paid for a skin of " +
                    std::string(AnimalName(static_cast<Animals>(index))) + "; " + std::to_string(ui->gold) + " left");
  Progress::Of(world()).SetGold(ui->gold);
  if (engine::Text* label = ui->goldText.get()) label->text = std::to_string(ui->gold);
  skins->UpgradeSkin(index, skins->_SkinData[static_cast<size_t>(index)].upgradeSkinIndex);
  ui->OnAnimateAnimalPopup(index);
  // Both ends are included, so the new price is 2100, 2200, 2300 or 2400. It is never 0, so this
  // animal does not turn into a video offer by repricing.
  const int repriced = UIManager::kPriceStep * world().random().RangeInclusive(kRepriceMin, kRepriceMax);
  ui->animalPrice[static_cast<size_t>(index)] = repriced;
  if (index < static_cast<int>(ui->animalUpgradePrice.size()))
    if (engine::Text* label = ui->animalUpgradePrice[static_cast<size_t>(index)].get())
      label->text = std::to_string(repriced);
}

// Lands after the upgrade video and uses the index kept by UpgradeAnimal. The index is checked
// again because the field is public and can be set elsewhere.
void GameManager::OnAnimalUpgraded() {
  SkinManager* skins = SkinManager::Instance();
  if (!skins || tempAnimalIndex < 0 || tempAnimalIndex >= static_cast<int>(skins->_SkinData.size())) {
    engine::Log::Error("GameManager: no skin record for animal " + std::to_string(tempAnimalIndex) +
                       "; the upgrade video pays nothing");
    return;
  }
  skins->UpgradeSkin(tempAnimalIndex, skins->_SkinData[static_cast<size_t>(tempAnimalIndex)].upgradeSkinIndex);
  if (UIManager* ui = UIManager::Instance()) ui->OnAnimateAnimalPopup(tempAnimalIndex);
}

void GameManager::OnRedirectToLink(const std::string& link) {
  if (engine::LinkOpener* opener = world().GetSystem<engine::LinkOpener>())
    opener->Open(link);
  else
    engine::Log::Error("GameManager: no link opener in this world; " + link + " is not opened");
}

void GameManager::DoubleCoinsClaim(int /*LevelNo*/) {}

void GameManager::DoubleCoinReward() {
  LevelComplete* screen = LevelComplete::Instance();
  if (!screen) {
    engine::Log::Error("GameManager: the double-coins reward came without a level-complete screen; nothing is paid");
    return;
  }
  // Hidden first, so this button cannot ask for the same reward again.
  SetActive(screen->doubleCoinButton, false);
  // The level's gold counted three times in all: the screen's payout and this one's two.
  if (engine::Text* label = screen->coinText.get()) label->text = "+" + std::to_string(3 * screen->currentGold);
  // Paid and stored at once: the continue button may reload before the coins have flown.
  if (UIManager* ui = UIManager::Instance()) {
    // The inner sum is the two extra shares. With a level gold of 200 and a balance of 1000, 400
    // is added and 1400 stored, while the label above reads "+600".
    ui->gold = Progress::AddGold(ui->gold, Progress::AddGold(screen->currentGold, screen->currentGold));
    Progress::Of(world()).SetGold(ui->gold);
  }
  if (PELLORA::CoinAnimator* coins = PELLORA::CoinAnimator::Instance()) coins->AnimateCoins();
  StartCoroutine(screen->CoinSpawn());
  StartCoroutine(DelayOperation());
}

engine::Routine GameManager::DelayOperation() {
  // Stores whatever ui->gold holds after the wait, so gold gained or spent meanwhile is kept.
  co_await engine::WaitSeconds{kPayoutDelay};
  // The counter catches up with the gold paid when the coins land.
  if (UIManager* ui = UIManager::Instance()) ShowAndStoreGold(world(), *ui);
  PlaySound(LevelComplete::kIncCoinSound);
}

void GameManager::OnPlayBonusLevel() {
  // The reload happens at the end of the frame, so the new load sees the stored flag.
  OnRestartGame();
  Progress::Of(world()).SetIsBonusLevel(true);
}

// Pays the skin and gold at once, sets up the coin flight, and ends the bonus level last.
void GameManager::BonusClaimReward() {
  isBonusLevel = false;
  Progress progress = Progress::Of(world());
  if (isBonusSkinUnlock) {
    // Must be read before OnBonusLossIt at the end, which moves the stored index on to the next
    // skin.
    const int b = progress.BonusSkinIndex();
    SkinManager* skins = SkinManager::Instance();
    if (skins && b >= 0 && b < static_cast<int>(skins->_SkinData.size()))
      skins->UpgradeSkin(b, skins->_SkinData[static_cast<size_t>(b)].upgradeSkinIndex);
    else
      engine::Log::Error("GameManager: no skin record for bonus animal " + std::to_string(b) +
                         "; the bonus skin is not awarded");
  }

  UIManager* ui = UIManager::Instance();
  if (ui) {
    // The balance is raised and stored now, but the counter on screen changes only when
    // BonusDelayOperation runs.
    ui->gold = Progress::AddGold(ui->gold, kBonusReward);
    progress.SetGold(ui->gold);
  }
  progress.SetIsBonusComplete(true);

  SetActive(PopupOkButton, true);
  if (ui) {
    SetActive(ui->bonusClaimContinue, true);
    SetActive(ui->claimText, true);
    SetActive(ui->bonusLossIt, false);
    SetActive(ui->bonusClaim, false);
    ShowAndPlay(ui->claimAnimalBackEffect);
    ShowAndPlay(ui->claimAnimalFrontEffect);
    if (engine::GameObject* bundle = ui->skinBundle.get())
      engine::Tween::PunchScale(*bundle, kSkinBundlePunch, kSkinBundlePunchSeconds);
    // The area is moved only if both it and the coin bundle exist. Coins at (100, 200) put it at
    // (175, 275).
    engine::GameObject* area = ui->coinSpawnArea.get();
    if (const engine::GameObject* coins = ui->coinBundle.get(); area && coins)
      area->transform().SetPosition(coins->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f) * kCoinSpawnOffset +
                                    glm::vec3(1.0f, 0.0f, 0.0f) * kCoinSpawnOffset);
    // The bonus coins fly from that area (the screen's own flights use the level-complete card's).
    PELLORA::CoinAnimator* flights = PELLORA::CoinAnimator::Instance();
    // A missing area gives a null rect, and the animator then keeps the area it had.
    if (auto* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr; flights && rect)
      flights->_customArea = engine::Ref<engine::RectTransform>(*rect);
  }
  StartCoroutine(CoinSpawn());
  StartCoroutine(BonusDelayOperation());
  // Last, since it advances the course and skin counters that the steps above still needed.
  OnBonusLossIt();
}

engine::Routine GameManager::CoinSpawn() {
  co_await engine::WaitSeconds{kCoinFlyDelay};
  if (PELLORA::CoinAnimator* coins = PELLORA::CoinAnimator::Instance()) coins->AnimateCoins();
  for (int k = 0; k < kCoinSounds; ++k) {
    PlaySound(LevelComplete::kCoinSpawnSound);
    // Waits between sounds but not after the last, so three sounds would have two gaps.
    if (k + 1 < kCoinSounds) co_await engine::WaitSeconds{kCoinSoundSpacing};
  }
}

engine::Routine GameManager::BonusDelayOperation() {
  co_await engine::WaitSeconds{kPayoutDelay};
  if (UIManager* ui = UIManager::Instance()) ShowAndStoreGold(world(), *ui);
  PlaySound(LevelComplete::kIncCoinSound);
}

// Leaves levelManager alone, so the next load stays at the same index and builds the normal level
// there, the bonus flag being off.
void GameManager::OnBonusLossIt() {
  Progress progress = Progress::Of(world());
  progress.SetIsBonusLevel(false);
  // Keeps Awake from offering the bonus again at this index.
  progress.SetIsBonusComplete(true);
  // Courses run 0, 1, 2 and back to 0; skins run 0 to 9 and back to 0. The two cycles differ in
  // length, so a course is not tied to one skin.
  progress.SetBonusLevel((progress.BonusLevel() + 1) % kBonusCourses);
  progress.SetBonusSkinIndex((progress.BonusSkinIndex() + 1) % kBonusSkins);
}
