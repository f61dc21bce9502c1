/*
 * Runs the celebration after a won level, from the stars to the claim buttons. Start prepares the
 * unlock bar and the ad callbacks, and Animate schedules the stars, each of which calls
 * OnAnimateStars. The last star sets off three strands side by side: the coin flight, the bar fill
 * ending in UnlockPanel, and the payout ending in the continue button. They share currentGold,
 * totalAnimateStars and the two slider ends, which must be final by then. Tween completions and
 * timed routines carry the later steps, so the delays depend on one another.
 */
#include "screens/LevelComplete.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "care/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ReviewRequester.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "racers/Animals.h"
#include "screens/AudioManager.h"
#include "screens/MessagePopup.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "utilities/CoinAnimator.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

constexpr glm::vec3 kPunch{1.3f};
constexpr float kPunchSeconds = 0.4f;
constexpr float kStarPunchSeconds = 0.5f;
constexpr double kFirstStarDelay = 0.65;  // game seconds after the screen opens
// Multiplied by the star's index: the first star starts at once, the third 1 s later.
constexpr float kStarSpacing = 0.5f;
constexpr int kRatingTiltMin = -10;  // degrees about z, both ends drawn
constexpr int kRatingTiltMax = 9;
constexpr float kOpenSeconds = 0.4f;
constexpr glm::vec3 kDoubleCoinPulse{1.3f};
constexpr float kDoubleCoinPulseSeconds = 0.55f;
constexpr glm::vec4 kSilhouette{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kDarkBg{0.0f, 0.0f, 0.0f, 0.9f};
constexpr glm::vec4 kWhite{1.0f};
constexpr float kBarDelay = 2.5f;  // after the last star
constexpr float kBarSeconds = 0.5f;
// Also counted from the last star. Together with kProgressSoundDelay it makes 2.5 s, the same as
// kBarDelay, so the progress sound falls on the start of the bar fill. Change the three together.
constexpr double kPayoutDelay = 2.35;
constexpr double kProgressSoundDelay = 0.15;
constexpr double kReviewDelay = 0.5;
// Puts the continue button about 4.25 s after the last star, or 4.75 s on the level that asks for
// a review.
constexpr double kContinueDelay = 1.75;
// A run without stars has nothing to count up: its continue button comes this soon.
constexpr double kNoStarContinueDelay = 1.0;
constexpr float kCardHideSeconds = 0.4f;
constexpr float kBgFadeSeconds = 1.0f;
constexpr glm::vec3 kBarShowScale{1.25f};
constexpr float kBarShowSeconds = 1.0f;
constexpr float kUnlockCaptionSeconds = 0.5f;
constexpr float kClaimGrowSeconds = 0.5f;
constexpr double kClaimPulseDelay = 0.75;
constexpr glm::vec3 kClaimPulse{0.8f};
constexpr glm::vec3 kSkinClaimPulse{1.25f};
constexpr float kClaimPulseSeconds = 0.85f;
constexpr double kDeclineDelay = 2.25;  // after the pulse starts: 3 s after the claim button

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.get()) t->text = std::move(text);
}

void Play(std::string_view sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(sound));
}

void Punch(engine::GameObject* object, float seconds = kPunchSeconds) {
  if (object) Tween::PunchScale(*object, kPunch, seconds);
}

// A bar percentage: the value × 100 rounded half away from zero, padded to `digits`.
std::string Percent(float value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*ld", digits, std::lround(value * 100.0f));
  return std::string(buffer) + std::string(LevelComplete::kPercentSuffix);
}

}  // namespace

// Without a GameManager the screen behaves as on level 1.
int LevelComplete::LevelNumber() const {
  const GameManager* game = GameManager::Instance();
  return game ? game->levelCounter : 1;
}

// Finds the bar's look in two steps: the level record names an animal, and the animal's index
// picks the entry in _SliderManager. With levelManager at 4 the record at index 3 is used. A null
// result means callers leave the picture and caption as they are.
const SliderManager* LevelComplete::UnlockAnimal() const {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->_SequenceManager) return nullptr;
  // The controller's index has already moved past the level just won.
  const int index = game->levelManager - 1;
  const auto& levels = game->_SequenceManager->_Levels;
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine::Log::Error("LevelComplete: no level record at index " + std::to_string(index) +
                       " for the unlock bar; it keeps its picture");
    return nullptr;
  }
  const int animal = AnimalIndex(levels[static_cast<size_t>(index)].animalToUnlock);
  if (animal < 0 || animal >= static_cast<int>(_SliderManager.size())) {
    engine::Log::Error("LevelComplete: no unlock-bar look for animal " + std::to_string(animal));
    return nullptr;
  }
  return &_SliderManager[static_cast<size_t>(animal)];
}

