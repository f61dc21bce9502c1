#include "app/AutoplayBot.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "care/FoodManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/LevelComplete.h"
#include "screens/MessagePopup.h"
#include "screens/UIManager.h"

namespace app {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The level-complete screen's button that opens its skin panel, a child of the screen's root.
constexpr const char* kSkinOfferButton = "skinOfferButton";

// The surface where a switch to `form` is best made: any earlier, the form runs its slow speed
// up to the gate. An air form is safe once the air gate is passed, metres before the gap. None for
// the forms that must be in place before their stretch (a trunk bridge, a branch).
std::optional<SurfaceType> OwnSurface(Animals form) {
  switch (form) {
    case Animals::Leopard: return SurfaceType::ground;
    case Animals::Bird:
    case Animals::Snake:
    case Animals::Spider: return SurfaceType::air;
    case Animals::Shark:
    case Animals::Duck: return SurfaceType::water;
    case Animals::Penguin: return SurfaceType::ice;
    case Animals::Gorilla: return SurfaceType::tree;
    case Animals::Camel: return SurfaceType::desert;
    case Animals::Pig: return SurfaceType::mud;
    case Animals::Turtle: return SurfaceType::turtle;
    default: return std::nullopt;
  }
}

}  // namespace

void AutoplayBot::SceneLoaded(engine::World& world) {
  lastStretch_ = -1;
  reachedStretch_ = -1;
  reachedAt_ = 0.0;
  lastTapFrame_ = -1000;
  furthestZ_ = -std::numeric_limits<float>::infinity();
  movedAt_ = world.time().time;
  offers_ = Offers{};
  feeding_ = Feeding{};
}

double AutoplayBot::Since(const engine::World& world, double since) { return world.time().unscaledTime - since; }

bool AutoplayBot::GiveUpWhenStuck(engine::World& world, float z) {
  constexpr float kProgress = 0.05f;  // metres that count as moving on
  const double now = world.time().time;
  // The mark moves only on a gain of more than 0.05 m. With the mark at 10.00, 10.03 leaves it and
  // the timer alone while 10.06 resets both, so a slow creep still adds up to progress. Ground
  // regained after falling back does not count until the old mark is passed.
  if (z > furthestZ_ + kProgress) {
    furthestZ_ = z;
    movedAt_ = now;
    return false;
  }
  // A pending load already ends this attempt, so a second one is not asked for.
  if (now - movedAt_ < kStallSeconds || world.sceneLoadPending()) return false;
  engine::Log::Info("Autoplay: the racer has not moved on for " + std::to_string(static_cast<int>(kStallSeconds)) +
                    " s; the attempt is given up and the level starts again");
  world.LoadScene(world.sceneIndex());
  return true;
}

// True means the tap was sent, not that the button reacted: something drawn over it may still take
// the event. The layout centre is converted first because the input system expects event
// coordinates.
bool AutoplayBot::Tap(engine::World& world, engine::Button& button) {
  auto* ui = world.GetSystem<engine::UiSystem>();
  auto* input = world.GetSystem<engine::Input>();
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (!ui || !input || !rect || !button.gameObject().activeInHierarchy()) return false;
  const engine::UiRect r = ui->ScreenRect(*rect);
  const glm::vec2 centre = ui->ToEventCoordinates((r.min + r.max) * 0.5f);
  input->PointerDown(kPointer, centre);
  input->PointerUp(kPointer, centre);
  lastTapFrame_ = world.time().frameCount;
  ++taps_;
  return true;
}

// Child order decides which button is tapped; disabled or hidden ones are passed over.
bool AutoplayBot::TapFirstButtonUnder(engine::World& world, engine::GameObject& panel) {
  for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>())
    if (b->interactable && b->isActiveAndEnabled() && Tap(world, *b)) return true;
  return false;
}

void AutoplayBot::PressEscape(engine::World& world) {
  if (auto* input = world.GetSystem<engine::Input>()) {
    input->KeyDown(SDLK_ESCAPE);
    input->KeyUp(SDLK_ESCAPE);
    lastTapFrame_ = world.time().frameCount;
  }
}

