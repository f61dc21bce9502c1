/*
 * Drives the game scene's widgets from the main page through the race to the win, loss and bonus
 * popups. Awake binds the restart buttons, Start fills in level numbers, upgrade prices and gold,
 * and Update moves the progress marks. Race state comes from GameManager, Player and other scene
 * singletons, which are looked up at each use and skipped when missing. Widget handles are treated
 * the same way, so a scene built without some widget just skips that step. Within Start the order
 * matters: stored skin levels and the skin count must be ready before the prices are rolled and
 * the upgrade panel is settled.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "care/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/Player.h"
#include "screens/AudioManager.h"
#include "screens/LevelComplete.h"
#include "screens/SoundNames.h"
#include "services/Custom_Max_AB_Test.h"
#include "utilities/RandomExtensions.h"

namespace {

constexpr float kLevelCompleteOpenSeconds = 0.4f;
constexpr float kGameoverOpenSeconds = 0.45f;
// An animal button returns to 0.75 when another one is chosen, while the chosen one is held at
// 1.05.
constexpr glm::vec3 kReleasedButtonScale{0.75f};
constexpr glm::vec3 kPressedButtonScale{1.05f};
constexpr float kButtonScaleSeconds = 0.5f;
constexpr float kBonusPanelOpenSeconds = 0.75f;
constexpr glm::vec3 kBonusClaimScale{1.25f};
constexpr float kBonusClaimGrowSeconds = 2.0f;
constexpr double kBonusLossItDelay = 3.0;  // game seconds after the claim button
constexpr glm::vec3 kTutorialButtonRestScale{1.01f, 1.01f, 0.0f};

// An unset handle reads as null and the call does nothing, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.get()) t->text = std::string(text);
}

// Depth first below `root` (inactive objects included); nullptr when none has that name.
engine::GameObject* FindBelow(engine::GameObject& root, std::string_view name) {
  // Each child is tested before its own subtree, so with duplicate names the first in this order
  // wins; `root` itself is never a match.
  for (engine::Transform* child : root.transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.name() == name) return &go;
    if (engine::GameObject* found = FindBelow(go, name)) return found;
  }
  return nullptr;
}

// A click on the button object reloads the scene for the next attempt.
void BindRestart(engine::GameObject* buttonObject, const engine::Lifetime& owner) {
  if (!buttonObject) return;
  // The controller is looked up at click time, not captured, so the handler holds no pointer that
  // could go stale.
  if (engine::Button* button = buttonObject->GetComponent<engine::Button>())
    button->onClick.Add(owner, [] {
      if (GameManager* game = GameManager::Instance()) game->OnRestartGame();
    });
}

}  // namespace

void UIManager::Awake() {
  BindRestart(tryAgainButton.get(), *this);
  // The lookup works while the win screen is still inactive. If the button is not there,
  // BindRestart receives null and binds nothing.
  if (engine::GameObject* screen = levelComplete.get()) BindRestart(FindBelow(*screen, kContinueButtonName), *this);
}

void UIManager::Start() {
  const GameManager* game = GameManager::Instance();
  // Not final: the skin check below can still hide the panel.
  SetActive(upgradePanel, !(game && game->isBonusLevel));
  animalSkinLevelCounter = 0;
  const Progress progress = Progress::Of(world());
  // Asks for one level per upgrade button. This has to come before RollPrices, which reads
  // animalLevels to choose between first and later prices.
  const std::vector<int32_t> stored = progress.AnimalSkinLevel(static_cast<int>(animalUpgradeButtons.size()));
  animalLevels.assign(stored.begin(), stored.end());

  const int levelNumber = game ? game->levelCounter : progress.LevelCounter();
  OnCheckUpgradeButton(SkinCheckLength(levelNumber));
  // The check just above raises the counter. A count of 0 means no animal was offered, also when
  // the controller or its sequence is missing, so the panel would have nothing to sell.
  if (animalSkinLevelCounter == 0) SetActive(upgradePanel, false);
  SetText(currentLevel, std::to_string(levelNumber));
  SetText(nextLevel, std::to_string(Progress::NextCounter(levelNumber)));

  // The low end of the bar is the player's starting z, so progress begins at zero wherever the
  // course starts.
  if (engine::Slider* bar = _Slider.get())
    if (const Player* player = Player::Instance()) bar->SetMinValue(player->transform().position().z);

  RollPrices();

  // The remote test's debug mode plays with plenty of gold until some is stored.
  const Custom_Max_AB_Test* abTest = Custom_Max_AB_Test::Instance();
  gold = progress.Gold(abTest && abTest->isDebugMode ? kDebugGold : 0);
  SetText(goldText, std::to_string(gold));
}

// Half the level number plus one, but at least 2: levels 1 to 3 give 2, level 4 gives 3 and level
// 27 gives 14. Numbers above 27 or below 1 give all 15.
int UIManager::SkinCheckLength(int levelNumber) {
  constexpr int kLastGrowingLevel = 27;
  constexpr int kAllAnimals = 15;
  if (levelNumber >= 1 && levelNumber <= kLastGrowingLevel) return std::max(2, levelNumber / 2 + 1);
  return kAllAnimals;
}

// Adds to animalSkinLevelCounter without resetting it, so Start zeroes it first. A `length` beyond
// the animal order ends at the last animal.
void UIManager::OnCheckUpgradeButton(int length) {
  const GameManager* game = GameManager::Instance();
  // Without a loaded sequence no animal is offered (the controller reports the missing sequence).
  if (!game || !game->_SequenceManager) return;
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  const std::vector<Animals>& order = game->_SequenceManager->animalOrder;
  for (int k = 0; k < length && k < static_cast<int>(order.size()); ++k) {
    const int a = AnimalIndex(order[static_cast<size_t>(k)]);
    // An animal without a skin data entry is passed over but still uses up one of the `length`
    // places.
    if (a < 0 || a >= static_cast<int>(skins->_SkinData.size())) continue;
    // Animals with more unlockSkin entries than the limit are left out of the count as well; if
    // that holds for the whole range, Start hides the panel.
    if (static_cast<int>(skins->_SkinData[static_cast<size_t>(a)].unlockSkin.size()) > SkinManager::kMaxOfferedUnlocks)
      continue;
    skins->CheckSkin(a);
    ++animalSkinLevelCounter;
  }
}

// The faces are the children of the price label's parent, picked by position, so reordering them
// in the scene changes which one appears. The other face keeps its state.
void UIManager::ShowPriceFace(int i, int face) {
  if (i < 0 || i >= static_cast<int>(animalUpgradePrice.size())) return;
  engine::Text* label = animalUpgradePrice[static_cast<size_t>(i)].get();
  engine::Transform* parent = label ? label->transform().parent() : nullptr;
  if (!parent || static_cast<int>(parent->children().size()) <= face) return;
  parent->children()[static_cast<size_t>(face)]->gameObject().SetActive(true);
}

void UIManager::RollPrices() {
  const GameManager* game = GameManager::Instance();
  // A generator of its own, so the race's draws stay those of the run's seed.
  engine::Random rng(PELLORA::RandomExtensions::DeriveSeed(
      world().random().seed(), static_cast<uint64_t>(game ? game->levelCounter : 0), 0x5052494345ull));
  // Each button takes one draw for video or gold, and a gold button a second one for its amount,
  // so an added or removed draw shifts the prices of the buttons after it. Prices are appended:
  // animalPrice[i] belongs to button i only if the vector was empty before.
  for (size_t i = 0; i < animalUpgradeButtons.size(); ++i) {
    if (rng.Value() < kVideoPriceChance) {
      // Price 0 marks a video button; it cannot be mistaken for gold, whose lowest price is 100 ×
      // 15 = 1500.
      animalPrice.push_back(0);
      if (i < animalUpgradePrice.size()) SetText(animalUpgradePrice[i], "");
      ShowPriceFace(static_cast<int>(i), 1);
      continue;
    }
    // A button beyond the stored levels counts as level 0. First prices run from 1500 to 1900 and
    // later ones from 2100 to 2400, in steps of 100.
    const bool first = i >= animalLevels.size() || animalLevels[i] == 0;
    const int m =
        first ? rng.RangeInclusive(kFirstPriceMin, kFirstPriceMax) : rng.RangeInclusive(kLaterPriceMin, kLaterPriceMax);
    animalPrice.push_back(kPriceStep * m);
    if (i < animalUpgradePrice.size()) SetText(animalUpgradePrice[i], std::to_string(kPriceStep * m));
    ShowPriceFace(static_cast<int>(i), 0);
  }
}

void UIManager::OnAnimateAnimalPopup(int index) {
  // Comes before the index check, so the sound plays for any index; the burst and the flip need a
  // valid one.
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(sound_names::kCombo3));
  if (index < 0 || index >= static_cast<int>(animalUpgradeButtons.size())) return;
  const engine::Ref<engine::GameObject>& button = animalUpgradeButtons[static_cast<size_t>(index)];
  engine::GameObject* canvas = mainCanvas.get();
  if (upgradeEffectPrefab.valid() && canvas && button) {
    // Parented to the canvas and not to the button, so the flip's change of x scale does not
    // squeeze the burst.
    engine::GameObject& burst = upgradeEffectPrefab.Instantiate(world(), &canvas->transform());
    burst.transform().SetLocalScale(glm::vec3(kUpgradeEffectScale));
    burst.transform().SetPosition(button->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f) * kUpgradeEffectLift);
    burst.SetActive(true);
    world().Destroy(burst, kUpgradeEffectSeconds);
  }
  StartCoroutine(FlipButton(button));
}

// The handle is taken by value because the routine goes on after its caller has returned. It is
// read only after the wait, as the object may be destroyed during that frame.
engine::Routine UIManager::FlipButton(engine::Ref<engine::GameObject> button) {
  co_await engine::NextFrame{};
  engine::GameObject* face = button.get();
  if (!face) co_return;
  engine::Tween::ScaleX(*face, 0.0f, kFlipSeconds).SetEase(engine::Ease::Linear);
  // Both tweens are set up at once, and the delay starts this one as the first ends: the width
  // reaches 0 after 0.25 s and is back at 1 after 0.5 s.
  engine::Tween::ScaleX(*face, 1.0f, kFlipSeconds).SetDelay(kFlipSeconds).SetEase(engine::Ease::Linear);
}

void UIManager::Update() {
  engine::Slider* bar = _Slider.get();
  if (!bar) return;
  if (const Player* player = Player::Instance()) bar->SetValue(player->transform().position().z);
  // With a minimum of 0 and a maximum of 200, a racer at z 50 gets t = 0.25. Racers outside the
  // range stay at the bar's ends, and an empty span gives 0 instead of a division by zero.
  const float span = bar->maxValue() - bar->minValue();
  for (const RivalMark& rival : rivalMarks) {
    engine::RectTransform* mark = rival.mark.get();
    const engine::GameObject* racer = rival.racer.get();
    if (!mark || !racer) continue;
    const float t =
        span > 0.0f ? std::clamp((racer->transform().position().z - bar->minValue()) / span, 0.0f, 1.0f) : 0.0f;
    // Both anchors get the same x, so the mark slides along the bar instead of stretching; its
    // vertical anchors are kept.
    mark->SetAnchors({t, mark->anchorMin().y}, {t, mark->anchorMax().y});
  }
}

void UIManager::OnTapToStart() {
  SetActive(mainPagePanel, false);
  SetActive(upgradePanel, false);
  const GameManager* game = GameManager::Instance();
  // A bonus level gets the touch pad in place of the race view, and the gold display is left as it
  // was.
  if (game && game->isBonusLevel) {
    SetActive(touchPad, true);
    return;
  }
  SetActive(inGame, true);
  SetActive(goldGO, false);
}

void UIManager::OnRaceComplete(bool isWin, const std::string& primaryText, const std::string& secondaryText) {
  // A won race has ended: the player's racer drowning past the finish line while the screen
  // counts up must not turn the stored win into a loss.
  if (const engine::GameObject* screen = levelComplete.get(); screen && screen->activeSelf()) {
    engine::Log::Info("UIManager: the race is already won; a later result is ignored");
    return;
  }
  SetActive(inGame, false);
  GameManager* game = GameManager::Instance();
  // A win without a built level is turned into a loss here, before the branch below, so it runs
  // OnLevelFail and opens the game-over popup with the caller's texts.
  if (isWin && game && !game->levelBuilt) {
    engine::Log::Error("UIManager: the level of this attempt was not built; the race is no win and pays nothing");
    isWin = false;
  }
  if (isWin) {
    if (game) game->OnLevelCompleted();
    SetActive(goldGO, true);
    ShowLevelCompleteScreen();
    return;
  }
  if (game) game->OnLevelFail();
  SetText(gameOverPrimaryText, primaryText);
  SetText(gameOverSecondaryText, secondaryText);
  if (engine::GameObject* popup = gameover.get()) {
    popup->SetActive(true);
    // The revive offer stops time, so the popup opens on real time.
    engine::Tween::ScaleXY(*popup, 1.0f, 1.0f, kGameoverOpenSeconds).SetIgnoreTimeScale();
  }
}

// The screen rates the run: 3 stars less one per fall (a second place has been set to one fall).
// A panel built without the screen's component shows just its continue button.
void UIManager::ShowLevelCompleteScreen() {
  engine::GameObject* screen = levelComplete.get();
  if (!screen) return;
  screen->SetActive(true);
  if (LevelComplete* complete = LevelComplete::Instance()) {
    const Player* player = Player::Instance();
    // One fall leaves 2 stars, and without a player the full 3 are given. Set before Animate
    // starts, so the routine finds the value in place.
    complete->totalAnimateStars = kMaxStars - (player ? player->deadCounter : 0);
    StartCoroutine(complete->Animate());
  } else if (engine::GameObject* next = FindBelow(*screen, kContinueButtonName)) {
    next->SetActive(true);
  }
  engine::Tween::ScaleXY(*screen, 1.0f, 1.0f, kLevelCompleteOpenSeconds);
}

// Keeps one button chosen at a time. The old one is released before the new one is taken, so a
// button passed in twice running still ends up enlarged and not interactable.
void UIManager::OnButtonClick(engine::Button& button) {
  if (engine::Button* previous = currentAnimalButton.get()) {
    previous->interactable = true;
    engine::Tween::Scale(previous->gameObject(), kReleasedButtonScale, kButtonScaleSeconds);
  }
  currentAnimalButton = &button;
  button.interactable = false;
  engine::Tween::Scale(button.gameObject(), kPressedButtonScale, kButtonScaleSeconds);
}

void UIManager::OnQuillrun(const std::string& creatureName) {
  if (Player* player = Player::Instance()) player->OnChangeCreatrue(creatureName);
}

void UIManager::OnCompleteBonusLevel() {
  if (engine::GameObject* panel = bonusLevelPanel.get()) {
    panel->SetActive(true);
    engine::Tween::Scale(*panel, glm::vec3(1.0f), kBonusPanelOpenSeconds);
  }
  if (engine::GameObject* claim = bonusClaim.get())
    engine::Tween::Scale(*claim, kBonusClaimScale, kBonusClaimGrowSeconds);
  // The panel and claim tweens last 0.75 s and 2 s, so both are over when bonusLossIt appears at 3
  // s.
  StartCoroutine(ShowBonusLossIt());
}

engine::Routine UIManager::ShowBonusLossIt() {
  co_await engine::WaitSeconds{kBonusLossItDelay};
  SetActive(bonusLossIt, true);
}

void UIManager::OnAnimateBonusLevelTitle() { SetActive(titleBg, true); }

void UIManager::OnCompleteTutorial() {
  // Makes a repeated call do nothing; otherwise a call outside the tutorial would lift a pause
  // that something else had set.
  if (!isTutorial) return;
  if (GameManager* game = GameManager::Instance()) game->UnPauseGame();
  isTutorial = false;
  if (engine::GameObject* button = activeButton.get()) {
    // A tween still running would overwrite the rest scale at its next step, so the tweens are
    // cancelled first.
    engine::Tween::CancelAll(*button);
    button->transform().SetLocalScale(kTutorialButtonRestScale);
  }
  SetActive(handImage, false);
  if (engine::Text* prompt = tutorialText.get()) prompt->gameObject().SetActive(false);
  for (const engine::Ref<engine::Button>& animalButton : animalButtons)
    if (engine::Button* b = animalButton.get()) b->interactable = true;
}

void UIManager::SetCountDownFill(float value) {
  if (engine::Image* ring = countDownFill.get()) ring->SetFillAmount(value);
}

void UIManager::SetCountDownDigits(float value) {
  // Rounds to the nearest whole number, halves upward: 4.5 shows 5. A value of 0.4 already shows
  // 0, while the button below still waits for exactly 0.
  SetText(countDownText, std::to_string(std::lround(value)));
  if (value == 0.0f) SetActive(tryAgainButton, true);
}

void UIManager::OnUnlockNewAnimal() {
  if (engine::ParticleEffect* burst = unlockEffect.get()) {
    burst->gameObject().SetActive(true);
    burst->Play();
  }
  SetActive(watchVideoButton, false);
}