// The card is found by position, as the third child of this screen. Reordering the children in the
// scene would make the hide and resize steps act on another object.
engine::GameObject* LevelComplete::Card() {
  engine::Transform& t = transform();
  return t.childCount() > 2 ? &t.GetChild(2).gameObject() : nullptr;
}

void LevelComplete::SetCardHeight(float height) {
  engine::GameObject* card = Card();
  if (!card) return;
  if (auto* rect = card->GetComponent<engine::RectTransform>())
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Sets currentGold to zero, so it has to run before the first star adds coins.
void LevelComplete::Start() {
  currentGold = 0;
  // The animal-claim video closes the celebration through this screen.
  if (AdManager* ads = AdManager::Instance())
    ads->LoosIt = [screen = engine::Ref<LevelComplete>(*this)] {
      if (LevelComplete* s = screen.get()) s->LoosIt();
    };
  // Both callbacks hold a Ref and test it when they fire, because an ad can end after this screen
  // is gone.
  if (AdManager* ads = AdManager::Instance())
    ads->ClaimSkin = [screen = engine::Ref<LevelComplete>(*this)] {
      if (LevelComplete* s = screen.get()) s->ClaimSkin();
    };
  if (engine::GameObject* button = doubleCoinButton.get())
    Tween::Scale(*button, kDoubleCoinPulse, kDoubleCoinPulseSeconds).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);

  const int n = LevelNumber();
  if (n <= kLastBarLevel) {
    // Every animal takes two won levels: half the bar after one, full after the next.
    const bool odd = n % 2 != 0;
    // Level 4 fills from 0 to 0.5 and level 5 from 0.5 to 1, so an odd level completes the animal.
    // UnlockPanel relies on the same parity.
    minSlider = odd ? 0.5f : 0.0f;
    maxSlider = odd ? 1.0f : 0.5f;
    engine::Slider* bar = _Slider.get();
    engine::Image* barImage = bar ? bar->GetComponent<engine::Image>() : nullptr;
    if (const SliderManager* look = UnlockAnimal()) {
      if (engine::Image* fill = sliderFillImage.get()) fill->sprite = look->_Spirite;
      if (barImage) barImage->sprite = look->_Spirite;
    }
    // The bar shows the animal as a dark silhouette that the fill colours in.
    if (barImage) barImage->color = kSilhouette;
    SetText(animalUnlockText, "");
    if (bar) {
      // The bar opens at the old progress; the tween started by the last star moves it from there.
      bar->SetValue(minSlider);
      bar->gameObject().SetActive(true);
    }
    if (engine::Text* label = progressText.get()) label->gameObject().SetActive(true);
    SetText(progressText, Percent(minSlider, 1));
  } else {
    // Past the last bar level there is no bar to show, so the card takes its compact height.
    SetCardHeight(kCompactCardHeight);
    SetText(animalUnlockText, "");
  }
  Tween::ScaleXY(gameObject(), 1.0f, 1.0f, kOpenSeconds);
}

// totalAnimateStars is read after the first wait, so it must be set before that wait ends.
engine::Routine LevelComplete::Animate() {
  co_await engine::WaitSeconds{kFirstStarDelay};
  SetText(doublecoinText, std::to_string(std::max(totalAnimateStars, 0) * kDoubleCoinsPerStar));
  if (totalAnimateStars <= 0) {
    StartCoroutine(ContinueWithoutStars());
    co_return;
  }
  engine::GameObject* row = stars.get();
  const int images = row ? row->transform().childCount() : 0;
  if (images < totalAnimateStars) {
    engine::Log::Error("LevelComplete: " + std::to_string(totalAnimateStars) + " stars to show but only " +
                       std::to_string(images) + " star images; the run counts the stars that can be shown");
    // Lowered to what can be shown because OnAnimateStars recognises the last star by this count.
    // Otherwise GetChild would be asked for missing images, and the payout and continue button
    // would wait for a star that never comes.
    totalAnimateStars = images;
    if (images == 0) {
      StartCoroutine(ContinueWithoutStars());
      co_return;
    }
  }
  for (int i = 0; i < totalAnimateStars; ++i) {
    engine::GameObject& star = row->transform().GetChild(i).gameObject();
    // Held as a Ref because the callback runs after the star's delay, when the image may no longer
    // exist.
    engine::Ref<engine::Image> image = star.GetComponent<engine::Image>();
    Tween::PunchScale(star, kPunch, kStarPunchSeconds)
        .SetDelay(kStarSpacing * static_cast<float>(i))
        .OnStart(
            [this, image, i] {
              if (engine::Image* img = image.get()) OnAnimateStars(*img, i);
            },
            this);
  }
}