void AutoplayBot::EndFrame(engine::World& world) {
  if (mode_ == AutoplayMode::None) return;
  if (world.time().frameCount - lastTapFrame_ < kTapCooldownFrames) return;
  GameManager* game = GameManager::Instance();
  UIManager* hud = UIManager::Instance();
  if (!game || !hud) return;

  // Popups first: they shield what lies under them.
  if (Shown(hud->levelComplete)) {
    OnLevelComplete(world, *hud);
    return;
  }
  if (Shown(hud->gameover)) {
    OnGameOver(world, *hud);
    return;
  }
  offers_.reviveTaken = false;  // a revive took the game over away
  offers_.gameOverShown = -1.0;
  if (Shown(hud->bonusLevelPanel)) {
    OnBonusPanel(world, *hud);
    return;
  }
  if (Shown(hud->bonusLevelPlayPopup)) {
    OnBonusOffer(world, *hud);
    return;
  }
  if (AnswerTutorialPrompt(world, *hud)) return;
  if (!game->isGameStart) {
    if (AnswerFoodTutorial(world)) return;
    if (Spending() && FeedBeforeRace(world)) return;
    if (SpendOnSkins(world, *hud)) return;
    if (Shown(hud->tapToPlayButton)) TapFirstButtonUnder(world, *hud->tapToPlayButton);
    return;
  }
  if (game->isLevelComplete) return;
  if (const Player* player = Player::Instance(); player && player->enabled() && world.time().timeScale > 0.0f)
    if (GiveUpWhenStuck(world, player->transform().position().z)) return;
  Race(world);
}

bool AutoplayBot::AnswerFoodTutorial(engine::World& world) {
  FoodManager* food = FoodManager::Instance();
  if (!food) return false;
  if (MessagePopup* messages = MessagePopup::Instance(); messages && Shown(messages->Popup)) {
    TapFirstButtonUnder(world, *messages->Popup);
    return true;
  }
  if (food->isTutorial) {
    if (!food->isFoodManagerOpen) {
      engine::GameObject* hand = food->tutorialHand.get();
      engine::Transform* pointed = hand ? hand->transform().parent() : nullptr;
      if (auto* button = pointed ? pointed->gameObject().GetComponent<engine::Button>() : nullptr) Tap(world, *button);
      return true;
    }
    // The panel grows in after the camera turns: a tap before that lands on nothing.
    if (!Shown(food->foodPanel) || food->foodPanel->transform().localScale().x < 0.999f ||
        food->foodButtons.size() <= FoodManager::kMysteryFoodIndex)
      return true;
    if (mysteryAsked_ < 0.0) {
      if (engine::Button* mystery = food->foodButtons[FoodManager::kMysteryFoodIndex].get())
        if (Tap(world, *mystery)) mysteryAsked_ = world.time().unscaledTime;
    } else if (Since(world, mysteryAsked_) > kVideoSeconds) {
      if (engine::Button* first = food->foodButtons[0].get()) Tap(world, *first);
    }
    return true;
  }
  mysteryAsked_ = -1.0;
  if (Spending()) return false;  // the feeding round goes on from the open screen and closes it
  if (food->isFoodManagerOpen) {
    engine::GameObject* panel = food->foodPanel.get();
    engine::Transform* back = panel ? panel->transform().Find("Band/backButton") : nullptr;
    // The meal's bar fills first; the back button waits for it.
    if (back && food->nextButton && food->nextButton->interactable)
      if (auto* button = back->gameObject().GetComponent<engine::Button>()) Tap(world, *button);
    return true;
  }
  // Closing: the main page comes back after the re-layout.
  return Shown(food->foodPanel);
}

bool AutoplayBot::FeedBeforeRace(engine::World& world) {
  FoodManager* food = FoodManager::Instance();
  UIManager* hud = UIManager::Instance();
  if (!food || !hud) return false;
  engine::GameObject* panel = food->foodPanel.get();
  if (!food->isFoodManagerOpen) {
    if (feeding_.started || feeding_.done) return Shown(food->foodPanel);  // closing: the main page comes back
    engine::GameObject* badge = food->notificationIcon.get();
    if (!badge || !badge->activeInHierarchy() || !Shown(hud->tapToPlayButton)) {
      feeding_.done = true;  // nobody wants food in this load
      return false;
    }
    engine::Transform* open = badge->transform().parent();
    auto* button = open ? open->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button || !Tap(world, *button)) {
      feeding_.done = true;
      return false;
    }
    feeding_.started = true;
    return true;
  }
  feeding_.started = true;
  // The panel grows in after the camera turns, and a meal's bar fills before browsing is back.
  if (!panel || !panel->activeInHierarchy() || panel->transform().localScale().x < 0.999f) return true;
  if (!food->nextButton || !food->nextButton->interactable) return true;
  if (feeding_.done) {
    engine::Transform* back = panel->transform().Find("Band/backButton");
    if (auto* button = back ? back->gameObject().GetComponent<engine::Button>() : nullptr) Tap(world, *button);
    return true;
  }
  FeedCurrentAnimal(world);
  return true;
}