// The way out when no star runs, since the usual continue button comes from DelayOperation, which
// the last star starts.
engine::Routine LevelComplete::ContinueWithoutStars() {
  co_await engine::WaitSeconds{kNoStarContinueDelay};
  SetActive(continueButton, true);
}

// Called once per star as its punch begins, with `i` counted from 0. Each call replaces the word
// and raises the coin total; the closing strands start on the last one.
void LevelComplete::OnAnimateStars(engine::Image& image, int i) {
  image.color = kWhite;
  // The word left standing is that of the last star.
  constexpr int kWords = static_cast<int>(std::size(kStarWords));
  // Stars beyond the last word repeat it. The same index picks the sound, so kStarSounds needs at
  // least as many entries as kStarWords.
  const int word = std::clamp(i, 0, kWords - 1);
  SetText(resultText, std::string(kStarWords[word]));
  Play(kStarSounds[word]);

  SetActive(earnCoins, true);
  // Three stars therefore add up to six times coinAddPerStar. The sum is only shown here;
  // DelayOperation pays it out.
  currentGold += 2 * coinAddPerStar;
  SetText(coinText, "+" + std::to_string(currentGold));
  Punch(earnCoins.get());

  // With three stars this is true for i = 2. Starting these strands from an earlier star would pay
  // out an unfinished currentGold.
  if (i + 1 == totalAnimateStars) {
    if (engine::GameObject* sparkles = starPs.get()) {
      // Lights one sparkle per star, limited by the sparkles the scene has.
      const int count = std::min(totalAnimateStars, sparkles->transform().childCount());
      for (int k = 0; k < count; ++k) sparkles->transform().GetChild(k).gameObject().SetActive(true);
      sparkles->SetActive(true);
    }
    StartCoroutine(CoinSpawn());
    // Runs past the last bar level too, because its completion leads to UnlockPanel and so to the
    // double-coin button.
    Tween::Value(gameObject(), minSlider, maxSlider, kBarSeconds)
        .SetDelay(kBarDelay)
        .OnUpdate([this](float value) { UpdateSlider(value); }, this)
        .OnComplete([this] { UnlockPanel(); }, this);
    StartCoroutine(DelayOperation());
  }

  if (engine::Text* rating = resultText.get()) {
    engine::GameObject& word = rating->gameObject();
    const int tilt = world().random().RangeInclusive(kRatingTiltMin, kRatingTiltMax);
    word.transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(tilt)});
    word.SetActive(true);
    Punch(&word);
  }
}

engine::Routine LevelComplete::CoinSpawn() {
  co_await engine::WaitSeconds{kCoinFlyDelay};
  if (PELLORA::CoinAnimator* coins = PELLORA::CoinAnimator::Instance()) coins->AnimateCoins();
  for (int k = 0; k < kCoinSounds; ++k) {
    Play(kCoinSpawnSound);
    // No wait after the last sound, so the routine ends with it.
    if (k + 1 < kCoinSounds) co_await engine::WaitSeconds{kCoinSoundSpacing};
  }
}

// Pays out the coins, plays the progress sound and finally shows the continue button. The steps
// add up their waits, so a longer early wait pushes back the later ones.
engine::Routine LevelComplete::DelayOperation() {
  co_await engine::WaitSeconds{kPayoutDelay};
  if (UIManager* ui = UIManager::Instance()) {
    // The new total goes to the UIManager, its label and the stored progress together, so the
    // three agree. Without a UIManager nothing is paid, yet the routine still reaches the continue
    // button.
    ui->gold = Progress::AddGold(ui->gold, currentGold);
    SetText(ui->goldText, std::to_string(ui->gold));
    Progress::Of(world()).SetGold(ui->gold);
    if (engine::Text* label = ui->goldText.get()) Punch(&label->gameObject());
    engine::Log::Info(std::string(kPayoutLog) + std::to_string(currentGold) + std::string(kPayoutTotalLog) +
                      std::to_string(ui->gold));
  }
  Play(kIncCoinSound);

  co_await engine::WaitSeconds{kProgressSoundDelay};
  const int n = LevelNumber();
  if (n <= kLastProgressSoundLevel) Play(sound_names::kAnimalProgress);
  if (n == kReviewLevel) {
    // This extra wait delays the continue button on the review level as well.
    co_await engine::WaitSeconds{kReviewDelay};
    if (auto* store = world().GetSystem<engine::ReviewRequester>())
      store->RequestReview(world().time().time);
    else
      engine::Log::Info("LevelComplete: no review service; the review request is skipped");
  }
  co_await engine::WaitSeconds{kContinueDelay};
  SetActive(continueButton, true);
}

void LevelComplete::UpdateSlider(float value) {
  if (engine::Slider* bar = _Slider.get()) bar->SetValue(value);
  // Two digits keep the label's width steady as the bar moves: 0.07 reads 07 and 0.5 reads 50.
  SetText(progressText, Percent(value, 2));
  // An exact test, meant for the end value of an odd level's fill. An even level ends at 0.5 and
  // keeps its percentage.
  if (value == 1.0f) {
    Play(sound_names::kAnimalUnlock);
    SetText(progressText, unlockAnimalText);
    if (engine::Text* label = progressText.get()) Punch(&label->gameObject());
  }
}

void LevelComplete::UnlockPanel() {
  const int n = LevelNumber();
  // Nothing is unlocked on an even level or past the last bar level, so the double-coin offer
  // comes at once. On other levels LoosIt brings it after the unlock scene.
  if (n > kLastBarLevel || n % 2 == 0) {
    SetActive(doubleCoinButton, true);
    return;
  }
  // The card shrinks within 0.4 s while the background takes 1 s to turn white, so it is gone
  // before OnAnimalUnlock runs.
  if (engine::GameObject* card = Card()) Tween::Scale(*card, glm::vec3(0.0f), kCardHideSeconds).SetEase(Ease::Linear);
  Tween::Color(gameObject(), kDarkBg, kWhite, kBgFadeSeconds)
      .SetEase(Ease::Linear)
      .OnUpdateColor([this](const glm::vec4& color) { OnChangeBgColor(color); }, this)
      .OnComplete([this] { OnAnimalUnlock(); }, this);
  if (engine::Slider* bar = _Slider.get()) {
    Tween::Scale(bar->gameObject(), kBarShowScale, kBarShowSeconds);
    Tween::MoveLocalY(bar->gameObject(), 0.0f, kBarShowSeconds);
  }
}

void LevelComplete::OnChangeBgColor(const glm::vec4& newColor) {
  if (engine::Image* image = bg.get()) image->color = newColor;
}

void LevelComplete::OnAnimalUnlock() {
  SetActive(ps, true);
  if (engine::GameObject* caption = unlockText.get()) {
    caption->SetActive(true);
    // The claim button hangs on this tween: OnEnableClaim starts when the caption has reached full
    // size.
    Tween::Scale(*caption, glm::vec3(1.0f), kUnlockCaptionSeconds)
        .OnComplete([this] { StartCoroutine(OnEnableClaim()); }, this);
  }
  if (const SliderManager* look = UnlockAnimal()) SetText(animalUnlockText, look->unlockText);
}

// The button grows for 0.5 s and begins to pulse at 0.75 s, so the two scale tweens do not
// overlap. The decline text comes last.
engine::Routine LevelComplete::OnEnableClaim() {
  engine::GameObject* claim = claimButton.get();
  if (claim) {
    claim->SetActive(true);
    Tween::Scale(*claim, glm::vec3(1.0f), kClaimGrowSeconds);
  }
  co_await engine::WaitSeconds{kClaimPulseDelay};
  // Fetched again because the button may have been destroyed during the wait.
  if ((claim = claimButton.get()))
    Tween::Scale(*claim, kClaimPulse, kClaimPulseSeconds).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);
  co_await engine::WaitSeconds{kDeclineDelay};
  SetActive(loseText, true);
}