void AutoplayBot::FeedCurrentAnimal(engine::World& world) {
  FoodManager& food = *FoodManager::Instance();
  UIManager& hud = *UIManager::Instance();
  const float bar = food.levelSlider ? food.levelSlider->value() : FoodManager::kFullBar;
  const float unpaid = FoodManager::kPaidLimit - food.preSliderValue;
  const auto button = [&food](size_t i) -> engine::Button* {
    return i < food.foodButtons.size() ? food.foodButtons[i].get() : nullptr;
  };
  if (!food.isFull && bar < FoodManager::kPaidLimit && unpaid > 0.0f && feeding_.meals < kMealsPerAnimal) {
    // The second food when all of it counts, else the first: the same price a unit.
    const bool second = hud.gold >= FoodManager::kSecondFoodPrice && unpaid >= FoodManager::kSecondFoodAmount;
    engine::Button* pick = second ? button(1) : hud.gold >= FoodManager::kFirstFoodPrice ? button(0) : nullptr;
    if (pick && pick->interactable && Tap(world, *pick)) {
      ++feeding_.meals;
      return;
    }
  }
  if (!food.isFull && bar >= FoodManager::kPaidLimit && Accepting()) {
    if (feeding_.mysteryAt < 0.0) {
      engine::Button* mystery = button(FoodManager::kMysteryFoodIndex);
      if (mystery && mystery->interactable && Tap(world, *mystery)) feeding_.mysteryAt = world.time().unscaledTime;
      return;
    }
    if (Since(world, feeding_.mysteryAt) < kMysteryWaitSeconds) return;
  }
  // This animal is done: the next one, or close after the last.
  if (feeding_.browsed + 1 >= food.totalAnimalToShow) {
    feeding_.done = true;
    return;
  }
  if (Tap(world, *food.nextButton)) {
    ++feeding_.browsed;
    feeding_.meals = 0;
    feeding_.mysteryAt = -1.0;
  }
}

void AutoplayBot::OnLevelComplete(engine::World& world, UIManager& hud) {
  const LevelComplete* screen = LevelComplete::Instance();
  if (!screen) {
    TapFirstButtonUnder(world, *hud.levelComplete);
    return;
  }
  const double now = world.time().unscaledTime;
  if (Accepting()) {
    if (offers_.claim < 0.0 && Shown(screen->claimButton) && TapFirstButtonUnder(world, *screen->claimButton)) {
      offers_.claim = now;
      return;
    }
    if (offers_.doubleCoins < 0.0 && Shown(screen->doubleCoinButton) &&
        TapFirstButtonUnder(world, *screen->doubleCoinButton)) {
      offers_.doubleCoins = now;
      return;
    }
  }
  if (!Shown(screen->continueButton)) return;
  if (offers_.continueShown < 0.0) offers_.continueShown = now;
  if (Accepting()) {
    if (offers_.doubleCoins >= 0.0 ? Since(world, offers_.doubleCoins) < kPayoutSeconds
                                   : Since(world, offers_.continueShown) < kOfferSeconds)
      return;
  }
  if (ClaimOfferedSkin(world, hud)) return;
  TapFirstButtonUnder(world, *screen->continueButton);
}

bool AutoplayBot::SpendOnSkins(engine::World& world, UIManager& hud) {
  if (spend_ != SpendMode::All || !Shown(hud.upgradePanel)) return false;
  const size_t count = std::min(hud.animalUpgradeButtons.size(), hud.animalPrice.size());
  offers_.skinVideos.resize(count, false);
  for (size_t i = 0; i < count && !offers_.skinBought; ++i) {
    const int price = hud.animalPrice[i];
    engine::GameObject* face = hud.animalUpgradeButtons[i].get();
    engine::Button* button = face ? face->GetComponent<engine::Button>() : nullptr;
    if (price > 0 && price <= hud.gold && button && button->interactable && Tap(world, *button)) {
      offers_.skinBought = true;
      return true;
    }
  }
  if (!Accepting()) return false;
  for (size_t i = 0; i < count; ++i) {
    if (hud.animalPrice[i] != 0 || offers_.skinVideos[i]) continue;
    engine::GameObject* face = hud.animalUpgradeButtons[i].get();
    engine::Button* button = face ? face->GetComponent<engine::Button>() : nullptr;
    if (button && button->interactable && Tap(world, *button)) {
      offers_.skinVideos[i] = true;
      return true;
    }
  }
  return false;
}