// Takes the screen from the unlock scene back to the card with the double-coin button. It is also
// the callback given to AdManager in Start.
void LevelComplete::LoosIt() {
  SetActive(unlockText, false);
  SetActive(claimButton, false);
  SetActive(loseText, false);
  SetActive(ps, false);
  if (engine::Slider* bar = _Slider.get()) bar->gameObject().SetActive(false);
  SetText(progressText, "");
  SetText(animalUnlockText, "");
  SetActive(doubleCoinButton, true);
  // Undoes the fade to white that UnlockPanel ran.
  OnChangeBgColor(kDarkBg);
  // UnlockPanel shrank the card to zero, so without this the card would stay invisible. The bar is
  // gone by now, hence the compact height.
  if (engine::GameObject* card = Card()) card->transform().SetLocalScale(glm::vec3(1.0f));
  SetCardHeight(kCompactCardHeight);
}

// Hands over to the GameManager's restart; the panel itself is brought up by OpenSkinPanel.
void LevelComplete::OnOpenSkinPanel() {
  if (GameManager* game = GameManager::Instance()) game->OnRestartGame();
}

// Clears the animal scene the way UnlockPanel cleared the card, then lets the end of the
// background fade open the skin panel. The buttons and the bar go at once, so they are not seen
// against the changing background.
void LevelComplete::OpenSkinPanel() {
  SetActive(ps, false);
  if (engine::GameObject* card = Card()) Tween::Scale(*card, glm::vec3(0.0f), kCardHideSeconds).SetEase(Ease::Linear);
  Tween::Color(gameObject(), kDarkBg, kWhite, kBgFadeSeconds)
      .SetEase(Ease::Linear)
      .OnUpdateColor([this](const glm::vec4& color) { OnChangeBgColor(color); }, this)
      .OnComplete([this] { ShowSkinUnlockPanel(); }, this);
  SetActive(claimButton, false);
  SetActive(loseText, false);
  if (engine::Slider* bar = _Slider.get()) bar->gameObject().SetActive(false);
  Play(sound_names::kAnimalUnlock);
}

// The panel's growth ends in OnEnableSkinClaim, so the claim sequence waits until the panel has
// its full size.
void LevelComplete::ShowSkinUnlockPanel() {
  if (engine::GameObject* panel = newSkinPanel.get()) {
    Tween::Scale(*panel, glm::vec3(1.0f), kCardHideSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this] { StartCoroutine(OnEnableSkinClaim()); }, this);
    panel->SetActive(true);
  }
  if (engine::GameObject* claim = skinClaimButton.get())
    Tween::Scale(*claim, kSkinClaimPulse, kClaimPulseSeconds).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);
  SetActive(claimButton, false);
  // Hidden a second time because OnEnableClaim may have shown the decline text while the
  // background was fading.
  SetActive(loseText, false);
  if (engine::Slider* bar = _Slider.get()) bar->gameObject().SetActive(false);
}

// Follows the timing of OnEnableClaim for the skin panel: pulse after 0.75 s, decline button after
// 3 s.
engine::Routine LevelComplete::OnEnableSkinClaim() {
  SetActive(ps, true);
  engine::GameObject* claim = skinClaimButton.get();
  if (claim) {
    claim->SetActive(true);
    Tween::Scale(*claim, glm::vec3(1.0f), kClaimGrowSeconds);
  }
  co_await engine::WaitSeconds{kClaimPulseDelay};
  // Looked up afresh for the same reason as in OnEnableClaim: the wait may outlast the button.
  if ((claim = skinClaimButton.get()))
    Tween::Scale(*claim, kClaimPulse, kClaimPulseSeconds).SetEase(Ease::Linear).SetLoop(LoopType::PingPong);
  co_await engine::WaitSeconds{kDeclineDelay};
  SetActive(lossSkinButton, true);
}

// Needs animalIndex set beforehand. An index outside the skin records is logged and ends the
// claim, with neither an upgrade nor a popup.
void LevelComplete::ClaimSkin() {
  SkinManager* skins = SkinManager::Instance();
  if (!skins || animalIndex < 0 || animalIndex >= static_cast<int>(skins->_SkinData.size())) {
    engine::Log::Error("LevelComplete: no skin record for animal " + std::to_string(animalIndex) +
                       "; the claimed skin is not awarded");
    return;
  }
  // The record itself says which skin comes next, so the index passed on belongs to the same
  // animal.
  skins->UpgradeSkin(animalIndex, skins->_SkinData[static_cast<size_t>(animalIndex)].upgradeSkinIndex);
  SetActive(PopupOkButton, true);
  if (MessagePopup* popup = MessagePopup::Instance())
    popup->ShowPopup(std::string(kSkinPopupTitle), std::string(kSkinPopupContent));
}