bool AutoplayBot::ClaimOfferedSkin(engine::World& world, UIManager& hud) {
  const LevelComplete* screen = LevelComplete::Instance();
  if (spend_ != SpendMode::All || !Accepting() || !screen || !hud.levelComplete) return false;
  const double now = world.time().unscaledTime;
  if (offers_.skinOffer < 0.0) {
    engine::Transform* offer = hud.levelComplete->transform().Find(kSkinOfferButton);
    auto* button = offer ? offer->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button || !button->interactable || !Tap(world, *button)) return false;
    offers_.skinOffer = now;
    return true;
  }
  if (offers_.skinClaim < 0.0) {
    if (Shown(screen->skinClaimButton) && TapFirstButtonUnder(world, *screen->skinClaimButton)) {
      offers_.skinClaim = now;
      return true;
    }
  } else if (MessagePopup* messages = MessagePopup::Instance(); messages && Shown(messages->Popup)) {
    TapFirstButtonUnder(world, *messages->Popup);  // the claim's congratulation
    return true;
  }
  // The decline leads on to the next level; it shows 3 s after the claim button.
  if (Shown(screen->lossSkinButton)) TapFirstButtonUnder(world, *screen->lossSkinButton);
  return true;
}

void AutoplayBot::OnGameOver(engine::World& world, UIManager& hud) {
  // A panel that offers no way on within the countdown and a video is a fault; the attempt is
  // given up as a player would close the game, rather than waiting for ever.
  if (offers_.gameOverShown < 0.0) offers_.gameOverShown = world.time().unscaledTime;
  if (Since(world, offers_.gameOverShown) > kNoWayOnSeconds && !world.sceneLoadPending()) {
    engine::Log::Error("Autoplay: the game-over panel has offered no way on for " +
                       std::to_string(static_cast<int>(kNoWayOnSeconds)) + " s; the level starts again");
    // The panel may have stopped game time, so normal speed is restored before the reload.
    world.SetTimeScale(1.0f);
    world.LoadScene(world.sceneIndex());
    return;
  }
  // The revive offer; without it (or once it was taken and the game over stands) try again.
  if (Accepting() && !offers_.reviveTaken && Shown(hud.rewardButton) && TapFirstButtonUnder(world, *hud.rewardButton)) {
    offers_.reviveTaken = true;
    return;
  }
  if (Shown(hud.tryAgainButton)) TapFirstButtonUnder(world, *hud.tryAgainButton);
}

// Accepting taps play once and gives the video a second to pay out. If the popup is still up after
// that, it is dismissed just as when declining.
void AutoplayBot::OnBonusOffer(engine::World& world, UIManager& hud) {
  if (Accepting()) {
    if (offers_.bonusPlay < 0.0) {
      // The play button is the first under the popup; its video's reward reloads the scene.
      if (TapFirstButtonUnder(world, *hud.bonusLevelPlayPopup)) offers_.bonusPlay = world.time().unscaledTime;
      return;
    }
    if (Since(world, offers_.bonusPlay) < kVideoSeconds) return;
  }
  PressEscape(world);  // the popup's "no thanks"
}

void AutoplayBot::OnBonusPanel(engine::World& world, UIManager& hud) {
  // Tested first, because once this button shows there is nothing left to claim or decline.
  if (Shown(hud.bonusClaimContinue)) {
    TapFirstButtonUnder(world, *hud.bonusClaimContinue);
    return;
  }
  if (Accepting() && offers_.bonusClaim < 0.0 && Shown(hud.bonusClaim) && TapFirstButtonUnder(world, *hud.bonusClaim)) {
    offers_.bonusClaim = world.time().unscaledTime;
    return;
  }
  // Declined, or a claim that paid nothing: the decline shows 3 s after the panel.
  if (offers_.bonusClaim >= 0.0 && Since(world, offers_.bonusClaim) < kVideoSeconds) return;
  if (Shown(hud.bonusLossIt)) TapFirstButtonUnder(world, *hud.bonusLossIt);
}

bool AutoplayBot::AnswerTutorialPrompt(engine::World& world, UIManager& hud) {
  if (!hud.isTutorial || !Shown(hud.activeButton) || !hud.tutorialText ||
      !hud.tutorialText->gameObject().activeInHierarchy())
    return false;
  engine::Button* asked = hud.activeButton->GetComponent<engine::Button>();
  if (!asked || !asked->interactable) return false;
  Tap(world, *asked);
  return true;
}

void AutoplayBot::Race(engine::World& world) {
  GameManager* game = GameManager::Instance();
  UIManager* hud = UIManager::Instance();
  Player* player = Player::Instance();
  if (!player || !game->levels || !game->_SequenceManager || mode_ == AutoplayMode::Idle) return;
  const auto& levels = game->_SequenceManager->_Levels;
  if (game->levelManager < 0 || game->levelManager >= static_cast<int>(levels.size())) return;
  const auto& tracks = levels[static_cast<size_t>(game->levelManager)]._Tracks;

  // The stretch the racer is in or about to enter: the last piece starting within the lookahead.
  const float z = player->transform().position().z;
  const auto& pieces = game->levels->transform().children();
  const size_t count = std::min(pieces.size(), tracks.size());
  pieceZ_.clear();  // each piece's start, derived once for both searches
  for (size_t i = 0; i < count; ++i) pieceZ_.push_back(pieces[i]->position().z);
  int inside = -1;
  for (size_t i = 0; i < count; ++i)
    if (pieceZ_[i] <= z) inside = static_cast<int>(i);
  const bool inWater = inside >= 0 && (tracks[static_cast<size_t>(inside)]._Animals == Animals::Shark ||
                                       tracks[static_cast<size_t>(inside)]._Animals == Animals::Duck);
  const float lookahead = inWater ? kLeaveWaterLookahead : kLookahead;
  int stretch = -1;
  for (size_t i = 0; i < count; ++i)
    if (pieceZ_[i] <= z + lookahead) stretch = static_cast<int>(i);
  stretch = std::max(stretch, lastStretch_);  // never back to a stretch already left behind
  if (stretch < 0) return;

  // Late counts from where perfect would see the stretch: a racer halted at a branch or a wall
  // just short of its stretch's start still gets its form.
  if (stretch > reachedStretch_) {
    reachedStretch_ = stretch;
    reachedAt_ = world.time().time;
  }

  int wanted = -1;
  if (mode_ == AutoplayMode::Perfect) {
    Animals form = tracks[static_cast<size_t>(stretch)]._Animals;
    const float into = z - pieceZ_[static_cast<size_t>(stretch)];
    if (form == Animals::Monkey) {
      // The Monkey is slow off its wall: taken at the stretch's start (the wall is a few metres
      // in), left for the Leopard once the top is reached.
      if (player->isCollisionExit) form = Animals::Leopard;
      if (into >= 0.0f || player->isCollisionExit) wanted = AnimalIndex(form);
    } else {
      const std::optional<SurfaceType> own = OwnSurface(form);
      if (!own || player->currentSurface == *own || into > kSurfaceGrace) wanted = AnimalIndex(form);
    }
  } else if (mode_ == AutoplayMode::Late) {
    if (reachedStretch_ >= 0 && world.time().time - reachedAt_ >= kLateSeconds)
      wanted = AnimalIndex(tracks[static_cast<size_t>(reachedStretch_)]._Animals);
  } else if (mode_ == AutoplayMode::Random && stretch != lastStretch_) {
    std::vector<int> shown;
    for (size_t k = 0; k < hud->animalButtons.size(); ++k)
      if (hud->animalButtons[k] && hud->animalButtons[k]->gameObject().activeInHierarchy())
        shown.push_back(static_cast<int>(k));
    if (!shown.empty()) wanted = shown[static_cast<size_t>(world.random().Next(static_cast<int>(shown.size())))];
  }
  lastStretch_ = stretch;
  if (wanted < 0 || wanted == player->activeCreatureIndex) return;
  if (wanted < static_cast<int>(hud->animalButtons.size()) && hud->animalButtons[static_cast<size_t>(wanted)])
    Tap(world, *hud->animalButtons[static_cast<size_t>(wanted)]);
}

}  // namespace app
